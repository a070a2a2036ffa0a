// A file descriptor that closes itself, and the few whole-buffer reads and
// writes the cipher, the checksum and the container reader need. Errors are
// reported as std::filesystem::filesystem_error with the file's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace bildax {

class PosixFile {
public:
    PosixFile() = default;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    ~PosixFile();

    // Opens an existing file for reading.
    static PosixFile openRead(const std::filesystem::path& name);
    // Creates the file, or empties it when present, and opens it for writing.
    static PosixFile createTruncate(const std::filesystem::path& name, unsigned mode = 0666);
    // Creates a file that must not exist yet (also not as a symbolic link,
    // which is never followed) and opens it for reading and writing.
    static PosixFile createExclusive(const std::filesystem::path& name, unsigned mode);

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::filesystem::path& name() const { return name_; }
    // A name through which this open file can be opened again while it stays
    // open, whatever its own name stands for meanwhile: /proc/self/fd/<fd>.
    std::filesystem::path descriptorPath() const;

    // Reads until `size` bytes are in or the file ends; returns the count.
    // A read error is thrown.
    std::size_t readFully(void* buffer, std::size_t size);
    // As readFully, but a read error ends the data: the count so far is
    // returned and `error` tells what happened.
    std::size_t readFully(void* buffer, std::size_t size, std::error_code& error) noexcept;
    // Writes all `size` bytes; a failed or incomplete write is thrown.
    void writeAll(const void* buffer, std::size_t size);
    // Moves to an absolute position.
    void seek(std::uint64_t offset);
    // Cuts or lengthens the file to `size` bytes.
    void truncate(std::uint64_t size);
    // The file's size in bytes.
    std::uint64_t size() const;
    // Closes the file; an error of the close (data that did not reach the
    // disk) is thrown. The destructor closes quietly.
    void close();

private:
    PosixFile(int fd, std::filesystem::path name) : fd_(fd), name_(std::move(name)) {}
    [[noreturn]] void fail(const char* what, int error) const;

    int fd_ = -1;
    std::filesystem::path name_;
};

} // namespace bildax
