// Small text helpers shared by the settings file, the open roads and the
// script runner. Case rules here touch only the ASCII letters a to z / A to Z:
// names are UTF-8 and other bytes pass through unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bildax {

// True when both texts are equal once the letters a to z are upper-cased.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The text with the letters a to z upper-cased.
std::string toUpperAscii(std::string_view text);

// Splits a line at every blank (' ') after appending three blanks: each blank
// ends a token, adjacent blanks give empty tokens, and the text after the last
// blank is the final token. A line with k blanks gives k + 4 tokens, the last
// three empty, so callers may index the first four tokens without a test.
// The whole line is kept, however long.
std::vector<std::string> Token_tabs(std::string_view line);

// The upper-cased extension of a file name: the text from its last '.' to the
// end, or empty when a '/' stands after that dot (the dot is in a folder name)
// or there is no dot. Only '/' separates folders here: on Linux '\' and ':'
// are ordinary characters of a file name, so a dot before them still belongs
// to the file's own name. Names written for the old platform ("c:\a.b\bild")
// come out the same either way, because no picture type's pattern holds '\'.
std::string upperExtension(std::string_view name);

// True when the extension is not empty and occurs in the text as a substring,
// compared case-sensitively: ".JPG" and the partial ".JP" both occur in
// "*.BMP;*.JPG".
bool occursIn(std::string_view extension, std::string_view text);

} // namespace bildax
