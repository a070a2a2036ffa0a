// Arbitrary bytes as a settings file: reads of every kind, then writes that
// must keep every other line and be read back as written.
#include "common/ini_file.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// A folder of this process, removed when it ends.
const std::filesystem::path& folder() {
    static const bildax::test::TempDir folder("bildax-fuzz-ini");
    return folder.path();
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = folder() / "pikt12.ini";
    bildax::test::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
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
