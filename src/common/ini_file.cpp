// (implementation to follow)
#include "common/ini_file.h"

namespace bildax {

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {}

} // namespace bildax
