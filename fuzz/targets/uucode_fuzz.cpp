// The uudecoder on arbitrary text: the name it gives is a plain file name,
// and the bytes it gives stay within what the lines can hold (a line of two
// characters with its blanks cut may stand for 63 bytes).
#include "platform/uucode/uudecode.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t decoded = 0;
    bildax::uucode::decode(
        in,
        [](const std::string& name) {
            if (name.empty() || name == "." || name == ".." ||
                name.find_first_of("/\\:") != std::string::npos) {
                std::abort();
            }
            return true;
        },
        [&](const std::uint8_t*, std::size_t n) {
            decoded += n;
            return true;
        });
    if (decoded > 32 * size) {
        std::abort();
    }
    return 0;
}
