/*
 * Builds the dialog from a table of four edges, each a check box with a spin edit beside it, and
 * puts a colour field below them. Ticking or unticking a box runs randChange, which shows or hides
 * the width and sets it back to 0. The Ok handler copies the four widths and the colour into
 * randBreiten and randFarbe; the cancel handler resets the widths alone.
 */
#include "editing/dialogs/randdialog.h"

#include "editing/core/pixel_callbacks.h"
#include "editing/dialogs/command_buttons.h"
#include "editing/dialogs/spin_edit.h"
#include "platform/ui/colour_box.h"
#include "platform/ui/hints.h"
#include "shell/main_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::editing {

TRanddialog::TRanddialog(shell::TSDIAppForm& form) : ui::ProgramDialog(&form), form_(form) {
    setObjectName(QStringLiteral("Randdialog"));
    setWindowTitle(QStringLiteral("Rand um Grafik einfügen"));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* edges = new QGridLayout;
    column->addLayout(edges);
    // Holds references to the pointer members, so the loop below fills the members themselves
    // through the table.
    struct Kante {
        QCheckBox*& box;
        SpinEdit*& wert;
        const char* boxName;
        const char* caption;
        const char* hint;
        const char* wertName;
        bool breite; // the maximum from the width (else the height)
    };
    const Kante kanten[] = {
        {randlinks, linkswert, "randlinks", "Linker Rand", "Einen linken Rand einfügen",
         "linkswert", true},
        {randrechts, rechtswert, "randrechts", "Rechter Rand", "Einen rechten Rand einfügen",
         "rechtswert", true},
        {randoben, obenwert, "randoben", "Oben", "Oben einen Rand einfügen", "obenwert", false},
        {randunten, untenwert, "randunten", "Unten", "Unten einen Rand einfügen", "untenwert",
         false},
    };
    int row = 0;
    for (const Kante& k : kanten) {
        k.box = new QCheckBox(QString::fromUtf8(k.caption), this);
        k.box->setObjectName(QString::fromLatin1(k.boxName));
        ui::setHint(*k.box, QString::fromUtf8(k.hint));
        k.wert = new SpinEdit(0, 0, this);
        // The constructor reads 0 and 0 as no limits, while setLimits takes them literally; this
        // holds the field at 0 until its box is ticked.
        k.wert->setLimits(0, 0);
        k.wert->setObjectName(QString::fromLatin1(k.wertName));
        ui::setHint(*k.wert, QStringLiteral("Breite des Rands"));
        k.wert->setVisible(false);
        // Room for the spin edit while it is hidden, so the dialog keeps its size.
        QSizePolicy keep = k.wert->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        k.wert->setSizePolicy(keep);
        edges->addWidget(k.box, row, 0);
        edges->addWidget(k.wert, row, 1);
        ++row;
        // The lambda copies the two pointers, because the table is gone once the constructor
        // returns. Both widgets must exist by now, or it would copy null.
        connect(k.box, &QCheckBox::toggled, this,
                [this, box = k.box, wert = k.wert, breite = k.breite] {
                    randChange(*box, *wert, breite);
                });
    }
    column->addWidget(new QLabel(QStringLiteral("Randfarbe"), this));
    randfarbe = new ui::ColourBox(this);
    randfarbe->setObjectName(QStringLiteral("randfarbe"));
    ui::setHint(*randfarbe, QStringLiteral("Farbe des Rands"));
    randfarbe->setColour(0);
    column->addWidget(randfarbe);
    auto* buttonRow = new QHBoxLayout;
    column->addLayout(buttonRow);
    buttons = addButtonRow(
        *buttonRow, commandButtons(QStringLiteral("Rand einfügen"), kHelpContext),
        [this] { BitBtn1Click(); }, [this] { BitBtn3Click(); });
}

void TRanddialog::randChange(QCheckBox& box, SpinEdit& wert, bool breite) {
    wert.setVisible(box.isChecked());
    // In a picture of 640 x 480 the left and right borders go up to 640, the top and bottom ones
    // up to 480.
    wert.setLimits(0, breite ? form_.bild.dibBreite : form_.bild.dibHoehe);
    // Runs on unticking too, so that Ok can read all four fields without looking at the ticks.
    wert.setValue(0);
}

void TRanddialog::BitBtn1Click() {
    // The order is left, right, bottom, top, which differs from the rows on the screen.
    randBreiten = {linkswert->wert(), rechtswert->wert(), untenwert->wert(), obenwert->wert()};
    randFarbe = randfarbe->colour();
}

void TRanddialog::BitBtn3Click() { randBreiten = {}; }

} // namespace bildax::editing
