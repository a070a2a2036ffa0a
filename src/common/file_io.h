// Reading a whole file, and replacing a file so that readers and a crash see
// either the old or the new contents, never a part of them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bildax {

struct FileBytes {
    std::optional<std::string> bytes; // nullopt: missing, or not readable
    bool error = false;               // the file exists but could not be read
};

FileBytes readWholeFile(const std::filesystem::path& file);

// Writes a complete new file beside the old one (same folder), flushes it to
// the disk and renames it over the old one; an existing file keeps its
// permission bits. False, with the old file untouched and no temporary file
// left, when any step fails (missing folder, no room, no permission).
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace bildax
