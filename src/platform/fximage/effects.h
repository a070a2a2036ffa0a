// Transition effects of the picture control: 42 ways to go from the old
// picture to the new one. Each frame is a pure function of the two pictures
// and the progress, so frames can be checked without waiting.
#pragma once

#include <QImage>
#include <QString>

namespace bildax::fx {

inline constexpr int kEffectCount = 42; // effect numbers 0 to 41

// The effect number the control uses for `effect`: values above 41 count as 41.
int normalisedEffect(int effect);

// Name of an effect number ("No Effect" to "Vertical Snake").
QString effectName(int effect);

// The frame of `effect` at `progress` (0 = only the old picture, 1 = only the
// new one). `to` decides the frame's size; `from` is drawn at its top-left
// corner and may be null (an empty control: the background shows).
// Effect 0 and progress >= 1 give `to` itself.
QImage effectFrame(int effect, const QImage& from, const QImage& to, double progress,
                   QColor background = Qt::black);

} // namespace bildax::fx
