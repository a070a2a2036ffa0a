// Arbitrary bytes as a dropped text/uri-list: every name found is a full
// local name without a NUL byte.
#include "slideshow/uri_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : bildax::slideshow::localFilesFromUriList(bytes)) {
        if (name.empty() || name.front() != '/' || name.find('\0') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
