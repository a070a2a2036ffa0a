/*
 * Builds the information dialog in the constructor and fills it in onShow. The constructor makes
 * one read-only edit for each entry of kMotivFelder, named after the entry, and then finds the
 * edits again by name for the members and the layout. onShow copies the values out of info_, so
 * setMotivInfo must be called before the dialog is shown. The entries of the context menu only
 * close the dialog.
 */
#include "dblink/window/tdatabaseinfo.h"

#include "dblink/window/preview_box.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace bildax::dblink {

namespace {

constexpr QColor kNavy(0, 0, 128);

} // namespace

Tdatabaseinfo::Tdatabaseinfo(shell::TSDIAppForm& form)
    : Tdatabaseinfo(static_cast<QWidget*>(&form)) {}

Tdatabaseinfo::Tdatabaseinfo(QWidget* parent) : ui::ProgramDialog(parent) {
    setObjectName(QStringLiteral("databaseinfo"));
    setWindowTitle(QStringLiteral("Informationen zum gesuchten Motiv"));

    QPalette look = palette();
    // Base is the colour behind an edit's text; the menu's background colour takes its place here.
    look.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    look.setColor(QPalette::Text, kNavy);
    for (const MotivFeld& feld : kMotivFelder) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(feld.edit));
        line->setReadOnly(true);
        line->setPalette(look);
    }
    // edit throws when no edit of that name was made from kMotivFelder, so a missing entry shows
    // at construction and not later as a null member.
    Edittitel = &edit("Edittitel");
    Editname = &edit("Editname");
    Editvolume = &edit("Editvolume");
    editpfad = &edit("editpfad");
    editdatum = &edit("editdatum");
    editzeit = &edit("editzeit");
    editgroesse = &edit("editgroesse");
    edithoehe = &edit("edithoehe");
    editbreite = &edit("editbreite");
    edittiefe = &edit("edittiefe");
    Image1 = new PreviewBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));

    // Rows from the top: title; file name and volume; path; date and time;
    // size, height, width and depth. The preview stands to the right.
    const auto row = [this](std::initializer_list<QLineEdit*> edits) {
        auto* line = new QHBoxLayout;
        for (QLineEdit* e : edits) {
            // The label's text comes from the table entry with the same edit name. The result is
            // used without a test, so each edit given to row must be named in kMotivFelder.
            const auto* feld =
                std::find_if(kMotivFelder.begin(), kMotivFelder.end(), [e](const auto& f) {
                    return e->objectName() == QLatin1String(f.edit);
                });
            auto* label = new QLabel(QString::fromUtf8(feld->label), this);
            label->setBuddy(e);
            line->addWidget(label);
            line->addWidget(e, 1);
        }
        return line;
    };
    auto* fields = new QVBoxLayout;
    fields->addLayout(row({Edittitel}));
    fields->addLayout(row({Editname, Editvolume}));
    fields->addLayout(row({editpfad}));
    fields->addLayout(row({editdatum, editzeit}));
    fields->addLayout(row({editgroesse, edithoehe, editbreite, edittiefe}));
    for (QLineEdit* e : {Edittitel, Editname, editpfad}) {
        e->setMinimumWidth(220);
    }

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(Image1, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    auto* buttons = new QHBoxLayout;
    ui::ButtonRowSpec spec;
    spec.helpContext = kHilfeKontext;
    spec.spread = true;
    const ui::ButtonRow buttonRow = addButtonRow(*buttons, spec);
    BitBtn1 = buttonRow.ok;
    BitBtn2 = buttonRow.hilfe;
    BitBtn3 = buttonRow.abbruch;
    column->addLayout(buttons);
    // A fixed-size dialog.
    column->setSizeConstraint(QLayout::SetFixedSize);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = PopupMenu1->addAction(QStringLiteral("&OK..."));
    OK1->setObjectName(QStringLiteral("OK1"));
    Abbruch1 = PopupMenu1->addAction(QStringLiteral("&Abbruch"));
    Abbruch1->setObjectName(QStringLiteral("Abbruch1"));
    connect(OK1, &QAction::triggered, this, &Tdatabaseinfo::OK1Click);
    connect(Abbruch1, &QAction::triggered, this, &Tdatabaseinfo::Abbruch1Click);
}

// Looks only among the dialog's direct children and throws when the name is unknown, so callers
// can use the reference without a test.
QLineEdit& Tdatabaseinfo::edit(const char* name) const {
    auto* found = findChild<QLineEdit*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (found == nullptr) {
        throw std::logic_error(std::string("no edit ") + name);
    }
    return *found;
}

void Tdatabaseinfo::onShow() {
    for (const MotivFeld& feld : kMotivFelder) {
        // feld.index says where the value stands in werte, so the table's order need not follow
        // the answer's. Without info_ the edits are emptied, so no values of an earlier showing
        // remain.
        edit(feld.edit).setText(info_ != nullptr ? QString::fromStdString(info_->werte[feld.index])
                                                 : QString());
    }
    // Without info_ the name is empty, which PreviewBox::load refuses as no file.
    vorschauDatei_ = info_ != nullptr ? info_->werte[MotivInfo::kVorschau] : std::string();
    // An unreadable preview keeps the one shown before.
    Image1->load(vorschauDatei_, vorschauart(vorschauDatei_));
}

// popup returns at once; the picked entry is handled later through its triggered signal.
void Tdatabaseinfo::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

// DatabaseCommands::showMotivInfo ignores how the dialog ended, so OK and Abbruch can do the same.
void Tdatabaseinfo::OK1Click() { close(); }

void Tdatabaseinfo::Abbruch1Click() { close(); }

} // namespace bildax::dblink
