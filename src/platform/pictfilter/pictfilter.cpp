// The four entry points: the list of importable patterns, the type of a
// name, import and export.
#include "platform/pictfilter/pictfilter.h"

#include "common/atomic_file.h"
#include "platform/pictfilter/codec.h"
#include "platform/threads/helper_thread.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace bildax::pictfilter {
namespace {

// Moves pictures between files and DIBs, with one format table behind the file patterns, the
// dialog list and the type lookup by name. An import first asks the shared ReadAhead for a
// finished result, and otherwise reads the whole file and decodes it under a progress display.
// readAhead starts the same work on another thread, and the next import either takes that DIB or
// discards it. An export checks the DIB, settles name and type, perhaps through the window,
// encodes into memory and writes the file last.
struct FormatEntry {
    int type;
    const char* description;             // German, for the save dialog
    std::vector<std::string> extensions; // lower case; the first is the default
};

// Built on first use and not changed afterwards, so the pointers findFormat returns stay valid.
// The order of the rows is the order of the patterns and of the dialog list.
const std::vector<FormatEntry>& formatTable() {
    static const std::vector<FormatEntry> table = {
        {kTypeBmp, "Windows-Bitmap", {"bmp", "dib"}},
        {kTypeJpeg, "JPEG-Bild", {"jpg", "jpeg", "jpe"}},
        {kTypePng, "PNG-Bild", {"png"}},
        {kTypeTiff, "TIFF-Bild", {"tif", "tiff"}},
        {kTypeGif, "GIF-Bild, 256 Farben", {"gif"}},
        {kTypePcx, "Paintbrush-Bild", {"pcx"}},
        {kTypeTga, "Targa-Bild", {"tga"}},
        {kTypePbm, "Portable Bitmap, schwarz-weiß", {"pbm"}},
        {kTypePgm, "Portable Graymap, Graustufen", {"pgm"}},
        {kTypePpm, "Portable Pixmap, Farbe", {"ppm"}},
        {kTypePnm, "Portable Anymap", {"pnm"}},
    };
    return table;
}

// Null means that no such format exists; IPEXPORT uses this to reject a type before encoding.
const FormatEntry* findFormat(int type) {
    for (const FormatEntry& f : formatTable()) {
        if (f.type == type) {
            return &f;
        }
    }
    return nullptr;
}

// Changes ASCII letters only, independent of the locale; the bytes of UTF-8 umlauts pass through
// untouched.
std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The text after the last '.' of the last name component, or empty.
std::string extensionOf(const std::string& name) {
    const auto dot = name.find_last_of('.');
    // A '/' after the dot means the dot belongs to a directory: "a.b/c" has no extension.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) {
        return {};
    }
    return name.substr(dot + 1);
}

// Whole files are read into memory; no picture file is larger than the
// largest DIB plus its headers (text PNM pictures aside). JPEG files, which
// are the large ones, are read as they are decoded after a first piece.
constexpr std::size_t kMaxFileBytes = mem::kMaxBlock + (std::size_t{1} << 20);
constexpr std::size_t kFirstPiece = std::size_t{64} << 10;

// Which file a name led to, and its state: a file changed meanwhile differs.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    explicit FileIdentity(const struct stat& s)
        : device(s.st_dev), inode(s.st_ino), size(s.st_size), modified(s.st_mtim) {}
    FileIdentity() = default;
    // Device and inode reveal a file replaced under the same name; size and modification time
    // reveal one rewritten in place.
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// An open file and its bytes as far as they are read, with room for all of
// them (pages the reading does not reach are never touched).
struct FileBytes {
    int fd = -1;
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t room = 0;  // the file's size when it was opened
    std::size_t size = 0;  // read so far
    FileIdentity identity; // of the file as it was opened

    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

int openFile(const char* name, FileBytes& bytes) {
    bytes.fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (bytes.fd < 0) {
        return kCannotRead;
    }
    struct stat info {};
    // Only ordinary files: a device or pipe could deliver bytes without end.
    if (::fstat(bytes.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return kCannotRead;
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
        return kTooLarge;
    }
    bytes.identity = FileIdentity(info);
    bytes.room = static_cast<std::size_t>(info.st_size);
    // Not cleared first: every byte used is read.
    bytes.data.reset(new (std::nothrow) std::uint8_t[std::max<std::size_t>(bytes.room, 1)]);
    return bytes.data ? kOk : kTooLarge;
}

// Reads on until `upTo` bytes are there or the file ends (it may have
// shrunk meanwhile).
int readOn(FileBytes& bytes, std::size_t upTo) {
    while (bytes.size < upTo) {
        const ssize_t n = ::read(bytes.fd, bytes.data.get() + bytes.size, upTo - bytes.size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return kCannotRead;
        }
        if (n == 0) {
            break;
        }
        bytes.size += static_cast<std::size_t>(n);
    }
    return kOk;
}

// Ends the progress display however the import ends.
struct ProgressBracket {
    FilterWindow* window;
    ProgressBracket(FilterWindow* w, const char* name) : window(w) {
        if (window != nullptr) {
            window->importStarted(name);
        }
    }
    ~ProgressBracket() {
        if (window != nullptr) {
            window->importFinished();
        }
    }
    // A copy would report importFinished a second time.
    ProgressBracket(const ProgressBracket&) = delete;
    ProgressBracket& operator=(const ProgressBracket&) = delete;
};

// A whole import without a window: the file read and decoded into a DIB.
struct Outcome {
    int result = kBadArgument;
    // Whoever receives the outcome must pass this handle on or free it; Outcome has no destructor
    // that would.
    mem::Handle dib = 0;
    FileIdentity identity;
};

Outcome readPicture(const char* name, int flags, int type, detail::Progress* progress) {
    Outcome outcome;
    FileBytes bytes;
    outcome.result = openFile(name, bytes);
    if (outcome.result == kOk) {
        outcome.result = readOn(bytes, std::min(bytes.room, kFirstPiece));
    }
    if (outcome.result == kOk && bytes.size == 0) {
        outcome.result = kBadData;
    }
    if (outcome.result != kOk) {
        return outcome;
    }
    outcome.identity = bytes.identity;
    detail::DecodeOptions options;
    options.jpegTrueColour = (flags & kImportJpegTrueColour) != 0;
    options.progress = progress;
    try {
        // A JPEG file reads the rest of its bytes as it decodes; any other
        // is read whole first.
        const bool jpeg = detail::sniffType(bytes.data.get(), bytes.size) == kTypeJpeg;
        if (!jpeg && (outcome.result = readOn(bytes, bytes.room)) != kOk) {
            return outcome;
        }
        const detail::Decoded decoded =
            jpeg ? detail::decodeJpegFile(bytes.data.get(), bytes.size, bytes.fd,
                                          bytes.room - bytes.size, options)
                 : detail::decodePicture(type, bytes.data.get(), bytes.size, options);
        outcome.result = decoded.result;
        outcome.dib = decoded.result == kOk ? decoded.dib : 0;
    } catch (const std::bad_alloc&) {
        outcome.result = kTooLarge;
    }
    return outcome;
}

// The one reading ahead; its result waits here for the next import.
class ReadAhead {
public:
    // Waits for a reading still under way and frees its DIB.
    ~ReadAhead() { drop(); }

    void start(std::string name, int flags, int type) {
        drop();
        std::lock_guard guard(mutex_);
        name_ = std::move(name);
        flags_ = flags;
        type_ = type;
        std::packaged_task<Outcome()> read([name = name_, flags, type] {
            return readPicture(name.c_str(), flags, type, nullptr);
        });
        outcome_ = read.get_future();
        try {
            reader_ = threads::startHelper(std::move(read));
        } catch (...) {
            outcome_ = {}; // no thread to be had: the import reads as usual
        }
    }

    // The result for this import, taken out; 0 when there is none for it.
    mem::Handle take(const char* name, int flags, int type) {
        std::future<Outcome> pending;
        std::thread reader;
        bool same = false;
        {
            std::lock_guard guard(mutex_);
            if (!outcome_.valid()) {
                return 0;
            }
            pending = std::move(outcome_);
            reader = std::move(reader_);
            same = name_ == name && flags_ == flags && type_ == type;
        }
        reader.join();
        const Outcome outcome = pending.get();
        struct stat now {};
        if (same && outcome.result == kOk && ::stat(name, &now) == 0 &&
            FileIdentity(now) == outcome.identity) {
            return outcome.dib;
        }
        if (outcome.dib != 0) {
            mem::GlobalFree(outcome.dib);
        }
        return 0;
    }

    void drop() {
        std::future<Outcome> pending;
        std::thread reader;
        {
            std::lock_guard guard(mutex_);
            pending = std::move(outcome_);
            reader = std::move(reader_);
        }
        if (pending.valid()) {
            reader.join();
            const Outcome outcome = pending.get();
            if (outcome.dib != 0) {
                mem::GlobalFree(outcome.dib);
            }
        }
    }

private:
    std::mutex mutex_;
    std::string name_;
    int flags_ = 0;
    int type_ = 0;
    std::future<Outcome> outcome_;
    std::thread reader_; // joined when its outcome is taken
};

// Created on first use; its destructor at program end waits for a reading still running.
ReadAhead& readAheadState() {
    static ReadAhead state;
    return state;
}

} // namespace

void readAhead(const char* name, int flags, int type) {
    // A background reading shows no progress, so it is done only for imports that ask for none.
    // take compares the flags as well, so an import with progress never gets such a result.
    if (name == nullptr || *name == '\0' || (flags & kImportNoProgress) == 0) {
        return;
    }
    readAheadState().start(name, flags, type);
}

void dropReadAhead() { readAheadState().drop(); }

const std::vector<ExportFormat>& exportFormats() {
    static const std::vector<ExportFormat> formats = [] {
        std::vector<ExportFormat> list;
        for (const FormatEntry& f : formatTable()) {
            // Yields labels such as "JPEG-Bild (*.jpg *.jpeg *.jpe)".
            std::string label = std::string(f.description) + " (";
            for (std::size_t i = 0; i < f.extensions.size(); ++i) {
                label += (i > 0 ? " *." : "*.") + f.extensions[i];
            }
            list.push_back(ExportFormat{f.type, label + ")", f.extensions});
        }
        return list;
    }();
    return formats;
}

const char* IPGETIMPORTEXTENSIONS(int) {
    // Static because the caller gets a bare pointer into it. The text begins "*.BMP;*.DIB;*.JPG"
    // and follows the table.
    static const std::string patterns = [] {
        std::string text;
        for (const FormatEntry& f : formatTable()) {
            for (const std::string& e : f.extensions) {
                text += (text.empty() ? "*." : ";*.") + upper(e);
            }
        }
        return text;
    }();
    return patterns.c_str();
}

int IPTYPFROMNAME(const char* name, int, int) {
    if (name == nullptr) {
        return kTypeNone;
    }
    // Both sides are compared in upper case, so "scan.Tif" gives kTypeTiff. The file itself is not
    // opened.
    const std::string extension = upper(extensionOf(name));
    if (extension.empty()) {
        return kTypeNone;
    }
    for (const FormatEntry& f : formatTable()) {
        for (const std::string& e : f.extensions) {
            if (upper(e) == extension) {
                return f.type;
            }
        }
    }
    return kTypeNone;
}

int IPIMPORT(mem::Handle* place, int, int, const char* name, int flags, int, int, int type,
             FilterWindow* window, const FilterSize*) {
    if (place == nullptr) {
        return kBadArgument;
    }
    *place = 0;
    if (name == nullptr || *name == '\0') {
        return kBadArgument;
    }
    // A result read ahead is handed over at once, without any call to the window. Ownership of the
    // DIB passes to the caller through place.
    if (const mem::Handle ready = readAheadState().take(name, flags, type); ready != 0) {
        *place = ready;
        return kOk;
    }
    FilterWindow* progressWindow = (flags & kImportNoProgress) == 0 ? window : nullptr;
    // Declared before the first percentage so that importStarted precedes it; the destructor calls
    // importFinished on the error return too.
    ProgressBracket bracket(progressWindow, name);
    detail::Progress progress(progressWindow);
    progress.percent(0);

    const Outcome outcome =
        readPicture(name, flags, type, progressWindow != nullptr ? &progress : nullptr);
    if (outcome.result != kOk) {
        return outcome.result;
    }
    progress.percent(100);
    *place = outcome.dib;
    return kOk;
}

int IPEXPORT(const char* name, int flags, int, int, int type, FilterWindow* window,
             const FilterSize*, mem::Handle dib, int) {
    // Stays locked until the function returns, because the layout and the DibView below refer to
    // this memory.
    mem::Lock lock(dib);
    const auto layout = lock ? dib::parseDib(lock.data(), lock.size()) : std::nullopt;
    if (!layout) {
        return kBadArgument;
    }
    std::string target = name != nullptr ? name : "";
    // The window is asked on request, or when the caller gave no type.
    if ((flags & kExportAskUser) != 0 || type == kTypeNone) {
        if (window == nullptr) {
            return kNoWindow;
        }
        // The extension of the proposed name outweighs the type passed in: "bild.png" with
        // kTypeBmp suggests PNG. Bitmap is the last resort.
        int suggested = IPTYPFROMNAME(target.c_str(), 0, 0);
        if (suggested == kTypeNone) {
            suggested = findFormat(type) != nullptr ? type : kTypeBmp;
        }
        const std::optional<ExportChoice> choice =
            window->chooseExportFile(ExportRequest{target, suggested});
        if (!choice) {
            return kCancelled;
        }
        target = choice->fileName;
        // If the dialog leaves the type open, the chosen name decides; an unknown extension then
        // ends in kUnknownType below.
        type = choice->type != kTypeNone ? choice->type : IPTYPFROMNAME(target.c_str(), 0, 0);
        const FormatEntry* format = findFormat(type);
        // A name without an extension gets the format's default one, so "bild" saved as JPEG
        // becomes "bild.jpg". An extension already there stays, even if it belongs to another
        // format.
        if (format != nullptr && !target.empty() && target.back() != '/' &&
            extensionOf(target).empty()) {
            target += "." + format->extensions.front();
        }
    }
    // Tested after the dialog, which may have supplied the name that was missing.
    if (target.empty()) {
        return kBadArgument;
    }
    if (findFormat(type) == nullptr) {
        return kUnknownType;
    }
    std::vector<std::uint8_t> bytes;
    try {
        // The picture is encoded completely in memory first, so a failing codec returns before the
        // target file is touched.
        if (const int r = detail::encodePicture(type, detail::DibView(lock.data(), *layout), bytes);
            r != kOk) {
            return r;
        }
    } catch (const std::bad_alloc&) {
        return kConvertFailed;
    }
    return writeFileAtomically(
               target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
               ? kOk
               : kCannotWrite;
}

} // namespace bildax::pictfilter
