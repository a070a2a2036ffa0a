// Transition effects of the picture control: 42 ways to go from the old
// picture to the new one. Each frame is a pure function of the two pictures
// and the progress, so frames can be checked without waiting.
//
// Every effect reveals the new picture in place (no pixel moves): a frame
// shows each pixel either from the new picture or from the old one (or the
// background where the old one does not reach), and a pixel that shows the new
// picture at some progress shows it at every later progress too. The effects
// with a random look (Kaleidoscope, Random Lines, Random Blocks, Screen Drip,
// Spray) use fixed pseudo-random orders, so their frames are reproducible.
//
// In the names, "Horizontal" means the effect works with horizontal lines or
// bands (rows) and "Vertical" with vertical ones (columns): "Horizontal Wipe
// In" closes two horizontal bands from the top and bottom edges onto the middle
// row, "Horizontal Blind" opens horizontal slats, "Horizontal Snake" runs along
// horizontal bands, and so on.
#pragma once

#include "platform/fximage/picture.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

namespace bildax::fx {

inline constexpr int kEffectCount = 42; // effect numbers 0 to 41

// How long the control plays an effect (effect 0 shows at once).
inline constexpr int kEffectDurationMs = 500;

// The effect number the control uses for `effect`: values above 41 count as
// 41, negative values as 0.
int normalisedEffect(int effect);

// Name of an effect number ("No Effect" to "Vertical Snake"), after
// normalisedEffect.
QString effectName(int effect);

// The frame of `effect` at `progress` (0 = only the old picture, 1 = only the
// new one). `to` decides the frame's size; `from` is drawn at its top-left
// corner and may be null (an empty control: the background shows). Either
// picture may keep its rows in either order (Picture).
// Effect 0 and progress >= 1 give `to` upright (itself when top-down); a null
// `to` gives a null frame.
// Other frames are Format_RGB32 (Format_ARGB32_Premultiplied when `to` has an
// alpha channel); they are cheapest when both pictures already have that
// format, since anything else is converted on every call.
QImage effectFrame(int effect, const Picture& from, const Picture& to, double progress,
                   QColor background = Qt::black);

// The part `area` of that frame (cut to `to`'s rectangle; a null image when
// nothing is left), as effectFrame(...).copy(area) gives it, at the cost of
// that part only: only the part of each picture is converted, so a large
// picture in any format costs what its shown part costs. Effect 0 and
// progress >= 1 give to.part(area).
QImage effectFramePart(int effect, const Picture& from, const Picture& to, double progress,
                       const QRect& area, QColor background = Qt::black);

// Receives one band of a frame: its top-left corner in the picture and its
// pixels, valid only during the call.
using FrameBand = std::function<void(QPoint corner, const QImage& pixels)>;

// The same part of the frame made in bands of at most `bandRows` rows, from
// the top, each handed to `band` as soon as it is made: what a frame costs
// beyond its two pictures is then one band, however large the part.
void effectFrameBands(int effect, const Picture& from, const Picture& to, double progress,
                      const QRect& area, int bandRows, const FrameBand& band,
                      QColor background = Qt::black);

} // namespace bildax::fx
