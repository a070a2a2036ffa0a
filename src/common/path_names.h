// Helpers for file names that come from outside (stored in files, typed).
#pragma once

#include <string>
#include <string_view>

namespace bildax {

// The last component of a name that may hold folders or a drive in either
// convention: the text after the last '/', '\\' or ':'. "." and ".." give an
// empty text, so a name from outside can never lead out of a folder.
std::string lastNameComponent(std::string_view name);

} // namespace bildax
