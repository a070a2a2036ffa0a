#include "filetools/file_search.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bildax::filetools {

namespace {

// Folders are read with getdents64 into one buffer of this size; one call
// takes a few hundred entries.
constexpr std::size_t kBufferBytes = 64 * 1024;
// Folders nearer to the start than this keep their descriptor while their
// subfolders are searched, which are then opened relative to it. Deeper
// folders are opened by their full name, so a very deep tree does not run
// out of descriptors.
constexpr int kHeldDepth = 64;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class Walker {
public:
    Walker(const WildcardMask& mask, const FoundFile& found)
        : mask_(mask), found_(found), buffer_(new std::uint64_t[kBufferBytes / 8]) {}

    // Searches the open folder `fd` (closed here), whose full name is
    // folder_. False when the callback ended the search.
    bool walk(int fd, int depth);

    std::string folder_;

private:
    // The entry's type as getdents64 gives it, asked of the file system when
    // it does not know; DT_UNKNOWN when the entry has gone.
    static unsigned char typeOf(int fd, const char* name, unsigned char type) {
        if (type != DT_UNKNOWN) {
            return type;
        }
        struct stat st {};
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            return DT_UNKNOWN;
        }
        return IFTODT(st.st_mode);
    }

    static bool leadsToFolder(int fd, const char* name) {
        struct stat st {};
        return ::fstatat(fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }

    const WildcardMask& mask_;
    const FoundFile& found_;
    std::unique_ptr<std::uint64_t[]> buffer_; // 8-byte aligned, as the entries are
};

bool Walker::walk(int fd, int depth) {
    std::vector<std::string> subfolders;
    bool goOn = true;
    auto* const bytes = reinterpret_cast<char*>(buffer_.get());
    while (goOn) {
        const ssize_t got = ::getdents64(fd, bytes, kBufferBytes);
        if (got <= 0) {
            break; // the end, or a folder that cannot be read further
        }
        for (ssize_t at = 0; at < got;) {
            char* const entry = bytes + at;
            unsigned short length;
            std::memcpy(&length, entry + offsetof(struct dirent64, d_reclen), sizeof length);
            at += length;
            const char* const name = entry + offsetof(struct dirent64, d_name);
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
                continue;
            }
            const unsigned char type = typeOf(
                fd, name, static_cast<unsigned char>(entry[offsetof(struct dirent64, d_type)]));
            if (type == DT_DIR) {
                if (name[0] != '.') { // hidden folders are not entered
                    subfolders.emplace_back(name);
                }
                continue;
            }
            if (type == DT_UNKNOWN) {
                continue;
            }
            const std::string_view view(name);
            if (!mask_.matches(view) || (type == DT_LNK && leadsToFolder(fd, name))) {
                continue;
            }
            if (!found_(folder_, view)) {
                goOn = false;
                break;
            }
        }
    }
    if (depth >= kHeldDepth) {
        ::close(fd);
        fd = -1;
    }
    const std::size_t length = folder_.size();
    for (std::size_t i = 0; goOn && i < subfolders.size(); ++i) {
        folder_ += subfolders[i];
        folder_ += '/';
        const int child = fd >= 0 ? ::openat(fd, subfolders[i].c_str(), kFolderFlags)
                                  : ::open(folder_.c_str(), kFolderFlags);
        if (child >= 0) {
            goOn = walk(child, depth + 1);
        }
        folder_.resize(length);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return goOn;
}

} // namespace

bool FindFilesInDir(const std::string& folder, const WildcardMask& mask, const FoundFile& found) {
    // The start folder may be a link; below it no link is followed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    Walker walker(mask, found);
    walker.folder_ = folder;
    return walker.walk(fd, 0);
}

void FindFiles(std::string folder, std::string mask, const FoundFile& found) {
    if (folder.empty()) {
        std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
        if (current == nullptr) {
            return;
        }
        folder = current.get();
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    if (mask.empty()) {
        mask = "*.*";
    }
    FindFilesInDir(folder, WildcardMask(mask), found);
}

} // namespace bildax::filetools
