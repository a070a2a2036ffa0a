// The pieces the brightness and colour-share dialogs share: the slider of an
// offset (-127 to 128, step 10, starting at 0, following the mouse while it
// is dragged) and their button row.
#pragma once

#include "platform/ui/program_dialog.h"

#include <QString>

class QSlider;
class QWidget;

namespace bildax::editing {

inline constexpr int kOffsetMin = -127;
inline constexpr int kOffsetMax = 128;
inline constexpr int kOffsetStep = 10;

QSlider* offsetSlider(QWidget* parent, const QString& name, const QString& hint);

// "Ok" ("Änderung durchführen"), "Hilfe" (a hover button, rsFlyOverButton1)
// and "Abbruch" ("Beenden") at the dialog's help context.
ui::ButtonRowSpec offsetButtons(int helpContext);

} // namespace bildax::editing
