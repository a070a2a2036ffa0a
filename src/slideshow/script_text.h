// How the script editor shows the bytes of a script line as text, and writes
// the text back. Command words and every other text are in the old code page
// (so "DOCKS UNVERÄNDERT" reads as written); the file name of a "SHOW" line is
// shown as UTF-8 wherever it is well-formed, as Linux names are. A byte that
// the text cannot show as a character of its own (a byte of a name that is no
// UTF-8, a carriage return, a line or paragraph separator in a name) becomes
// the lone surrogate U+DC00 + byte, which no character decodes to. So every
// line of 256 byte values comes back byte for byte after load and save.
#pragma once

#include <string>
#include <string_view>

namespace bildax::slideshow {

// One line's bytes (without its line end) as UTF-16 text.
std::u16string scriptLineToText(std::string_view line);

// One line of text as bytes: the inverse of scriptLineToText. A character the
// code page does not have, typed outside a "SHOW" name, is written in UTF-8,
// so nothing typed is lost.
std::string textToScriptLine(std::u16string_view text);

} // namespace bildax::slideshow
