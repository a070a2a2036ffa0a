/*
 * Strips folders and drives at the rightmost separator: "c:\a/b.gif" gives "b.gif", "dir/" an
 * empty text.
 */
#include "common/path_names.h"

namespace bildax {

std::string lastNameComponent(std::string_view name) {
    const auto cut = name.find_last_of("/\\:");
    std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
    if (last == "." || last == "..") {
        return {};
    }
    return std::string(last);
}

} // namespace bildax
