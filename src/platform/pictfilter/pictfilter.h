// The picture filter library: reads picture files into packed DIBs of the DIB
// library (platform/dib) and writes DIBs into picture files.
//
// Formats: BMP, JPEG, PNG, TIFF, GIF, PCX, TGA and PBM/PGM/PPM/PNM, each for
// import and export. Every import yields a packed DIB with 1, 4, 8 or 24 bits
// per pixel in a new global memory handle owned by the caller.
//
// The four entry points keep the argument order the program's callers use;
// the arguments those callers always pass as 0 are accepted and ignored.
// Window-free: the parts that need a window (a progress display, the choice
// of a file name and format) go through FilterWindow, which the window layer
// implements.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bildax::pictfilter {

// Filter types (IPTYPFROMNAME's results); 0 means no filter fits.
enum FilterType : int {
    kTypeNone = 0,
    kTypeBmp = 1,
    kTypeJpeg = 2,
    kTypePng = 3,
    kTypeTiff = 4,
    kTypeGif = 5,
    kTypePcx = 6,
    kTypeTga = 7,
    kTypePbm = 8,  // export: black and white (P4)
    kTypePgm = 9,  // export: grey (P5)
    kTypePpm = 10, // export: colour (P6)
    kTypePnm = 11, // export: P4, P5 or P6, whichever holds the picture without loss
};

// Import flags. Every other bit is accepted and ignored.
inline constexpr int kImportNoProgress = 0x100;      // no progress display while loading
inline constexpr int kImportJpegTrueColour = 0x8000; // JPEG in true colour, not dithered to 256

// Export flags. Every other bit is accepted and ignored.
inline constexpr int kExportAskUser = 0x04; // let the user choose file name and format

// Results of IPIMPORT and IPEXPORT.
enum FilterResult : int {
    kOk = 0,
    kBadArgument = 1,  // no handle place, no name, no valid DIB
    kUnknownType = 2,  // no filter for the type or the file's contents
    kCannotRead = 3,   // the file is missing or unreadable
    kBadData = 4,      // corrupt, truncated or unsupported contents
    kTooLarge = 5,     // the picture would exceed the DIB library's limits
    kCannotWrite = 6,  // the target could not be written; it is unchanged
    kCancelled = 7,    // the user cancelled the choice of a file name
    kNoWindow = 8,     // the user should choose a file name but no window was given
    kConvertFailed = 9 // the picture could not be converted for the format
};

// The size record the callers pass with every import and export. The library
// takes it and does not use it.
struct FilterSize {
    std::int32_t width = 640;
    std::int32_t height = 480;
};

// One export format as the save dialog lists it.
struct ExportFormat {
    int type;                            // filter type
    std::string label;                   // German, with the patterns: "JPEG-Bild (*.jpg *.jpeg)"
    std::vector<std::string> extensions; // lower case, without the dot; the first is the default
};

// Every export format, in the order a save dialog offers them.
const std::vector<ExportFormat>& exportFormats();

// What the window layer is asked when the user is to choose the target.
struct ExportRequest {
    std::string suggestedName; // full name to start from; may be empty
    int suggestedType;         // the format to preselect (a type of exportFormats())
};

// What the user chose.
struct ExportChoice {
    std::string fileName; // full name; without an extension the format's default one is added
    int type = 0;         // the chosen format; 0: the type of the file name
};

// Implemented by the window layer; every call comes from the thread that
// called IPIMPORT or IPEXPORT.
class FilterWindow {
public:
    virtual ~FilterWindow() = default;

    // Progress while a picture loads, only without kImportNoProgress:
    // importStarted once, importProgress with rising percentages (0..100),
    // importFinished once at the end, also when the import fails.
    virtual void importStarted(const std::string& fileName) { (void)fileName; }
    virtual void importProgress(int percent) { (void)percent; }
    virtual void importFinished() {}

    // The save dialog of IPEXPORT with kExportAskUser or type 0. nullopt:
    // cancelled (nothing is written).
    virtual std::optional<ExportChoice> chooseExportFile(const ExportRequest& request) = 0;
};

// The patterns of the importable files, upper case with their dot, separated
// by ";": "*.BMP;*.DIB;*.JPG;...". Usable as the pattern part of a file-dialog
// filter. The text is static; the flags do not change it.
const char* IPGETIMPORTEXTENSIONS(int flags);

// Filter type of a file name by its extension (case-blind); 0 when no filter
// fits or name is null.
int IPTYPFROMNAME(const char* name, int, int);

// Reads the picture file `name` into a new DIB written to *place (0 on
// failure). The contents decide the format when they carry a known
// signature; otherwise `type` does (TGA has none). window may be null.
// Returns kOk or another FilterResult.
int IPIMPORT(mem::Handle* place, int, int, const char* name, int flags, int, int, int type,
             FilterWindow* window, const FilterSize* size);

// Starts reading the picture file `name` on a thread of its own, as
// IPIMPORT(place, 0, 0, name, flags, 0, 0, type, nullptr, nullptr) would, so
// that a program that knows early which file it opens first (the one named
// on its command line) decodes it while it builds its windows. The next
// IPIMPORT takes the result in place of reading the file again when it asks
// for the same name, flags and type and the file is still the one that was
// read (same device, inode, size and modification time); any other next
// IPIMPORT frees the result and reads as usual, and so does a failed reading.
// Nothing starts for flags with a progress display (without
// kImportNoProgress): the progress belongs to the import. A second call
// replaces the first. A result no import takes is freed by dropReadAhead or
// at exit.
void readAhead(const char* name, int flags, int type);

// Frees a result of readAhead that no import took, after the reading ends.
void dropReadAhead();

// Writes `dib` (which stays the caller's) into the file `name` in format
// `type`. With kExportAskUser or type 0 the window chooses the file name and
// format first, starting from `name` (which may be null or empty). The target
// is written to a temporary file in its folder that replaces it only when
// complete, so a failed save leaves the old file as it was.
int IPEXPORT(const char* name, int flags, int, int, int type, FilterWindow* window,
             const FilterSize* size, mem::Handle dib, int);

} // namespace bildax::pictfilter
