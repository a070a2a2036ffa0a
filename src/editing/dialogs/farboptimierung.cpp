/*
 * Offers seven levels of colour reduction and leaves the choice in ditherStufe. The value is taken
 * in done(), through which QDialog closes, so "Ok" needs no function of its own. "Abbruch" must
 * have run BitBtn3Click before done(), because abgebrochen_ is what keeps the -1 from being
 * overwritten.
 */
#include "editing/dialogs/farboptimierung.h"

#include "platform/ui/hints.h"
#include "platform/ui/radio_group.h"
#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace bildax::editing {

Tfarboptimierung::Tfarboptimierung(shell::TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("farboptimierung"));
    setWindowTitle(QStringLiteral("Farboptimierung auf 256 Farben"));
    setSizeGripEnabled(true);
    setCentred(false);
    auto* column = new QVBoxLayout(this);
    RadioGroup1 = new RadioGroup(
        QStringLiteral("Optimierung"),
        {QStringLiteral("Schnell"), QStringLiteral("Nur optimierte Farben"),
         QStringLiteral("8 nichtoptimierte Farben"), QStringLiteral("27 nichtoptimierte Farben"),
         QStringLiteral("64 nichtoptimierte Farben"), QStringLiteral("125 nichtoptimierte Farben"),
         QStringLiteral("216 nichtoptimierte Farben")},
        2, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    ui::setHint(*RadioGroup1, QStringLiteral("Stufen der Optimierung"));
    column->addWidget(RadioGroup1);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    ui::ButtonRowSpec spec;
    spec.ok.hint = QStringLiteral("Starten");
    spec.helpContext = kHelpContext;
    buttons = addButtonRow(*row, spec, {}, [this] { BitBtn3Click(); });
}

// Clears the flag at each showing; left set by an earlier "Abbruch", it would keep done() from
// taking any later choice.
void Tfarboptimierung::FormShow() {
    ditherStufe = 0;
    abgebrochen_ = false;
    RadioGroup1->setItemIndex(0);
}

void Tfarboptimierung::BitBtn3Click() {
    ditherStufe = -1;
    abgebrochen_ = true;
}

void Tfarboptimierung::done(int result) {
    if (!abgebrochen_) {
        // The level is the row index: "Nur optimierte Farben", the second row, gives 1. It is
        // stored before QDialog::done, which ends the dialog.
        ditherStufe = RadioGroup1->itemIndex();
    }
    QDialog::done(result);
}

} // namespace bildax::editing
