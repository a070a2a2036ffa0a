// The number fields of the container header: 16 bytes of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bildax {

// The text of a field: it ends where two blanks stand together or at the
// first zero byte, whichever comes first, so a number followed by blanks
// reads as the number.
std::string numberFieldText(std::string_view field);

// The field text as a signed 32-bit number: leading blanks are skipped, a
// plus or minus sign may follow, then decimal digits, or "$" and hexadecimal
// digits (up to 0xFFFFFFFF, taken as the 32-bit pattern). Anything else,
// also an empty text or a value out of range, is no number.
std::optional<std::int32_t> headerNumber(std::string_view text);

} // namespace bildax
