/*
 * Reads a file piece by piece until the end and hands over its bytes only if no read failed; an
 * empty file gives an empty string, not nullopt.
 */
#include "common/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bildax {

FileBytes readWholeFile(const std::filesystem::path& file) {
    FileBytes result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file or folder is no error: bytes stays nullopt and error false.
        result.error = errno != ENOENT && errno != ENOTDIR;
        return result;
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = true;
            break;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!result.error) {
        result.bytes = std::move(bytes);
    }
    return result;
}

} // namespace bildax
