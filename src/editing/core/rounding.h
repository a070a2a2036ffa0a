// The rounding of every real that becomes a whole number in picture editing
// (crop coordinates, new sizes, spin-edit values).
#pragma once

namespace bildax::editing {

// Nearest integer, an exact half going to the even neighbour (1.5 and 2.5
// both give 2).
double rundeGerade(double value);

} // namespace bildax::editing
