/*
 * Edits the nine coefficients of a filter in spin edits and mirrors them into filterMatrix. Each
 * change of a spin edit's text writes its own entry, so clearing and loading only have to set the
 * spin edits. A showing zeroes the matrix but not the spin edits, so the two can differ until a
 * spin edit changes or "Ok" copies them all. Saving therefore reads the spin edits.
 */
#include "editing/dialogs/neufilter.h"

#include "editing/core/filter_file.h"
#include "editing/dialogs/command_buttons.h"
#include "editing/dialogs/spin_edit.h"
#include "platform/dock/dock_bar.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "shell/dock_look.h"
#include "shell/main_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace bildax::editing {
namespace {

QToolButton* speedButton(dock::DockBar& bar, const char* name, const char* hint,
                         QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(&bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(bar.style()->standardIcon(icon));
    button->setAutoRaise(true);
    // The hints contain umlauts and are read as UTF-8; the object names are plain ASCII.
    ui::setHint(*button, QString::fromUtf8(hint));
    bar.addWidget(button);
    return button;
}

} // namespace

Tneufilter::Tneufilter(shell::TSDIAppForm& form) : ui::ProgramDialog(&form), form_(form) {
    setObjectName(QStringLiteral("neufilter"));
    setWindowTitle(QStringLiteral("Filter anwenden"));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);

    hauptdock = new dock::DockBar(QStringLiteral("filterdock"), this);
    hauptdock->setObjectName(QStringLiteral("hauptdock"));
    hauptdock->setMovable(false);
    column->setMenuBar(hauptdock); // docked at the top edge
    RxSpeedButton1 = speedButton(*hauptdock, "RxSpeedButton1", "Filterwerte löschen",
                                 QStyle::SP_DialogResetButton);
    hauptdock->addSpacer(8);
    RxSpeedButton2 =
        speedButton(*hauptdock, "RxSpeedButton2", "Filter laden", QStyle::SP_DialogOpenButton);
    hauptdock->addSpacer(8);
    RxSpeedButton3 = speedButton(*hauptdock, "RxSpeedButton3", "Filterwerte speichern",
                                 QStyle::SP_DialogSaveButton);
    connect(RxSpeedButton1, &QToolButton::clicked, this, [this] { RxSpeedButton1Click(); });
    connect(RxSpeedButton2, &QToolButton::clicked, this, [this] { RxSpeedButton2Click(); });
    connect(RxSpeedButton3, &QToolButton::clicked, this, [this] { RxSpeedButton3Click(); });

    auto* group = new QGroupBox(QStringLiteral("Filtermatrix"), this);
    column->addWidget(group);
    auto* grid = new QGridLayout(group);
    // Index i runs row by row: i = 5 lands in row 1, column 2 and is named mat6.
    for (std::size_t i = 0; i < mat.size(); ++i) {
        auto* spin = new SpinEdit(kFilterwertMin, kFilterwertMax, group);
        spin->setObjectName(QStringLiteral("mat%1").arg(i + 1));
        ui::setHint(*spin, QStringLiteral("Filterwert -512 +512"));
        grid->addWidget(spin, static_cast<int>(i / 3), static_cast<int>(i % 3));
        // Stored before the connection is made, because the handler reads its spin edit through
        // mat[i]. It captures i by value, as the loop variable is gone when the signal comes.
        mat[i] = spin;
        // mat1Change to mat9Change: whenever the text shown changes.
        connect(spin, &QSpinBox::textChanged, this,
                [this, i] { filterMatrix[i] = static_cast<std::int16_t>(mat[i]->wert()); });
    }

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    buttons = addButtonRow(
        *row, commandButtons(QStringLiteral("Filter ausführen"), kHelpContext),
        [this] { BitBtn1Click(); }, [this] { BitBtn3Click(); });
}

void Tneufilter::FormShow() {
    shell::applyDockLook(*hauptdock, form_.iniDatei());
    // Runs over the nine spin edits, not the ten words of filterMatrix, so the tenth keeps its
    // initial 0. The same holds for the loops of "Ok" and "Abbruch".
    for (std::size_t i = 0; i < mat.size(); ++i) {
        filterMatrix[i] = 0;
    }
}

// Copies all nine, although each change has been written already. A spin edit left alone since the
// showing has sent no signal, so its entry is still the 0 from FormShow: with 5 kept in mat1 from
// last time, filterMatrix[0] becomes 5 here.
void Tneufilter::BitBtn1Click() {
    for (std::size_t i = 0; i < mat.size(); ++i) {
        filterMatrix[i] = static_cast<std::int16_t>(mat[i]->wert());
    }
}

// Edits reach filterMatrix at once, so cancelling has to clear it again. The spin edits keep what
// was typed.
void Tneufilter::BitBtn3Click() {
    for (std::size_t i = 0; i < mat.size(); ++i) {
        filterMatrix[i] = 0;
    }
}

void Tneufilter::RxSpeedButton1Click() {
    for (SpinEdit* spin : mat) {
        // Changes the matrix through textChanged. A spin edit already at 0 sends nothing, and its
        // entry is 0 as well.
        spin->setValue(0);
    }
}

void Tneufilter::RxSpeedButton2Click() {
    ui::FileRequest request;
    request.title = QStringLiteral("Filter laden...");
    request.filter = QStringLiteral("Filterdateien|*.fil");
    request.defaultSuffix = QStringLiteral("fil");
    const QString name = ui::interaction().openFileName(this, request);
    // No name was chosen, so the spin edits stay as they are.
    if (name.isEmpty()) {
        return;
    }
    const Filterlesung lesung = lies_filterdatei(name.toStdString());
    // What could be read goes into the spin edits, up to a failing line.
    for (std::size_t i = 0; i < lesung.werte.size() && i < mat.size(); ++i) {
        // Each new value also reaches filterMatrix through textChanged. If four values were read,
        // mat1 to mat4 change and mat5 to mat9 keep theirs; the second bound of the loop keeps
        // surplus values out of mat.
        mat[i]->setWert(lesung.werte[i]);
    }
    // Shown after the values are entered, so a message does not mean that nothing was loaded.
    if (lesung.fehler) {
        ui::interaction().message(this, QString::fromStdString(*lesung.fehler));
    }
}

void Tneufilter::RxSpeedButton3Click() {
    ui::FileRequest request;
    request.title = QStringLiteral("Filter speichern...");
    request.filter = QStringLiteral("Filterdateien|*fil");
    request.defaultSuffix = QStringLiteral("fil");
    const QString name = ui::interaction().saveFileName(this, request);
    if (name.isEmpty()) {
        return;
    }
    // Taken from the spin edits because filterMatrix is zeroed at each showing: saving straight
    // after opening would otherwise write zeros while the old values are on view.
    std::array<int, 9> werte{};
    for (std::size_t i = 0; i < mat.size(); ++i) {
        werte[i] = mat[i]->wert();
    }
    // The result converts to true when writing failed and then holds the message to show.
    if (const auto fehler = schreibe_filterdatei(name.toStdString(), werte)) {
        ui::interaction().message(this, QString::fromStdString(*fehler));
    }
}

} // namespace bildax::editing
