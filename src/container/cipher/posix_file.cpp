#include "container/cipher/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bildax {

// The source is left with -1, so its destructor closes nothing.
PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
    // Without this test, assigning an object to itself would close its own descriptor.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

PosixFile::~PosixFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void PosixFile::fail(const char* what, int error) const {
    throw std::filesystem::filesystem_error(what, name_,
                                            std::error_code(error, std::generic_category()));
}

namespace {

// O_CLOEXEC keeps the descriptor out of programs started later. The system uses mode only when it
// creates the file, and the process's umask still takes bits away.
int openFd(const std::filesystem::path& name, int flags, unsigned mode) {
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

PosixFile PosixFile::openRead(const std::filesystem::path& name) {
    PosixFile file(openFd(name, O_RDONLY, 0), name);
    // The object is built before the test so that fail can report the name.
    if (!file.isOpen()) {
        file.fail("cannot open for reading", errno);
    }
    return file;
}

PosixFile PosixFile::createTruncate(const std::filesystem::path& name, unsigned mode) {
    // An existing file loses its contents at once but keeps its permissions.
    PosixFile file(openFd(name, O_WRONLY | O_CREAT | O_TRUNC, mode), name);
    if (!file.isOpen()) {
        file.fail("cannot create", errno);
    }
    return file;
}

PosixFile PosixFile::createExclusive(const std::filesystem::path& name, unsigned mode) {
    // O_EXCL makes the call fail when the name already exists, even as a symbolic link. O_RDWR
    // allows reading back what was written.
    PosixFile file(openFd(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode), name);
    if (!file.isOpen()) {
        file.fail("cannot create", errno);
    }
    return file;
}

std::size_t PosixFile::readFully(void* buffer, std::size_t size, std::error_code& error) noexcept {
    error.clear();
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    // One read may deliver less than asked: 4096 bytes can come as 1000 and 3096. On an error the
    // count of bytes already stored is still returned.
    while (done < size) {
        const ssize_t n = ::read(fd_, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::error_code(errno, std::generic_category());
            break;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t PosixFile::readFully(void* buffer, std::size_t size) {
    std::error_code error;
    const std::size_t done = readFully(buffer, size, error);
    if (error) {
        fail("read failed", error.value());
    }
    return done;
}

void PosixFile::writeAll(const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write failed", errno);
        }
        // No progress without an error would repeat forever, so it is reported as a full device.
        if (n == 0) {
            fail("write failed", ENOSPC);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Reads and writes share this one position.
void PosixFile::seek(std::uint64_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        fail("seek failed", errno);
    }
}

void PosixFile::truncate(std::uint64_t size) {
    int result;
    do {
        // The position does not move; a size beyond the end extends the file with zero bytes.
        result = ::ftruncate(fd_, static_cast<off_t>(size));
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        fail("truncate failed", errno);
    }
}

std::uint64_t PosixFile::size() const {
    struct stat info {};
    // Asks the descriptor, not the name, so the answer holds even if the file has been renamed.
    if (::fstat(fd_, &info) < 0) {
        fail("stat failed", errno);
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::filesystem::path PosixFile::descriptorPath() const {
    return std::filesystem::path("/proc/self/fd") / std::to_string(fd_);
}

void PosixFile::close() {
    if (fd_ < 0) {
        return;
    }
    // Given up before the call, so that neither the destructor nor a second close can hit a number
    // the system has since reused.
    const int fd = std::exchange(fd_, -1);
    // Linux releases the descriptor even when close reports an error, so
    // close is never retried.
    if (::close(fd) < 0 && errno != EINTR) {
        fail("close failed", errno);
    }
}

} // namespace bildax
