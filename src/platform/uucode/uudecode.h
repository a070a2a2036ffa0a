// Decoding of uuencoded files: the text between a "begin" line and "end"
// becomes the file the "begin" line names, in the folder of the encoded file.
#pragma once

#include "platform/uucode/uucode_results.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

namespace bildax::uucode {

// Decodes the text of `in`. onBegin gets the name of the first line that
// begins with "begin", read as the viewer's hole_uue_name reads it
// (UueBeginScan: a plain name that never leads out of the folder, never
// empty), and answers whether to go on; onData gets the decoded bytes in
// order and answers false to stop. kDecoded only when the data ended
// properly with "end".
int decode(std::istream& in, const std::function<bool(const std::string& name)>& onBegin,
           const std::function<bool(const std::uint8_t* data, std::size_t size)>& onData);

// Decodes the file `uuePath` into its folder under the name of its "begin"
// line, replacing a file of that name only when decoding succeeded. A result
// of uucode_results.h.
int decodeFile(const std::string& uuePath);

// As decodeFile, but never replaces anything: the decoded file is written
// only when nothing stands under its name. Otherwise the data is still
// decoded in full and compared with the file there: kSameContent when it
// holds exactly the decoded bytes, kTargetExists when it holds others (or is
// no readable file); damaged data gives kBadData either way.
int decodeFileNoReplace(const std::string& uuePath);

} // namespace bildax::uucode
