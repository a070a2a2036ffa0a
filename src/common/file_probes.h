// Probes of picture files before they are opened, and the name written in a
// uuencoded file.
#pragma once

#include <cstddef>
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
// As test_for_jpg(name), with the bytes read through `contents`, another
// name of the same file.
int test_for_jpg(const std::filesystem::path& name, const std::filesystem::path& contents);

// Reads a uuencoded text byte by byte up to its "begin" line and gives the
// file name written there, the same for the viewer's question and for the
// decoder: the token at index 2 (Token_tabs) of the first line that begins
// with "begin" (case-sensitive), or of the last line when no line does
// ("begin 644 bild.gif" gives "bild.gif"). Lines end at LF, one CR before it
// dropped. Folders in the written name are dropped, so the name always lies
// in the folder of the uuencoded file; "." and ".." give an empty name.
//
// The name is the one of the whole line, however long, read in bounded
// memory: only its last component is kept, and one longer than kNameKeep
// bytes (no file system takes such a name) gives an empty name.
class UueBeginScan {
public:
    static constexpr std::size_t kNameKeep = 4096;

    // Takes the next byte of the text (0 to 255), or EOF at its end. False
    // once the scan is done: the "begin" line has ended (the byte after it
    // has not been asked for) or the text has.
    bool feed(int c);

    // True when a line began with "begin"; name() is that line's name.
    bool found() const { return found_; }
    const std::string& name() const { return name_; }

private:
    void take(char c);
    void endLine();

    bool done_ = false;
    bool found_ = false;
    std::string name_; // of the "begin" line, else of the last line ended
    // The line being read.
    bool inLine_ = false;
    bool pendingCr_ = false;
    std::string head_; // its first five bytes
    std::size_t blanks_ = 0;
    std::string component_; // of the token at index 2, since its last separator
    bool tooLong_ = false;
};

// The file name in the "begin" line of a uuencoded text file (UueBeginScan);
// empty when the file cannot be read.
std::string hole_uue_name(const std::filesystem::path& name);

} // namespace bildax
