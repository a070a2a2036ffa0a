/*
 * Keeps the three entries of rgbDelta equal to three sliders while the dialog is open. Index 0 is
 * red, 1 green and 2 blue, and the slider handlers and "Ok" must agree on that order. A showing
 * resets offsets and sliders, and "Abbruch" resets the offsets alone.
 */
#include "editing/dialogs/neurgb.h"

#include "common/colour_offsets.h"
#include "editing/dialogs/command_buttons.h"
#include "editing/dialogs/offset_slider.h"
#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace bildax::editing {

TneuRGB::TneuRGB(shell::TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("neuRGB"));
    setWindowTitle(QStringLiteral("RBG Anteile verändern"));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    struct Anteil {
        // A reference to the member pointer, so the loop below fills Rotanteil, gruenanteil and
        // blauanteil themselves. That works through a const Anteil, as the const does not reach
        // what the reference names.
        QSlider*& slider;
        const char* name;
        const char* label;
        const char* hint;
        std::size_t kanal;
    };
    const Anteil anteile[] = {
        {Rotanteil, "Rotanteil", "Rotanteil", "Stärke der Rotanteile", 0},
        {gruenanteil, "gruenanteil", "Grünanteil", "Stärke der Grünanteile", 1},
        {blauanteil, "blauanteil", "Blauanteil", "Stärke der Blauanteile", 2},
    };
    for (const Anteil& a : anteile) {
        auto* label = new QLabel(QString::fromUtf8(a.label), this);
        column->addWidget(label);
        const QString hint = QString::fromUtf8(a.hint);
        a.slider = offsetSlider(this, QString::fromLatin1(a.name), hint);
        label->setBuddy(a.slider);
        // The handler connected next copies kanal, because anteile ends with the constructor.
        column->addWidget(a.slider);
        // RotanteilChange, gruenanteilChange, blauanteilChange.
        connect(a.slider, &QSlider::valueChanged, this,
                [kanal = a.kanal](int value) { rgbDelta[kanal] = value; });
    }
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    buttons = addButtonRow(
        *row, commandButtons(QStringLiteral("Änderung durchführen"), kHelpContext),
        [this] { BitBtn1Click(); }, [this] { BitBtn3Click(); });
}

void TneuRGB::FormShow() {
    rgbDelta = {};
    Rotanteil->setValue(0);
    gruenanteil->setValue(0);
    blauanteil->setValue(0);
}

// Sliders at 10, 0 and 5 give {10, 0, 5}, the same values that their handlers wrote one by one.
void TneuRGB::BitBtn1Click() {
    rgbDelta = {Rotanteil->value(), gruenanteil->value(), blauanteil->value()};
}

void TneuRGB::BitBtn3Click() { rgbDelta = {}; }

} // namespace bildax::editing
