// Small text helpers shared by the settings file, the open roads and the
// script runner. Case rules here touch only the ASCII letters a to z / A to Z:
// names are UTF-8 and other bytes pass through unchanged.
#pragma once

#include <string>
#include <string_view>

namespace bildax {

// True when both texts are equal once the letters a to z are upper-cased.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The text with the letters a to z upper-cased.
std::string toUpperAscii(std::string_view text);

} // namespace bildax
