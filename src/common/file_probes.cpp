/*
 * Answers questions about a file from its bytes or metadata: its size, whether a JPEG-named file
 * starts like a JPEG, and which name its uuencoded text carries. The probes get their descriptor
 * from openRegular, so a failed open turns into an ordinary result and not an error. For the
 * uuencoded name, hole_uue_name drives UueBeginScan one byte at a time: feed recognises line ends,
 * take collects the current line, and endLine publishes the name and resets the line state.
 */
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
    // O_NONBLOCK matters before the type is known: opening a pipe that has no writer would
    // otherwise wait here, ahead of the fstat check.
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

int test_for_jpg(const std::filesystem::path& name) { return test_for_jpg(name, name); }

int test_for_jpg(const std::filesystem::path& name, const std::filesystem::path& contents) {
    if (!occursIn(upperExtension(name.string()), " .JPG")) {
        return kNoJpegName;
    }
    const int fd = openRegular(contents);
    if (fd < 0) {
        return kJpegWithoutSignature;
    }
    std::array<unsigned char, 4> head{};
    std::size_t got = 0;
    // One read may deliver fewer bytes than asked for, so reading goes on until the array is full,
    // the file ends or an error occurs.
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

bool UueBeginScan::feed(int c) {
    if (done_) {
        return false;
    }
    if (c == EOF) {
        if (inLine_) {
            endLine(); // a last line without a line end
        }
        done_ = true;
        return false;
    }
    inLine_ = true;
    // A CR is held back until the next byte shows whether it belongs to the line end; of "a\r\r\n"
    // the first CR stays in the line and the second is dropped.
    if (pendingCr_) {
        pendingCr_ = false;
        if (c != '\n') {
            take('\r'); // a CR inside the line is part of it
        }
    }
    if (c == '\n') {
        endLine();
        return !done_;
    }
    if (c == '\r') {
        pendingCr_ = true;
    } else {
        take(static_cast<char>(c));
    }
    return true;
}

void UueBeginScan::take(char c) {
    if (head_.size() < 5) {
        head_.push_back(c);
    }
    if (c == ' ') {
        ++blanks_;
        return;
    }
    if (blanks_ != 2) {
        return; // outside the token at index 2
    }
    // A separator restarts the component and clears tooLong_, so an overlong folder does not spoil
    // a short file name after it.
    if (c == '/' || c == '\\' || c == ':') {
        component_.clear();
        tooLong_ = false;
    } else if (component_.size() < kNameKeep) {
        component_.push_back(c);
    } else {
        tooLong_ = true;
    }
}

void UueBeginScan::endLine() {
    // Only the first five bytes are compared, so a line starting with "beginning" also ends the
    // scan.
    found_ = head_ == "begin";
    name_ = tooLong_ ? std::string() : lastNameComponent(component_);
    done_ = found_;
    inLine_ = false;
    pendingCr_ = false;
    head_.clear();
    blanks_ = 0;
    component_.clear();
    tooLong_ = false;
}

std::string hole_uue_name(const std::filesystem::path& name) {
    const int fd = openRegular(name);
    // Once fdopen succeeds the stream owns fd and fclose closes it; if it fails, fd must still be
    // closed here.
    std::FILE* in = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (in == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        return {};
    }
    UueBeginScan scan;
    while (scan.feed(std::fgetc(in))) {
    }
    std::fclose(in);
    return scan.name();
}

} // namespace bildax
