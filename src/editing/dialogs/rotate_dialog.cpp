#include "editing/dialogs/rotate_dialog.h"

#include "editing/dialogs/spin_edit.h"
#include "platform/ui/colour_box.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "platform/ui/placement.h"
#include "shell/main_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace bildax::editing {

TRotateDialog::TRotateDialog(shell::TSDIAppForm& form) : QDialog(&form) {
    setObjectName(QStringLiteral("RotateDialog"));
    setWindowTitle(QStringLiteral("Bild drehen"));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize); // a dialog frame, not sizeable
    auto* fields = new QFormLayout;
    column->addLayout(fields);
    Angle = new SpinEdit(0, 0, this);
    Angle->setObjectName(QStringLiteral("Angle"));
    ui::setHint(*Angle, QStringLiteral("Drehwinkel 0-3600 (1/10 Grad)"));
    fields->addRow(QStringLiteral("Winkel (1/10 Grad)"), Angle);
    hintergrund = new ui::ColourBox(this);
    hintergrund->setObjectName(QStringLiteral("hintergrund"));
    ui::setHint(*hintergrund, QStringLiteral("Hintergrundfarbe"));
    fields->addRow(QStringLiteral("Hintergrundfarbe"), hintergrund);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    buttons =
        addDialogButtons(*this, *row, QStringLiteral("Drehung starten"), kHelpContext, {}, {});
}

void TRotateDialog::ExecuteRotateDialog(int& angle, std::uint32_t& colour) {
    angle = 0;
    Angle->setValue(0);
    if (ui::interaction().exec(*this) == QDialog::Accepted) {
        angle = Angle->wert();
        colour = hintergrund->colour();
    }
}

void TRotateDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Centred on the screen, not on the main window.
        ui::centreOnScreen(*this);
    }
    QDialog::showEvent(event);
}

void TRotateDialog::keyPressEvent(QKeyEvent* event) {
    if (!escapeClicksAbbruch(*event, buttons)) {
        QDialog::keyPressEvent(event);
    }
}

} // namespace bildax::editing
