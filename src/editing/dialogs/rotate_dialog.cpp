/*
 * Asks for a rotation angle and a background colour and hands both back through reference
 * parameters. The constructor builds the fields and the button row once; ExecuteRotateDialog can
 * then be called again and again on the same object. The angle starts at 0 each time, while the
 * colour field is not reset between calls.
 */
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

TRotateDialog::TRotateDialog(shell::TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("RotateDialog"));
    setWindowTitle(QStringLiteral("Bild drehen"));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize); // a dialog frame, not sizeable
    auto* fields = new QFormLayout;
    column->addLayout(fields);
    // Two zeros mean no limits here, so the range named in the hint is not enforced and a negative
    // angle is accepted too.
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
    ui::ButtonRowSpec spec;
    spec.ok.hint = QStringLiteral("Drehung starten");
    spec.helpContext = kHelpContext;
    buttons = addButtonRow(*row, spec);
}

void TRotateDialog::ExecuteRotateDialog(int& angle, std::uint32_t& colour) {
    // Set before the dialog runs, so every close other than Ok reports 0. A typed 0 looks the same
    // to the caller; 450 would mean 45 degrees.
    angle = 0;
    Angle->setValue(0);
    if (ui::interaction().exec(*this) == QDialog::Accepted) {
        angle = Angle->wert();
        colour = hintergrund->colour();
    }
}

} // namespace bildax::editing
