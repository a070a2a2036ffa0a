// Arbitrary bytes as a settings file: reads of every kind, then writes that
// must keep every other line and be read back as written.
#include "common/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// A folder of this process, removed when it ends.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bildax-fuzz-ini-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& folder() {
    static const Folder folder;
    return folder.path;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = folder() / "pikt12.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bildax::IniFile ini(file);
    const char* sections[] = {"DDE", "letzte Dateien", "Misc", "a"};
    for (const char* section : sections) {
        for (const std::string& key : ini.ReadSection(section)) {
            check(ini.ValueExists(section, key));
            (void)ini.ReadString(section, key, "");
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
        }
    }
    const std::string untouched = ini.ReadString("Misc", "Effekte", "<none>");
    check(ini.WriteString("DDE", "Suchen", "wert=1"));
    check(ini.ReadString("dde", "suchen", "") == "wert=1");
    check(ini.WriteInteger("letzte Dateien", "F0", -12));
    check(ini.ReadInteger("LETZTE DATEIEN", "f0", 0) == -12);
    check(ini.ReadString("Misc", "Effekte", "<none>") == untouched);
    check(ini.EraseSection("letzte Dateien"));
    check(!ini.SectionExists("letzte Dateien"));
    check(ini.ReadString("DDE", "Suchen", "") == "wert=1");
    check(ini.ReadString("Misc", "Effekte", "<none>") == untouched);
    return 0;
}
