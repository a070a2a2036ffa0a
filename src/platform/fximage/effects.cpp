// Placeholder until the effects are drawn: every effect shows at once.
#include "platform/fximage/effects.h"

namespace bildax::fx {

int normalisedEffect(int effect) { return effect > 41 ? 41 : (effect < 0 ? 0 : effect); }
QString effectName(int) { return QString(); }
QImage effectFrame(int, const QImage&, const QImage& to, double, QColor) { return to; }

} // namespace bildax::fx
