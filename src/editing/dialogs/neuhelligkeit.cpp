/*
 * Keeps hellDelta equal to the slider while the dialog is open. A showing sets both to 0, each
 * move of the slider writes the new offset, and "Abbruch" takes it back.
 */
#include "editing/dialogs/neuhelligkeit.h"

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

TneuHelligkeit::TneuHelligkeit(shell::TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("neuHelligkeit"));
    setWindowTitle(QStringLiteral("Helligkeit verändern"));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* label = new QLabel(QStringLiteral("Helligkeit"), this);
    column->addWidget(label);
    Helligkeit =
        offsetSlider(this, QStringLiteral("Helligkeit"), QStringLiteral("Helligkeit einstellen"));
    label->setBuddy(Helligkeit);
    column->addWidget(Helligkeit);
    connect(Helligkeit, &QSlider::valueChanged, this, [this] { HelligkeitChange(); });
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    // "Ok" gets no function: the last slider move has already set hellDelta.
    buttons =
        addButtonRow(*row, commandButtons(QStringLiteral("Änderung durchführen"), kHelpContext), {},
                     [this] { BitBtn3Click(); });
}

void TneuHelligkeit::FormShow() {
    hellDelta = 0;
    // After "Abbruch" at 40, hellDelta is 0 but the slider still stands at 40, so it is reset too.
    // At 0 already, setValue sends no signal, hence the assignment above.
    Helligkeit->setValue(0);
}

void TneuHelligkeit::HelligkeitChange() { hellDelta = Helligkeit->value(); }

void TneuHelligkeit::BitBtn3Click() { hellDelta = 0; }

} // namespace bildax::editing
