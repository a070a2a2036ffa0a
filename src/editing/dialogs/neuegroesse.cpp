/*
 * Lets the user pick a preset or type a size, and leaves the result in neuebreite and neuehoehe.
 * Each showing takes the aspect ratio from form_.bild and starts at the first preset. While the
 * ratio box is checked, the two spin edits drive each other through their change signals. "Ok"
 * reads the choice once more and then derives the width from the height; "Abbruch" sets both to 0.
 */
#include "editing/dialogs/neuegroesse.h"

#include "editing/dialogs/spin_edit.h"
#include "platform/ui/hints.h"
#include "platform/ui/radio_group.h"
#include "shell/main_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>

namespace bildax::editing {

namespace {

struct Preset {
    const char* text;
    int width;
    int height;
};

// The position here is the item index in newsize. The array has kFrei entries, so "frei", appended
// after them, gets index kFrei.
constexpr std::array<Preset, Tneuegroesse::kFrei> kPresets = {{
    {"320 x 200", 320, 200},
    {"640 x 350", 640, 350},
    {"640 x 480", 640, 480},
    {"800 x 600", 800, 600},
    {"1024 x 768", 1024, 768},
}};

// Range of the two spin edits. The width that "Ok" works out from the ratio is not held to it.
constexpr int kMinSide = 10;
constexpr int kMaxSide = 1024;

} // namespace

Tneuegroesse::Tneuegroesse(shell::TSDIAppForm& form) : ui::ProgramDialog(&form), form_(form) {
    setCentred(false);
    setObjectName(QStringLiteral("neuegroesse"));
    setWindowTitle(QStringLiteral("Neue Größe der Grafik"));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize); // a dialog frame, not sizeable
    QStringList items;
    for (const Preset& p : kPresets) {
        items << QString::fromLatin1(p.text);
    }
    items << QStringLiteral("frei");
    newsize = new RadioGroup(QStringLiteral("Neue Größe"), items, 1, this);
    newsize->setObjectName(QStringLiteral("newsize"));
    ui::setHint(*newsize, QStringLiteral("Größe einstellen"));
    column->addWidget(newsize);

    GroupBox1 = new QGroupBox(QStringLiteral("Benutzerdefiniert"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    Label1 = new QLabel(QStringLiteral("Breite"), GroupBox1);
    Label2 = new QLabel(QStringLiteral("Höhe"), GroupBox1);
    nbreite = new SpinEdit(kMinSide, kMaxSide, GroupBox1);
    nbreite->setObjectName(QStringLiteral("nbreite"));
    nhoehe = new SpinEdit(kMinSide, kMaxSide, GroupBox1);
    nhoehe->setObjectName(QStringLiteral("nhoehe"));
    for (SpinEdit* spin : {nbreite, nhoehe}) {
        ui::setHint(*spin, QStringLiteral("Frei einstellbar 10 -1024"));
    }
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(nbreite, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(nhoehe, 1, 1);
    column->addWidget(GroupBox1);
    // The first item is a preset, so the custom controls start hidden.
    zeigeFrei(false);

    seitenver = new QCheckBox(QStringLiteral("Seitenverhältnis beibehalten"), this);
    seitenver->setObjectName(QStringLiteral("seitenver"));
    seitenver->setChecked(true);
    column->addWidget(seitenver);

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    ui::ButtonRowSpec spec;
    spec.ok.hint = QStringLiteral("Größe ändern");
    spec.helpContext = kHelpContext;
    buttons = addButtonRow(
        *row, spec, [this] { BitBtn1Click(); }, [this] { BitBtn3Click(); });
    connect(newsize, &RadioGroup::clicked, this, [this] { newsizeClick(); });
    connect(nbreite, &QSpinBox::valueChanged, this, [this] { nbreiteChange(); });
    connect(nhoehe, &QSpinBox::valueChanged, this, [this] { nhoeheChange(); });
}

void Tneuegroesse::zeigeFrei(bool visible) {
    // The five custom controls are always shown or hidden together.
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, Label1, Label2, nbreite, nhoehe}) {
        w->setVisible(visible);
    }
}

void Tneuegroesse::FormShow() {
    neuebreite = 320;
    neuehoehe = 200;
    const PictureState& bild = form_.bild;
    // A picture of 800 x 600 gives 1.3333. A height of 0, as without a picture, would divide by
    // zero, so 1.0 stands in.
    seitenVerhaeltnis = bild.dibHoehe != 0 ? static_cast<double>(bild.dibBreite) /
                                                 static_cast<double>(bild.dibHoehe)
                                           : 1.0;
    newsize->setItemIndex(0);
    // Called directly, so the preset's size and the hidden custom controls do not depend on
    // setItemIndex sending a click.
    newsizeClick();
}

void Tneuegroesse::newsizeClick() {
    const int item = newsize->itemIndex();
    if (item >= 0 && item < kFrei) {
        neuebreite = kPresets[static_cast<std::size_t>(item)].width;
        neuehoehe = kPresets[static_cast<std::size_t>(item)].height;
        zeigeFrei(false);
    } else if (item == kFrei) {
        // The coupling reacts to these two as to typed values, so the spin
        // edits show the pair that "Ok" then takes.
        nbreite->setWert(form_.bild.dibBreite);
        nhoehe->setWert(form_.bild.dibHoehe);
        zeigeFrei(true);
        // Read back from the spin edits and not from bild, because the coupling may have changed
        // either value while they were being set.
        neuebreite = nbreite->wert();
        neuehoehe = nhoehe->wert();
    }
}

// Setting the height calls nhoeheChange, which sets the width again. This settles because QSpinBox
// sends valueChanged only for a new value. At 800 x 600, width 401 gives 300.75, so height 301;
// that gives 401.33, so width 401 as before, and the chain ends.
void Tneuegroesse::nbreiteChange() {
    if (seitenver->isChecked()) {
        nhoehe->setWert(nbreite->wert() / seitenVerhaeltnis);
    }
}

// The reverse of nbreiteChange: the ratio is width by height, so it multiplies here and divides
// there.
void Tneuegroesse::nhoeheChange() {
    if (seitenver->isChecked()) {
        nbreite->setWert(nhoehe->wert() * seitenVerhaeltnis);
    }
}

void Tneuegroesse::BitBtn1Click() {
    const int item = newsize->itemIndex();
    if (item == kFrei) {
        neuebreite = nbreite->wert();
        neuehoehe = nhoehe->wert();
    } else {
        // Sets the preset's pair afresh, so the step below starts from the preset's own height.
        newsizeClick();
    }
    // This holds for presets too: for a picture of 1000 x 500 (ratio 2) the preset 640 x 480
    // becomes 960 x 480. The preset's own width is kept only with the box unchecked.
    if (seitenver->isChecked()) {
        // Not brought into 10..1024: the height decides.
        neuebreite = static_cast<int>(rundeGerade(seitenVerhaeltnis * neuehoehe));
    }
}

// Both values hold a preset or typed size by now, so cancelling has to overwrite them.
void Tneuegroesse::BitBtn3Click() {
    neuebreite = 0;
    neuehoehe = 0;
}

} // namespace bildax::editing
