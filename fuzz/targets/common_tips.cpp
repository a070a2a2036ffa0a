// Arbitrary bytes as a tips file: every tip is UTF-8 without a line end and
// holds at most 255 characters, and the tips with their line ends never hold
// more characters than the file has bytes.
#include "common/ansi_text.h"
#include "common/tips_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t total = 0;
    for (const std::string& tip : bildax::splitTips(text)) {
        std::size_t characters = 0;
        for (const char c : tip) {
            if (c == '\r' || c == '\n') {
                std::abort();
            }
            characters += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
        }
        if (characters > bildax::kMaxTipLength) {
            std::abort();
        }
        if (!bildax::isValidUtf8(tip)) {
            std::abort();
        }
        total += characters + 1;
    }
    if (total > size + 1) {
        std::abort();
    }
    return 0;
}
