// Writing a file so that it appears whole or not at all: the bytes go to a
// new temporary file in the target's folder, which replaces the target only
// when everything was written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bildax {

class AtomicFile {
public:
    // Creates the temporary file beside `target`; isOpen() tells whether it could.
    explicit AtomicFile(std::string target);
    // Removes the temporary file unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool write(const void* data, std::size_t size);
    // Writes out, syncs and renames the temporary file over the target, which
    // keeps the permissions of the file it replaces. False: the target is as
    // it was.
    bool commit();
    // As commit(), but never replaces: false, with nothing changed, when
    // anything stands under the target's name by then (targetExisted() then
    // tells so).
    bool commitNew();
    bool targetExisted() const { return targetExisted_; }

private:
    bool writeAll(const unsigned char* data, std::size_t size);
    bool flush();
    void discard();
    bool finish(bool replace);

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool targetExisted_ = false;
    std::vector<unsigned char> buffer_;
};

// The whole of `bytes` as `file`, flushed to the disk; an existing file keeps
// its permission bits. False, with the old file untouched and no temporary
// file left, when any step fails (missing folder, no room, no permission).
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace bildax
