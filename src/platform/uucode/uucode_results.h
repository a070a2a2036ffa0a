// Results of the uudecoding library's entries (UUDECODE and
// UUDECODE_NOREPLACE), shared by the decoder and the viewer's loader.
#pragma once

namespace bildax::uucode {

enum : int {
    kDecoded = 0,
    kCannotRead = 1,  // the encoded file cannot be read
    kNoBeginLine = 2, // no line begins with "begin"
    kBadName = 3,     // the "begin" line names no usable file
    kBadData = 4,     // damaged or truncated data; nothing was written
    kCannotWrite = 5, // the decoded file could not be written
    // Only without replacing: nothing was written because a file of the
    // decoded name exists, with the same bytes (kSameContent) or with other
    // contents, or as anything but a readable file (kTargetExists).
    kSameContent = 6,
    kTargetExists = 7,
};

} // namespace bildax::uucode
