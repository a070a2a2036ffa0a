// The libraries the program binds when it is loaded: every one costs each
// start, so those that only scanning or TIFF files need are bound while the
// program runs (src/platform/sharedlib; their own tests show them working).
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bildax {
namespace {

// The DT_NEEDED names of a 64-bit ELF file; empty when it cannot be read.
std::vector<std::string> neededLibraries(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> needed;
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, SELFMAG, ELFMAG) != 0 ||
        bytes[EI_CLASS] != ELFCLASS64) {
        return needed;
    }
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    auto section = [&](std::size_t index) {
        Elf64_Shdr s{};
        const std::size_t at = header.e_shoff + index * sizeof(Elf64_Shdr);
        if (at + sizeof s <= bytes.size()) {
            std::memcpy(&s, bytes.data() + at, sizeof s);
        }
        return s;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) {
            continue;
        }
        const Elf64_Shdr strings = section(dynamic.sh_link);
        for (std::size_t at = dynamic.sh_offset;
             at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size &&
             at + sizeof(Elf64_Dyn) <= bytes.size();
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            if (entry.d_tag == DT_NEEDED && strings.sh_offset + entry.d_un.d_val < bytes.size()) {
                needed.emplace_back(bytes.c_str() + strings.sh_offset + entry.d_un.d_val);
            }
        }
    }
    return needed;
}

TEST(ProgramLibraries, ScanningAndTiffLibrariesAreNotBoundWhenTheProgramIsLoaded) {
    const char* bin = std::getenv("BILDAX_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::vector<std::string> needed = neededLibraries(std::string(bin) + "/bildax");
    ASSERT_FALSE(needed.empty()) << "no dynamic section read from the program";
    for (const std::string& name : needed) {
        EXPECT_EQ(name.rfind("libsane", 0), std::string::npos) << name;
        EXPECT_EQ(name.rfind("libtiff", 0), std::string::npos) << name;
    }
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libQt6Widgets.so.6"), needed.end());
}

} // namespace
} // namespace bildax
