// Texts in containers come from a single-byte code page, Windows-1252 (the
// writer's platform); the program works in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bildax {

bool isValidUtf8(std::string_view text);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves free
// become the control characters of the same number.
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 text as Windows-1252 bytes; empty when the text is no valid UTF-8 or
// holds a character the code page does not have. The result never needs more
// room than the text, so it is built without reallocation (it may hold a
// password, which must leave no copies behind).
std::optional<std::string> utf8ToCp1252(std::string_view text);

} // namespace bildax
