#include "common/file_probes.h"

#include "common/path_names.h"
#include "common/text_utils.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bildax {

namespace {

// Opens a regular file for reading without waiting on pipes or devices;
// -1 when that is not possible.
int openRegular(const std::filesystem::path& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// More than a "begin" line with the longest path Linux takes can hold; the
// rest of a longer line is skipped, so a huge file without line ends is read
// in bounded memory.
constexpr std::size_t kLineKeep = 8192;

} // namespace

std::int64_t get_filesize(const std::filesystem::path& name) {
    const int fd = openRegular(name);
    if (fd < 0) {
        return 0;
    }
    struct stat st {};
    const std::int64_t size = ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
    ::close(fd);
    return size;
}

int test_for_jpg(const std::filesystem::path& name) {
    if (!occursIn(upperExtension(name.string()), " .JPG")) {
        return kNoJpegName;
    }
    const int fd = openRegular(name);
    if (fd < 0) {
        return kJpegWithoutSignature;
    }
    std::array<unsigned char, 4> head{};
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const bool signature = got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    return signature ? kJpegSignature : kJpegWithoutSignature;
}

std::string hole_uue_name(const std::filesystem::path& name) {
    std::string line; // the "begin" line, else the last line read
    const int fd = openRegular(name);
    std::FILE* in = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (fd >= 0 && in == nullptr) {
        ::close(fd);
    }
    if (in != nullptr) {
        std::string current;
        for (;;) {
            current.clear();
            int c = std::fgetc(in);
            if (c == EOF) {
                break; // no further line: the previous one was the last
            }
            for (; c != EOF && c != '\n'; c = std::fgetc(in)) {
                if (current.size() < kLineKeep) {
                    current.push_back(static_cast<char>(c));
                }
            }
            if (!current.empty() && current.back() == '\r') {
                current.pop_back();
            }
            line.swap(current);
            if (line.starts_with("begin") || c == EOF) {
                break;
            }
        }
        std::fclose(in);
    }
    return lastNameComponent(Token_tabs(line)[2]);
}

} // namespace bildax
