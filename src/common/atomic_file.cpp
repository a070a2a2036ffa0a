/*
 * Collects written bytes in a buffer, passes them to a temporary file and gives that file its
 * final name at the end. The constructor opens the file, write() may be called any number of
 * times, and both commits run through finish(), after which the object takes no more data. The
 * first failed write sets failed_, which refuses everything later, so a gap in the data can never
 * be committed. discard() cleans up on each failure path and in the destructor.
 */
#include "common/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace bildax {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

std::string folderOf(const std::string& name) {
    const auto slash = name.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : name.substr(0, slash);
}

std::string lastPart(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
    // Without a file name there is nothing to create; fd_ stays -1, and write and commit then
    // return false.
    if (target_.empty() || target_.back() == '/') {
        return;
    }
    std::random_device seed;
    std::mt19937_64 random(seed());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Beside the target, hidden, its name shortened to leave room for the
    // suffix within the longest name a folder takes.
    const std::string stem = folderOf(target_) + "/." + lastPart(target_).substr(0, 200) + ".";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 8; ++i) {
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        name += ".tmp";
        // 0666 before the umask, as for any new file.
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes the open fail on a name already taken, and only then is another random name
        // tried. Other errors, such as a missing folder, would recur with any name.
        if (fd_ >= 0) {
            temporary_ = std::move(name);
        } else if (errno != EEXIST) {
            return;
        }
    }
    buffer_.reserve(kBufferBytes);
}

AtomicFile::~AtomicFile() { discard(); }

// Safe to repeat, since the -1 and the empty name mark what is already done.
void AtomicFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool AtomicFile::writeAll(const unsigned char* p, std::size_t left) {
    while (left > 0 && !failed_) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 counts as a failure too, else the loop could spin without progress.
        if (n <= 0) {
            failed_ = true;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return !failed_;
}

bool AtomicFile::flush() {
    const bool ok = writeAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
}

bool AtomicFile::write(const void* data, std::size_t size) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    // With 60000 bytes waiting, another 10000 would pass the 65536 limit, so the waiting ones go
    // out first.
    if (buffer_.size() + size > kBufferBytes && !flush()) {
        return false;
    }
    // The buffer is empty here: had it held anything, the sum would have passed the limit and been
    // flushed. Writing directly therefore keeps the byte order.
    if (size >= kBufferBytes) {
        return writeAll(p, size);
    }
    buffer_.insert(buffer_.end(), p, p + size);
    return true;
}

bool AtomicFile::commit() { return finish(true); }

bool AtomicFile::commitNew() { return finish(false); }

namespace {

// Gives `from` the name `to` unless something stands there already (errno
// EEXIST then). Where the file system cannot rename that way, a second link
// does the same.
bool renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only these two errors mean that this kind of rename is not supported; any other, EEXIST
    // included, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(from, to) != 0) {
        return false;
    }
    ::unlink(from);
    return true;
}

} // namespace

// The data is synced before the rename; otherwise a crash could leave the target's name on a file
// whose contents never reached the disk.
bool AtomicFile::finish(bool replace) {
    if (fd_ < 0 || failed_ || !flush()) {
        discard();
        return false;
    }
    struct stat old {};
    if (replace && ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd_, old.st_mode & 07777);
    }
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    const bool renamed = synced && closed &&
                         (replace ? ::rename(temporary_.c_str(), target_.c_str()) == 0
                                  : renameNoReplace(temporary_.c_str(), target_.c_str()));
    if (!renamed) {
        // errno must be read before discard(), whose system calls may change it.
        targetExisted_ = !replace && synced && closed && errno == EEXIST;
        discard();
        return false;
    }
    // The temporary name no longer exists, so the destructor must not try to remove it.
    temporary_.clear();
    // Make the rename itself durable.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is ignored because the target already has its new contents.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    AtomicFile out(file.string());
    return out.isOpen() && out.write(bytes.data(), bytes.size()) && out.commit();
}

} // namespace bildax
