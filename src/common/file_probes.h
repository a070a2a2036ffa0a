// Probes of picture files before they are opened, and the name written in a
// uuencoded file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bildax {

// Size of the file in bytes; 0 when it is missing, empty, no regular file or
// cannot be opened for reading.
std::int64_t get_filesize(const std::filesystem::path& name);

// Results of test_for_jpg.
inline constexpr int kJpegSignature = 0;        // JPEG name, file begins with FF D8 FF
inline constexpr int kJpegWithoutSignature = 1; // JPEG name, other bytes or unreadable
inline constexpr int kNoJpegName = 2;           // the extension does not occur in " .JPG"

// Looks at the first bytes of a file whose name is a JPEG name. A JPEG name
// is one whose extension occurs in " .JPG" (".JPG", ".JP", ".J", "."); names
// ending in .JPEG are not probed.
int test_for_jpg(const std::filesystem::path& name);

// The file name in the "begin" line of a uuencoded text file: the token at
// index 2 of the first line that begins with "begin" (case-sensitive), or of
// the last line when no line does ("begin 644 bild.gif" gives "bild.gif").
// Folders in the written name are dropped, so the name always lies in the
// folder of the uuencoded file; "." and ".." give an empty name.
std::string hole_uue_name(const std::filesystem::path& name);

} // namespace bildax
