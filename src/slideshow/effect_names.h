// EffectNames: the names of the picture control's 42 transition effects;
// index = the effect number of "EFFEKT" lines and of the picture control.
#pragma once

#include "platform/fximage/effect_names.h"

namespace bildax::slideshow {

inline constexpr const auto& EffectNames = fx::kEffectNames;

} // namespace bildax::slideshow
