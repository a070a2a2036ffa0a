// The text of one execute, both directions: the lines in order, each followed
// by CR LF, the whole ended by one NUL byte. The receiving side splits it
// back into lines within fixed bounds, so that a message of any size from
// any peer costs a bounded amount of work and memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::dde {

// A received line keeps at most this many characters (the peers' line
// format fixes it). Characters are UTF-8 sequences; a byte that begins no
// valid sequence counts as one character.
inline constexpr std::size_t kMaxLineChars = 255;
// Of a received text only this many bytes are read; the rest is ignored.
inline constexpr std::size_t kReadLimit = std::size_t{1} << 20;
// A received text gives at most this many lines; later lines are ignored.
inline constexpr std::size_t kMaxLines = 4096;

// True when the line can be carried: it holds no CR, LF, NUL or Ctrl-Z,
// which would end it (or the whole text) early on the other side.
bool carriable(std::string_view line);

// The wire form of the lines: each followed by CR LF, then one NUL byte.
// The lines are taken as they are (no cut); callers test carriable() first.
std::string toWireForm(const std::vector<std::string>& lines);

// Splits a received text into lines: a line ends at CR LF, at a lone CR and
// at a lone LF; a NUL or a Ctrl-Z (0x1A) ends the text; a final line end
// makes no empty last line; each line is cut after kMaxLineChars characters.
// Reads at most kReadLimit bytes and returns at most kMaxLines lines.
std::vector<std::string> splitWireText(std::string_view text);

// The first `count` characters of the text (UTF-8 sequences as above).
std::string firstChars(std::string_view text, std::size_t count);

} // namespace bildax::dde
