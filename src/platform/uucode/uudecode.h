// Decoding of uuencoded files: the text between a "begin" line and "end"
// becomes the file the "begin" line names, in the folder of the encoded file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace bildax::uucode {

// Results of decodeFile (UUDECODE's results).
enum : int {
    kDecoded = 0,
    kCannotRead = 1,  // the encoded file cannot be read
    kNoBeginLine = 2, // no line begins with "begin"
    kBadName = 3,     // the "begin" line names no usable file
    kBadData = 4,     // damaged or truncated data; nothing was written
    kCannotWrite = 5  // the decoded file could not be written
};

// The file name of a "begin" line as the viewer's hole_uue_name reads it:
// the third token of Token_tabs, cut to its last component, so that it can
// never lead out of the folder. Empty when nothing usable is left.
std::string beginLineName(std::string_view line);

// Decodes the text of `in`. onBegin gets the name of the first line that
// begins with "begin" and answers whether to go on; onData gets the decoded
// bytes in order and answers false to stop. kDecoded only when the data
// ended properly with "end".
int decode(std::istream& in, const std::function<bool(const std::string& name)>& onBegin,
           const std::function<bool(const std::uint8_t* data, std::size_t size)>& onData);

// Decodes the file `uuePath` into its folder under the name of its "begin"
// line, replacing a file of that name only when decoding succeeded.
int decodeFile(const std::string& uuePath);

} // namespace bildax::uucode
