// The slider of an offset in the brightness and colour-share dialogs: -127
// to 128, step 10, starting at 0, following the mouse while it is dragged.
#pragma once

#include <QString>

class QSlider;
class QWidget;

namespace bildax::editing {

inline constexpr int kOffsetMin = -127;
inline constexpr int kOffsetMax = 128;
inline constexpr int kOffsetStep = 10;

QSlider* offsetSlider(QWidget* parent, const QString& name, const QString& hint);

} // namespace bildax::editing
