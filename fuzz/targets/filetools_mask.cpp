// Arbitrary bytes as a mask and a name (split at the first line end): the
// match ends, and a name without '*' or '?' always matches itself in any
// case of its letters a to z, and "*" matches every name.
#include "filetools/wildcard_mask.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\n');
    const std::string_view mask = bytes.substr(0, cut);
    const std::string_view name = cut == std::string_view::npos ? mask : bytes.substr(cut + 1);

    bildax::filetools::WildcardMask(mask).matches(name);
    check(bildax::filetools::WildcardMask("*").matches(name));
    if (name.find_first_of("*?") == std::string_view::npos) {
        check(bildax::filetools::WildcardMask(name).matches(name));
        check(bildax::filetools::WildcardMask(upper(name)).matches(name));
    }
    return 0;
}
