#include "platform/uucode/uudecode.h"

#include "common/atomic_file.h"
#include "common/file_probes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bildax::uucode {
namespace {

void stripLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
}

bool isBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string::npos; }

bool isEnd(std::string_view line) {
    const auto last = line.find_last_not_of(' ');
    return last != std::string_view::npos && line.substr(0, last + 1) == "end";
}

// One uuencoded character's six bits; -1 for a character outside the code.
int sixBits(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 96 ? (u - 32) & 63 : -1;
}

// Decodes one data line; false for damaged data. A line shorter than its
// count says is read as if the blanks at its end had been stripped.
bool decodeLine(std::string_view line, std::vector<std::uint8_t>& out) {
    out.clear();
    const int count = sixBits(line[0]);
    if (count < 0) {
        return false;
    }
    auto at = [&](std::size_t i) { return i < line.size() ? sixBits(line[i]) : 0; };
    for (int done = 0, i = 1; done < count; i += 4) {
        const int a = at(static_cast<std::size_t>(i)), b = at(static_cast<std::size_t>(i) + 1),
                  c = at(static_cast<std::size_t>(i) + 2), d = at(static_cast<std::size_t>(i) + 3);
        if (a < 0 || b < 0 || c < 0 || d < 0) {
            return false;
        }
        const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(a << 2 | b >> 4),
                                       static_cast<std::uint8_t>((b & 15) << 4 | c >> 2),
                                       static_cast<std::uint8_t>((c & 3) << 6 | d)};
        for (int k = 0; k < 3 && done < count; ++k, ++done) {
            out.push_back(bytes[k]);
        }
    }
    return true;
}

} // namespace

int decode(std::istream& in, const std::function<bool(const std::string& name)>& onBegin,
           const std::function<bool(const std::uint8_t* data, std::size_t size)>& onData) {
    // The name as the viewer reads it for its question (hole_uue_name).
    UueBeginScan scan;
    while (scan.feed(in.get())) {
    }
    if (!scan.found()) {
        return kNoBeginLine;
    }
    const std::string& name = scan.name();
    if (name.empty()) {
        return kBadName;
    }
    if (!onBegin(name)) {
        return kCannotWrite;
    }
    std::string line;
    std::vector<std::uint8_t> bytes;
    bool dataEnded = false; // the line of length 0 was read
    while (std::getline(in, line)) {
        stripLineEnd(line);
        if (isEnd(line)) {
            return kDecoded;
        }
        if (dataEnded || line.empty()) {
            // After the data only blank lines may come before "end".
            if (!isBlank(line)) {
                return kBadData;
            }
            dataEnded = true;
            continue;
        }
        if (!decodeLine(line, bytes)) {
            return kBadData;
        }
        if (bytes.empty()) {
            dataEnded = true;
        } else if (!onData(bytes.data(), bytes.size())) {
            return kCannotWrite;
        }
    }
    return kBadData; // no "end": the file was cut short
}

namespace {

// A file that stands under the decoded name when nothing may be replaced,
// compared piece by piece with the decoded bytes.
class ExistingFile {
public:
    ExistingFile() = default;
    ExistingFile(const ExistingFile&) = delete;
    ExistingFile& operator=(const ExistingFile&) = delete;
    ~ExistingFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // False when nothing stands under the name. Anything else counts: a
    // file, a folder, a link (followed for the comparison), a name that
    // cannot be examined.
    bool find(const std::string& name) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT) {
            return false;
        }
        // Without O_NONBLOCK a pipe under the name would stall the open.
        fd_ = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        same_ = fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
        return true;
    }

    void compare(const std::uint8_t* data, std::size_t size) {
        if (!same_) {
            return;
        }
        piece_.resize(size);
        same_ = readFully(piece_.data(), size) == size &&
                std::equal(piece_.begin(), piece_.end(), data);
    }

    // True when the file held the decoded bytes and nothing after them.
    bool sameToTheEnd() {
        std::uint8_t more = 0;
        return same_ && readFully(&more, 1) == 0;
    }

private:
    std::size_t readFully(std::uint8_t* into, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd_, into + done, size - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    int fd_ = -1;
    bool same_ = false;
    std::vector<std::uint8_t> piece_;
};

int decodeInto(const std::string& uuePath, bool replace) {
    std::ifstream in(uuePath, std::ios::binary);
    if (!in) {
        return kCannotRead;
    }
    const auto slash = uuePath.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : uuePath.substr(0, slash + 1);
    std::unique_ptr<AtomicFile> out;
    std::unique_ptr<ExistingFile> existing;
    const int result = decode(
        in,
        [&](const std::string& name) {
            const std::string target = folder + name;
            if (!replace) {
                existing = std::make_unique<ExistingFile>();
                if (existing->find(target)) {
                    return true;
                }
                existing.reset();
            }
            out = std::make_unique<AtomicFile>(target);
            return out->isOpen();
        },
        [&](const std::uint8_t* data, std::size_t size) {
            if (existing) {
                existing->compare(data, size);
                return true;
            }
            return out->write(data, size);
        });
    if (result != kDecoded) {
        return result; // the temporary file goes with `out`
    }
    if (existing) {
        return existing->sameToTheEnd() ? kSameContent : kTargetExists;
    }
    if (replace) {
        return out->commit() ? kDecoded : kCannotWrite;
    }
    // Something may have appeared under the name while decoding.
    if (out->commitNew()) {
        return kDecoded;
    }
    return out->targetExisted() ? kTargetExists : kCannotWrite;
}

} // namespace

int decodeFile(const std::string& uuePath) { return decodeInto(uuePath, true); }

int decodeFileNoReplace(const std::string& uuePath) { return decodeInto(uuePath, false); }

} // namespace bildax::uucode
