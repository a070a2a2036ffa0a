// Texts in files written on the old platform (containers, scripts, the tips
// file) come from a single-byte code page, Windows-1252; the program works in
// UTF-8. Here are the conversions between the two and the UTF-8 steps they
// are made of.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bildax {

bool isValidUtf8(std::string_view text);

// Decodes the UTF-8 character at text[pos] and moves pos past it. False, with
// pos unchanged, when no well-formed character starts there (a stray or cut
// sequence, an overlong form, a surrogate, a value beyond U+10FFFF).
bool decodeUtf8Char(std::string_view text, std::size_t& pos, char32_t& c);

// Appends c (at most U+10FFFF) in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The code point of one Windows-1252 byte. The five bytes the code page
// leaves free (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same number, so every byte has a code point of its own.
char32_t cp1252CodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, the five free places included;
// nullopt when the code page does not have it.
std::optional<unsigned char> cp1252Byte(char32_t c);

// Windows-1252 bytes as UTF-8 (cp1252CodePoint for every byte).
std::string cp1252ToUtf8(std::string_view bytes);

// Text of unknown origin as UTF-8: the bytes as they stand when they are valid
// UTF-8 (as a newer program writes them), else read as Windows-1252 (as the
// old program wrote them).
std::string utf8OrCp1252(std::string_view bytes);

// UTF-8 text as Windows-1252 bytes; empty when the text is no valid UTF-8 or
// holds a character the code page does not have. The result never needs more
// room than the text, so it is built without reallocation (it may hold a
// password, which must leave no copies behind).
std::optional<std::string> utf8ToCp1252(std::string_view text);

} // namespace bildax
