/*
 * Searches for files by folder and mask and hands a picked name to the rest of the program.
 * Button1Click runs FindFiles, collects the full names in gefunden_ and then fills ListBox1 from
 * it in the same order, so a list row is also an index into gefunden_. BitBtn1Click relies on that
 * match when it copies the picked name to shell::SelectedFile, and BitBtn3Click empties
 * SelectedFile. Both containers therefore have to be cleared and filled together.
 */
#include "filetools/window/tform1.h"

#include "filetools/file_search.h"
#include "filetools/window/name_edit.h"
#include "platform/ui/hints.h"
#include "platform/ui/screen_cursor.h"
#include "shell/lists/selected_file.h"
#include "shell/main_window.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <new>

namespace bildax::filetools {

TForm1::TForm1(shell::TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dateien suchen"));
    resize(460, 340);

    // The user's own folder stands where the old system's first drive stood.
    const QString start = QDir::homePath();
    Edit1 = new NameEdit(NameEdit::Kind::Folder, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setText(start);
    Edit1->request().folder = start;
    Edit1->request().title = QStringLiteral("Pfad");
    ui::setHint(*Edit1->field(), QStringLiteral("Pfad, in dem gesucht werden soll|Pfad, in dem "
                                                "gesucht werden soll"));
    Label1 = new QLabel(QStringLiteral("Pfad"), this);
    Label1->setBuddy(Edit1->field());

    Edit2 = new QLineEdit(QStringLiteral("*.jpg"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    ui::setHint(*Edit2, QStringLiteral("Filtermaske z.B. *.jpg|Filtermaske z.B. *.jpg"));
    Label2 = new QLabel(QStringLiteral("&Filtermaske"), this);
    // The buddy makes Alt+F, from the ampersand in the caption, move the focus to the mask field.
    Label2->setBuddy(Edit2);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true); // long results lay out at once
    ui::setHint(*ListBox1,
                QStringLiteral("Liste aller gefundenen Dateien|Liste aller gefundenen Dateien"));

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);

    auto* buttons = new QHBoxLayout;
    ui::ButtonRowSpec spec;
    spec.ok = {QStringLiteral("Ok"), QStringLiteral("BitBtn1"),
               QStringLiteral("Zeigt die ausgewählte Grafik|Zeigt die ausgewählte Grafik")};
    spec.hilfe = ui::RowButton{QStringLiteral("Hilfe"), QStringLiteral("rsFlyOverButton1"), {}};
    spec.abbruch = {QStringLiteral("Abbruch"), QStringLiteral("BitBtn3"), {}};
    spec.helpContext = kHilfeKontext;
    const ui::ButtonRow row = addButtonRow(
        *buttons, spec, [this] { BitBtn1Click(); }, [this] { BitBtn3Click(); });
    BitBtn1 = row.ok;
    rsFlyOverButton1 = row.hilfe;
    BitBtn3 = row.abbruch;
    Button1 = new QPushButton(QStringLiteral("Suche"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    ui::setHint(*Button1, QStringLiteral("Startet die Suche|Startet die Suche"));
    // The row has to be filled by addButtonRow first, since index 1 places "Suche" behind the item
    // that is already at the front.
    buttons->insertWidget(1, Button1);
    // "Suche" is the default button, so Enter in the fields searches.
    BitBtn1->setDefault(false);
    Button1->setDefault(true);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(ListBox1, 1);
    column->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // A double click goes through the button itself, so it takes the same path as a press on "Ok"
    // and not just BitBtn1Click.
    connect(ListBox1, &QListWidget::itemDoubleClicked, BitBtn1, &QPushButton::click);
}

void TForm1::Button1Click() {
    ui::setScreenCursor(Qt::WaitCursor);
    ListBox1->clear();
    gefunden_.clear();
    ListBox1->setUpdatesEnabled(false);
    try {
        FindFiles(Edit1->text().toStdString(), Edit2->text().toStdString(),
                  [this](const std::string& folder, std::string_view name) { // AddFoundFile
                      // No separator is added, so the folder has to arrive with its own:
                      // "/home/a/" and "b.jpg" give "/home/a/b.jpg". If push_back runs out of
                      // memory, the vector keeps the names it already had, which is what the
                      // handler below builds on.
                      gefunden_.push_back(folder + std::string(name));
                      return true;
                  });
    } catch (const std::bad_alloc&) {
        // The list holds as many lines as memory takes; the search ends
        // there with the lines found so far.
    }
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(gefunden_.size()));
    // The list gets a converted copy for display. The original bytes stay in gefunden_, because a
    // name that is not valid UTF-8 would not survive the way to QString and back.
    for (const std::string& name : gefunden_) {
        lines << QString::fromStdString(name);
    }
    ListBox1->addItems(lines);
    // Updates have to be on again before repaint, which does nothing while they are disabled.
    ListBox1->setUpdatesEnabled(true);
    ListBox1->repaint();
    ui::setScreenCursor(Qt::ArrowCursor);
    if (ListBox1->count() == 0) {
        ui::interaction().message(this, QString::fromLatin1(kNichtsGefunden),
                                  ui::Icon::Information);
    }
}

// The current row is -1 when there is none, and a current row need not be a selected one, so both
// are checked before the index is used. If a check fails, SelectedFile keeps the value it had.
void TForm1::BitBtn1Click() {
    const int row = ListBox1->currentRow();
    if (row >= 0 && ListBox1->item(row)->isSelected() &&
        static_cast<std::size_t>(row) < gefunden_.size()) {
        shell::SelectedFile = gefunden_[static_cast<std::size_t>(row)];
    }
}

// An empty SelectedFile stands for no choice, so a name from an earlier pick does not remain after
// "Abbruch".
void TForm1::BitBtn3Click() { shell::SelectedFile.clear(); }

} // namespace bildax::filetools
