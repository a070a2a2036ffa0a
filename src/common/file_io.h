// Reading a whole file. Writing one goes through common/atomic_file.h.
#pragma once

#include "common/atomic_file.h"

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

} // namespace bildax
