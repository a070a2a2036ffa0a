/*
 * Cuts the bytes of a drop at line feeds and turns each line that holds a usable file: URI into a
 * file name. The conversion of a line answers with an empty name when it rejects the URI, and the
 * splitter then leaves that line out. Whether such a file exists is not looked up here.
 */
#include "slideshow/uri_list.h"

#include "common/text_utils.h"

namespace bildax::slideshow {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // For " a b\r" the first kept index is 1 and the last 3, so the length is 3 - 1 + 1 = 3.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The name of a file: URI, or empty when it names no local file.
std::string localFile(std::string_view uri) {
    constexpr std::string_view kScheme = "file:";
    if (uri.size() < kScheme.size() || !equalsIgnoreCase(uri.substr(0, kScheme.size()), kScheme)) {
        return {};
    }
    std::string_view rest = uri.substr(kScheme.size());
    // Cut before decoding, so that "%23" can still put a "#" into the name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos) {
            return {};
        }
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !equalsIgnoreCase(host, "localhost")) {
            return {};
        }
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/')) {
        return {};
    }
    std::string name;
    name.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // "%41" gives 4 * 16 + 1 = 65, an "A"; a "%" without two hex digits behind it is kept as
        // it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 &&
            hexValue(rest[i + 2]) >= 0) {
            name.push_back(static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2])));
            i += 2;
        } else {
            name.push_back(rest[i]);
        }
    }
    if (name.find('\0') != std::string::npos) {
        return {};
    }
    return name;
}

} // namespace

std::vector<std::string> localFilesFromUriList(std::string_view bytes) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // After a final line feed start equals the size, which substr() still allows; it yields one
    // empty line and the loop ends.
    while (start <= bytes.size()) {
        const auto end = bytes.find('\n', start);
        const std::string_view line =
            trimmed(bytes.substr(start, end == std::string_view::npos ? bytes.npos : end - start));
        if (!line.empty() && line.front() != '#') {
            if (std::string name = localFile(line); !name.empty()) {
                names.push_back(std::move(name));
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return names;
}

} // namespace bildax::slideshow
