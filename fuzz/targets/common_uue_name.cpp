// Arbitrary bytes as a uuencoded file: the name read from it never leads out
// of the file's folder, and the splitter keeps every byte of each line.
#include "common/file_probes.h"
#include "common/text_utils.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bildax::test::TempDir folder("bildax-fuzz-uue");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::size_t length = 0;
    std::size_t blanks = 0;
    for (const std::string& token : bildax::Token_tabs(bytes)) {
        length += token.size();
        ++blanks;
    }
    check(blanks >= 4 && length + blanks - 1 == size + 3);

    const auto file = folder / "bild.uue";
    bildax::test::writeFile(file, bytes);
    const std::string name = bildax::hole_uue_name(file);
    check(name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..");
    return 0;
}
