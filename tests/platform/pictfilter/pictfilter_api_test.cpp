// The four entry points: the pattern list, types of names, import flags
// and progress, the export roads and their file handling.
#include "platform/pictfilter/codec.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace bildax;
using namespace bildax::pictfilter;
using namespace bildax::pictfilter::test;

namespace {

// Drives the picture filter through its entry points and checks result codes, pixels, window
// calls, files on disk and the number of live memory handles. Most tests export a generated
// picture into a temporary folder, import it again and compare. RecordingWindow stands in for the
// user interface: it notes progress and export questions and gives a prepared answer. The tests of
// reading ahead compare the handle count with one taken before the reading starts, so the order of
// those steps matters.
TEST(PictFilterNames, PatternListServesAsADialogFilter) {
    const std::string list = IPGETIMPORTEXTENSIONS(0x418);
    // The two flag words differ only in bit 0x400, which must not change the list.
    EXPECT_EQ(list, IPGETIMPORTEXTENSIONS(0x18));
    // The whole list must have the form "*.BMP;*.JPG": semicolons between the patterns, none at
    // the end, and only capital letters in an extension.
    EXPECT_TRUE(std::regex_match(list, std::regex(R"((\*\.[A-Z]+;)*\*\.[A-Z]+)"))) << list;
    EXPECT_LE(list.size(), 255u); // callers keep at most 255 characters
    // The open road searches the upper-cased extension, dot included.
    for (const char* ext : {".BMP", ".JPG", ".JPEG", ".PNG", ".TIF", ".GIF", ".PCX", ".TGA", ".PBM",
                            ".PGM", ".PPM"}) {
        EXPECT_NE(list.find(ext), std::string::npos) << ext;
    }
    for (const char* ext : {".UUE", ".BXY"}) {
        EXPECT_EQ(list.find(ext), std::string::npos) << ext;
    }
    // Every pattern has its filter type.
    const std::regex pattern(R"(\*(\.[A-Z]+))");
    // Group 1 is the extension with its dot, so "*.BMP" is looked up as "bild.BMP". The iterator
    // keeps a pointer to the regex, which is why the pattern is a named object that outlives the
    // loop.
    for (auto it = std::sregex_iterator(list.begin(), list.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        EXPECT_NE(IPTYPFROMNAME(("bild" + (*it)[1].str()).c_str(), 0, 0), kTypeNone) << (*it)[1];
    }
}

TEST(PictFilterNames, TypeFromNameIgnoresCaseAndFolders) {
    // Only what follows the last dot of the file name itself counts: the dot in "/a.b/bild"
    // belongs to a folder, "bild.jpg.txt" ends in an unknown extension, and "bild.jp" shows that
    // the beginning of a known one is not enough.
    const std::pair<const char*, int> cases[] = {
        {"/bilder/bild.jpg", kTypeJpeg},
        {"/bilder/BILD.JPG", kTypeJpeg},
        {"x.JpEg", kTypeJpeg},
        {"x.jpe", kTypeJpeg},
        {"a.bmp", kTypeBmp},
        {"a.DIB", kTypeBmp},
        {"a.png", kTypePng},
        {"a.tif", kTypeTiff},
        {"a.TIFF", kTypeTiff},
        {"a.gif", kTypeGif},
        {"a.pcx", kTypePcx},
        {"a.tga", kTypeTga},
        {"a.pbm", kTypePbm},
        {"a.pgm", kTypePgm},
        {"a.ppm", kTypePpm},
        {"a.pnm", kTypePnm},
        {"bild", kTypeNone},
        {"/a.b/bild", kTypeNone},
        {"bild.", kTypeNone},
        {"bild.jp", kTypeNone},
        {"bild.uue", kTypeNone},
        {"bild.jpg.txt", kTypeNone},
        {"", kTypeNone},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(IPTYPFROMNAME(name, 0, 0), type) << name;
    }
    EXPECT_EQ(IPTYPFROMNAME(nullptr, 0, 0), kTypeNone);
}

TEST(PictFilterNames, ExportFormatsCoverEveryTypeWithGermanLabels) {
    const auto& formats = exportFormats();
    // Fatal on a mismatch, because formats[7] below would otherwise reach past the end of a
    // shorter list.
    ASSERT_EQ(formats.size(), 11u);
    for (const ExportFormat& f : formats) {
        ASSERT_FALSE(f.extensions.empty());
        EXPECT_EQ(IPTYPFROMNAME(("x." + f.extensions.front()).c_str(), 0, 0), f.type) << f.label;
        // The search text has no closing bracket, since further extensions may follow: "(*.bmp" is
        // found in "(*.bmp *.dib)". The first extension must therefore also be the first one in
        // the label.
        EXPECT_NE(f.label.find("(*." + f.extensions.front()), std::string::npos) << f.label;
    }
    EXPECT_EQ(formats.front().label, "Windows-Bitmap (*.bmp *.dib)");
    EXPECT_EQ(formats[7].label, "Portable Bitmap, schwarz-weiß (*.pbm)");
}

// Records what the library asks of the window.
class RecordingWindow : public FilterWindow {
public:
    int started = 0;
    int finished = 0;
    std::string startedName;
    std::vector<int> percentages;
    std::vector<ExportRequest> requests;
    // Left empty it stands for a cancelled dialog; a test that expects a file to be written sets
    // it before calling IPEXPORT.
    std::optional<ExportChoice> answer;

    void importStarted(const std::string& name) override {
        ++started;
        startedName = name;
    }
    void importProgress(int percent) override { percentages.push_back(percent); }
    void importFinished() override { ++finished; }
    std::optional<ExportChoice> chooseExportFile(const ExportRequest& request) override {
        requests.push_back(request);
        return answer;
    }
};

TEST(PictFilterImport, ProgressIsShownOnlyWithoutFlag0x100) {
    TempDir dir;
    for (const char* name :
         {"a.bmp", "a.jpg", "a.png", "a.tif", "a.gif", "a.pcx", "a.tga", "a.ppm"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.file(name);
        ASSERT_EQ(
            exportFile(makePicture(40, 30, 8, Pattern::Smooth), file, IPTYPFROMNAME(name, 0, 0)),
            kOk);
        RecordingWindow shown;
        EXPECT_EQ(importFile(file, 0, &shown).result, kOk);
        EXPECT_EQ(shown.started, 1);
        EXPECT_EQ(shown.finished, 1);
        EXPECT_EQ(shown.startedName, file);
        // At least two reports are required before front() and back() are used, as both need a
        // vector that is not empty. The order check after them allows the same percentage twice
        // but no step backwards.
        ASSERT_GE(shown.percentages.size(), 2u);
        EXPECT_EQ(shown.percentages.front(), 0);
        EXPECT_EQ(shown.percentages.back(), 100);
        EXPECT_TRUE(std::is_sorted(shown.percentages.begin(), shown.percentages.end()));

        RecordingWindow hidden;
        EXPECT_EQ(importFile(file, kImportNoProgress, &hidden).result, kOk);
        // Both counters only ever grow from 0, so a sum of 0 means that neither call was made.
        EXPECT_EQ(hidden.started + hidden.finished, 0);
        EXPECT_TRUE(hidden.percentages.empty());
    }
}

TEST(PictFilterImport, ProgressEndsAlsoWhenTheImportFails) {
    TempDir dir;
    RecordingWindow window;
    // The file does not exist, yet start and finish must still come as a pair; otherwise a window
    // would keep its progress display after the error.
    EXPECT_EQ(importFile(dir.file("missing.png"), 0, &window).result, kCannotRead);
    EXPECT_EQ(window.started, 1);
    EXPECT_EQ(window.finished, 1);
}

TEST(PictFilterImport, Flag0x8000ChoosesTrueColourOverDitheredJpeg) {
    TempDir dir;
    const std::string file = dir.file("a.jpg");
    const Dib original = makePicture(96, 64, 24, Pattern::Smooth);
    ASSERT_EQ(exportFile(original, file, kTypeJpeg), kOk);

    // The same file is imported twice and only the true-colour flag differs, so the depths of 24
    // and 8 bits come from the flag and not from the file.
    const Imported trueColour = importFile(file, kImportNoProgress | kImportJpegTrueColour);
    ASSERT_EQ(trueColour.result, kOk);
    EXPECT_EQ(trueColour.dib.bits(), 24);

    const Imported dithered = importFile(file, kImportNoProgress);
    ASSERT_EQ(dithered.result, kOk);
    EXPECT_EQ(dithered.dib.bits(), 8);
    // Still the same picture, at 256 colours.
    EXPECT_GT(psnr(pixels(trueColour.dib), pixels(dithered.dib)), 30);

    // Grey JPEGs are 8-bit grey either way.
    const std::string grey = dir.file("g.jpg");
    ASSERT_EQ(exportFile(makePicture(40, 30, 8, Pattern::Grey), grey, kTypeJpeg), kOk);
    EXPECT_EQ(importFile(grey, kImportNoProgress).dib.bits(), 8);
    EXPECT_EQ(importFile(grey, kImportNoProgress | kImportJpegTrueColour).dib.bits(), 8);
}

TEST(PictFilterImport, ContentsDecideOverTheName) {
    TempDir dir;
    const Dib original = makePicture(9, 7, 8, Pattern::Indexed);
    const std::string png = dir.file("really-a-png.bmp");
    // The type passed here is PNG although the name ends in .bmp; the import must go by the PNG
    // signature in the data.
    ASSERT_EQ(exportFile(original, png, kTypePng), kOk);
    const Imported back = importFile(png);
    ASSERT_EQ(back.result, kOk);
    EXPECT_EQ(pixels(back.dib), pixels(original));

    // Without a signature the type decides (TGA has none).
    const std::string tga = dir.file("picture.tga");
    ASSERT_EQ(exportFile(original, tga, kTypeTga), kOk);
    EXPECT_EQ(importFile(tga).result, kOk);
    mem::Handle h = 0;
    // With neither a signature in the data nor a type from the caller there is nothing left to
    // decide by, and the handle stays 0.
    EXPECT_EQ(IPIMPORT(&h, 0, 0, tga.c_str(), 0x508, 0, 0, kTypeNone, nullptr, nullptr),
              kUnknownType);
    EXPECT_EQ(h, 0u);
}

// --- Reading ahead -------------------------------------------------------------

constexpr int kQuietFlags = kImportNoProgress | kImportJpegTrueColour; // importFile adds 0x408
// readAhead is called directly, without importFile, so it needs the full flag word that importFile
// will pass on. What was read ahead is used only if the flags agree, as the "other flags" case
// below shows.
constexpr int kQuiet = 0x408 | kQuietFlags;

// Waits until the reading ahead has built its DIB (it reads the file before
// that and has closed it then).
void awaitReadAhead(std::size_t liveBefore) {
    // Polls once per millisecond and gives up after 10000 rounds, about ten seconds, so a reading
    // that never arrives fails the test instead of hanging it. The caller must take liveBefore
    // before it calls readAhead, or the new handle may already be counted.
    for (int i = 0; i < 10000 && mem::GlobalLiveCount() == liveBefore; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_EQ(mem::GlobalLiveCount(), liveBefore + 1);
}

// Replaces the file's bytes in place and gives it back its modification
// time: the same file as far as its inode, size and time tell.
void overwriteKeepingItsTime(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    writeBytes(file, bytes);
    // The array holds the access time first and the modification time second, the order utimensat
    // expects, and keeps the full nanoseconds.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // Confirms the premise of the test: had the write made a new file, or had the bytes been of
    // another length, the import would have good reason to read anew.
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
}

struct ReadAheadFiles {
    // Members are initialised in the order of their declaration, so the folder must come before
    // the two paths made from it. It is also destroyed last.
    TempDir dir;
    std::string a = dir.file("a.bmp");
    std::string b = dir.file("b.bmp");
    // Both pictures share size and depth, which makes their files equally long whatever the
    // pattern: 21 pixels of 3 bytes are 63, padded to 64 per row, times 13 rows is 832 bytes of
    // pixels.
    Dib pictureA = makePicture(21, 13, 24, Pattern::Indexed);
    Dib pictureB = makePicture(21, 13, 24, Pattern::Smooth); // a file of the same size
    ReadAheadFiles() {
        // Constructors cannot use the ASSERT macros, which return from the function, so a failure
        // here is only recorded.
        EXPECT_EQ(exportFile(pictureA, a, kTypeBmp), kOk);
        EXPECT_EQ(exportFile(pictureB, b, kTypeBmp), kOk);
    }
};

TEST(PictFilterReadAhead, TheNextImportOfTheSameFileTakesWhatWasRead) {
    ReadAheadFiles f;
    // Taken after the fixture is built, so that its two pictures are already in the count and only
    // later handles make a difference.
    const std::size_t live = mem::GlobalLiveCount();
    readAhead(f.a.c_str(), kQuiet, kTypeBmp);
    // Without this wait the file could be overwritten before it is read, and B would be read ahead
    // in place of A.
    awaitReadAhead(live);
    // The file now holds B, but is the same file by every sign: A was read.
    overwriteKeepingItsTime(f.a, readBytes(f.b));
    const Imported taken = importFile(f.a, kQuietFlags);
    ASSERT_EQ(taken.result, kOk);
    EXPECT_EQ(pixels(taken.dib), pixels(f.pictureA));
    EXPECT_EQ(mem::GlobalLiveCount(), live + 1); // that one handle, now the caller's
    // Taken once: the import after it reads the file.
    EXPECT_EQ(pixels(importFile(f.a, kQuietFlags).dib), pixels(f.pictureB));
}

TEST(PictFilterReadAhead, AChangedFileOrAnotherImportReadsAnew) {
    ReadAheadFiles f;
    const std::size_t live = mem::GlobalLiveCount();
    const int flags = kQuietFlags;
    struct Case {
        const char* name;
        std::function<void()> meanwhile; // after the reading, before the import
        std::string imported;
        int flags;
        // Refers to a picture of the fixture and copies nothing, so the table must not outlive it.
        const Dib& expected;
    };
    // Each case breaks one condition for using what was read ahead: the file's identity, since the
    // rename puts another inode under the name, then the path, then the flags. In the last case
    // picture A is still expected, as the JPEG flag does not alter a 24-bit BMP.
    const Case cases[] = {
        {"file replaced",
         [&] {
             fs::copy_file(f.b, f.a + ".new");
             fs::rename(f.a + ".new", f.a);
         },
         f.a, flags, f.pictureB},
        {"another file", [] {}, f.b, flags, f.pictureB},
        {"other flags", [] {}, f.a, flags & ~kImportJpegTrueColour, f.pictureA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew in each round, because the first case leaves picture B under this name.
        ASSERT_EQ(exportFile(f.pictureA, f.a, kTypeBmp), kOk);
        readAhead(f.a.c_str(), kQuiet, kTypeBmp);
        awaitReadAhead(live);
        c.meanwhile();
        const Imported got = importFile(c.imported, c.flags);
        ASSERT_EQ(got.result, kOk);
        EXPECT_EQ(pixels(got.dib), pixels(c.expected));
        // The one extra handle is the picture in got. Had the unused reading been kept, the count
        // would be live + 2. As got is destroyed at the end of the round, the next one starts from
        // live again.
        EXPECT_EQ(mem::GlobalLiveCount(), live + 1); // what was read ahead is freed
    }
}

TEST(PictFilterReadAhead, WhatNoImportTakesIsFreed) {
    ReadAheadFiles f;
    const std::size_t live = mem::GlobalLiveCount();
    readAhead(f.a.c_str(), kQuiet, kTypeBmp);
    // Called without waiting first, so the reading may still be under way. The count is compared
    // right after it, so no handle may be left or turn up by then.
    dropReadAhead();
    EXPECT_EQ(mem::GlobalLiveCount(), live);
    // A second reading ahead replaces the first.
    readAhead(f.a.c_str(), kQuiet, kTypeBmp);
    readAhead(f.b.c_str(), kQuiet, kTypeBmp);
    EXPECT_EQ(pixels(importFile(f.b, kQuietFlags).dib), pixels(f.pictureB));
    // The imported picture was a temporary of the line before and is already freed, so even one
    // extra handle would be the first reading, left behind when the second replaced it.
    EXPECT_EQ(mem::GlobalLiveCount(), live);
    dropReadAhead(); // nothing left: no harm
}

TEST(PictFilterReadAhead, NothingIsReadAheadForAProgressDisplay) {
    ReadAheadFiles f;
    const std::size_t live = mem::GlobalLiveCount();
    // With a progress display nothing is read ahead: the import shows it.
    readAhead(f.a.c_str(), 0x408, kTypeBmp);
    RecordingWindow window;
    EXPECT_EQ(importFile(f.a, 0, &window).result, kOk);
    EXPECT_EQ(window.started, 1);
    EXPECT_EQ(window.percentages.back(), 100);
    // A file that could not be read ahead fails on the import's own reading.
    const std::string missing = f.dir.file("missing.bmp");
    readAhead(missing.c_str(), kQuiet, kTypeBmp);
    EXPECT_EQ(importFile(missing, kQuietFlags).result, kCannotRead);
    EXPECT_EQ(mem::GlobalLiveCount(), live);
}

TEST(PictFilterImport, FailuresReturnNoHandle) {
    TempDir dir;
    writeBytes(dir.file("empty.png"), {});
    writeBytes(dir.file("text.png"), {'h', 'e', 'l', 'l', 'o'});
    const FilterSize size;
    // The codes separate two kinds of failure: kCannotRead where no ordinary file can be read,
    // kBadData where a file is read but holds no picture. /dev/zero supplies bytes without end, so
    // it has to be refused rather than read to its end.
    const std::pair<std::string, int> cases[] = {
        {dir.file("missing.png"), kCannotRead},
        {dir.path().string(), kCannotRead}, // a folder
        {"/dev/zero", kCannotRead},         // no ordinary file
        {dir.file("empty.png"), kBadData},
        {dir.file("text.png"), kBadData},
    };
    for (const auto& [file, result] : cases) {
        // Starts with a value other than 0, so that the check below proves the call cleared it and
        // did not merely leave it alone.
        mem::Handle h = 12345;
        EXPECT_EQ(IPIMPORT(&h, 0, 0, file.c_str(), 0x508, 0, 0, kTypePng, nullptr, &size), result)
            << file;
        EXPECT_EQ(h, 0u);
    }
    EXPECT_EQ(IPIMPORT(nullptr, 0, 0, "x.png", 0x508, 0, 0, kTypePng, nullptr, &size),
              kBadArgument);
    mem::Handle h = 0;
    EXPECT_EQ(IPIMPORT(&h, 0, 0, nullptr, 0x508, 0, 0, kTypePng, nullptr, &size), kBadArgument);
}

TEST(PictFilterExport, SaveWritesTheNamedFileInItsType) {
    TempDir dir;
    const Dib picture = makePicture(12, 10, 24, Pattern::Indexed);
    const std::string file = dir.file("bild.png");
    const FilterSize size;
    RecordingWindow window;
    // Name and type are both given and the flags are 0x1B, so the file is written without a
    // question to the window.
    EXPECT_EQ(IPEXPORT(file.c_str(), 0x1B, 0, 0, kTypePng, &window, &size, picture.get(), 0), kOk);
    EXPECT_TRUE(window.requests.empty());
    const std::vector<std::uint8_t> bytes = readBytes(file);
    ASSERT_GE(bytes.size(), 8u);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so index 1 holds the P.
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(pixels(importFile(file).dib), pixels(picture));
    EXPECT_EQ(dir.entries(), std::set<std::string>{"bild.png"}); // no temporary file left
    // The DIB stays the caller's.
    EXPECT_TRUE(mem::GlobalIsValid(picture.get()));
}

TEST(PictFilterExport, SaveAsLetsTheWindowChooseNameAndFormat) {
    TempDir dir;
    const Dib picture = makePicture(12, 10, 8, Pattern::Indexed);
    const FilterSize size;
    const std::string current = dir.file("alt.jpg");

    struct Case {
        const char* what;
        const char* name; // passed to IPEXPORT
        int flags;
        int type;
        // The window's answer: a name relative to the folder and a type. Plain
        // members only: GCC 12 at -O3 warns falsely about std::string members
        // of such a table being used uninitialised.
        const char* chosenName;
        int chosenType;
        const char* written; // file expected, relative to the folder
        int suggestedType;
    };
    // The flags 0x1F ask in every case here; 0x1B asks only because the type is kTypeNone. The
    // suggested type follows the current name, JPEG for alt.jpg, and is BMP without one. A chosen
    // name without an extension gets that of the chosen type, "neu" with TGA becoming "neu.tga";
    // with no type chosen, the extension decides.
    const Case cases[] = {
        {"save as with the current name", current.c_str(), 0x1F, kTypeNone, "neu.gif", kTypeGif,
         "neu.gif", kTypeJpeg},
        {"save as without a name", "", 0x1F, kTypeNone, "neu.pcx", kTypePcx, "neu.pcx", kTypeBmp},
        {"save without a name", nullptr, 0x1F, kTypeNone, "neu", kTypeTga, "neu.tga", kTypeBmp},
        {"format from the chosen name", "", 0x1F, kTypeNone, "neu.tif", kTypeNone, "neu.tif",
         kTypeBmp},
        {"type 0 alone asks too", current.c_str(), 0x1B, kTypeNone, "neu.bmp", kTypeBmp, "neu.bmp",
         kTypeJpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWindow window;
        window.answer = ExportChoice{dir.file(c.chosenName), c.chosenType};
        EXPECT_EQ(IPEXPORT(c.name, c.flags, 0, 0, c.type, &window, &size, picture.get(), 0), kOk);
        ASSERT_EQ(window.requests.size(), 1u);
        // A null name reaches the window as an empty string.
        EXPECT_EQ(window.requests[0].suggestedName, c.name != nullptr ? c.name : "");
        EXPECT_EQ(window.requests[0].suggestedType, c.suggestedType);
        const std::string written = dir.file(c.written);
        const Imported back = importFile(written);
        ASSERT_EQ(back.result, kOk) << written;
        EXPECT_EQ(pixels(back.dib), pixels(picture));
        const int type = IPTYPFROMNAME(written.c_str(), 0, 0);
        const std::vector<std::uint8_t> bytes = readBytes(written);
        // Left out for these two types: TGA has no signature to recognise, and for PCX nothing is
        // asserted here.
        if (type != kTypePcx && type != kTypeTga) {
            EXPECT_EQ(detail::sniffType(bytes.data(), bytes.size()), type);
        }
    }
    // The current name was only ever a suggestion; no case may have written to it.
    EXPECT_FALSE(std::filesystem::exists(current));
}

TEST(PictFilterExport, CancelledOrImpossibleSaveWritesNothing) {
    TempDir dir;
    const Dib picture = makePicture(12, 10, 24, Pattern::Indexed);
    const FilterSize size;
    RecordingWindow cancel; // answers nothing
    EXPECT_EQ(IPEXPORT("", 0x1F, 0, 0, 0, &cancel, &size, picture.get(), 0), kCancelled);
    // The flags call for a question, but there is no window to put it to, which has a result code
    // of its own.
    EXPECT_EQ(IPEXPORT(dir.file("a.bmp").c_str(), 0x1F, 0, 0, 0, nullptr, &size, picture.get(), 0),
              kNoWindow);
    EXPECT_EQ(IPEXPORT(dir.file("a.xyz").c_str(), 0x1B, 0, 0, 99, nullptr, &size, picture.get(), 0),
              kUnknownType);
    RecordingWindow unknown;
    unknown.answer = ExportChoice{dir.file("a.xyz"), kTypeNone};
    // The window does answer, but with neither a type nor a known extension, so no format can be
    // found.
    EXPECT_EQ(IPEXPORT("", 0x1F, 0, 0, 0, &unknown, &size, picture.get(), 0), kUnknownType);
    // No DIB: no question either.
    RecordingWindow never;
    EXPECT_EQ(IPEXPORT(dir.file("a.bmp").c_str(), 0x1F, 0, 0, 0, &never, &size, 0, 0),
              kBadArgument);
    EXPECT_TRUE(never.requests.empty());
    // A valid handle whose memory holds no DIB must be refused just like handle 0. It stays the
    // test's own and is freed here.
    const mem::Handle notADib = mem::GlobalAlloc(100);
    EXPECT_EQ(IPEXPORT(dir.file("a.bmp").c_str(), 0x1B, 0, 0, kTypeBmp, nullptr, &size, notADib, 0),
              kBadArgument);
    mem::GlobalFree(notADib);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(PictFilterExport, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    const Dib picture = makePicture(12, 10, 24, Pattern::Indexed);
    // The target cannot be replaced: it is a folder.
    std::filesystem::create_directory(dir.path() / "x.bmp");
    writeBytes(dir.file("x.bmp/inside"), {1, 2, 3});
    // A file cannot be renamed over a folder, so the save fails at its last step; the listing
    // below shows that no temporary file stays behind.
    EXPECT_EQ(exportFile(picture, dir.file("x.bmp"), kTypeBmp), kCannotWrite);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"x.bmp"});
    EXPECT_EQ(readBytes(dir.file("x.bmp/inside")), (std::vector<std::uint8_t>{1, 2, 3}));
    // A missing folder.
    EXPECT_EQ(exportFile(picture, dir.file("none/x.bmp"), kTypeBmp), kCannotWrite);
}

TEST(PictFilterExport, ReplacingKeepsThePermissionsOfTheOldFile) {
    TempDir dir;
    const std::string file = dir.file("x.bmp");
    writeBytes(file, {1, 2, 3});
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so kept
    // permissions can be told from default ones.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    EXPECT_EQ(exportFile(makePicture(3, 3, 8, Pattern::Indexed), file, kTypeBmp), kOk);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mode also contains the file type, which the mask 0777 removes.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_GT(info.st_size, 3);
}

} // namespace
