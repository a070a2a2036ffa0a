// The settings keys: what every reader gets from a missing file, and that a
// key reads back what its writer stored, whatever the case in the file.
#include "common/settings_keys.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bildax::settings {
namespace {

TEST(SettingsKeys, AMissingFileGivesTheDefaults) {
    test::TempDir dir;
    // Nothing is written to the fresh folder, so the values below come from the keys' own
    // defaults.
    const IniFile ini(dir / "pikt12.ini");
    EXPECT_EQ(read(ini, kDdeSuchen), "offenerzugang");
    EXPECT_EQ(read(ini, kDdeFotek), "");
    EXPECT_EQ(read(ini, kMiscEffekte), 0);
    EXPECT_TRUE(read(ini, kImportNogauge));
    EXPECT_TRUE(read(ini, kJpegDither));
    EXPECT_EQ(read(ini, kDockbarTyp), 0);
    EXPECT_EQ(read(ini, kFarbenDockbar), 0u);
    EXPECT_FALSE(read(ini, kDruckSeitengroesse));
    // The caller's fallback folder comes back with a slash added at its end, ready for a file name
    // to follow.
    EXPECT_EQ(read(ini, kSlideshowInitial, "/opt/bildax"), "/opt/bildax/");
    EXPECT_EQ(read(ini, kSlideshowWarten), 1);
    for (const BoolKey& k : {kSlideshowImmerSkript, kSlideshowDockbar, kSlideshowLoeschen,
                             kSlideshowSortieren, kSkriptPfad}) {
        EXPECT_TRUE(read(ini, k)) << k.key;
    }
    EXPECT_EQ(read(ini, kDrehenFarbe), 0u);
    EXPECT_EQ(read(ini, kTipsAlt), 0);
    EXPECT_EQ(read(ini, kPrinterFont), "Arial");
}

TEST(SettingsKeys, KeysReadWhatTheFileHoldsInAnyCase) {
    test::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before IniFile opens it.
    std::ofstream(dir / "pikt12.ini") << "[dde]\nfotek=/opt/fotek\nSUCHEN=x\n[farben]\n"
                                         "DOCKBAR=0xFF0000\n[slideshow]\nimmer skript=0\n";
    IniFile ini(dir / "pikt12.ini");
    EXPECT_EQ(read(ini, kDdeFotek), "/opt/fotek");
    EXPECT_EQ(read(ini, kDdeSuchen), "x");
    // The hexadecimal text is read as a number, and the key is found although the file has its
    // name in capitals.
    EXPECT_EQ(read(ini, kFarbenDockbar), 0xFF0000u);
    // The default of this key is true, so false can only come from the file.
    EXPECT_FALSE(read(ini, kSlideshowImmerSkript));
    ASSERT_TRUE(write(ini, kDrehenFarbe, 0x00FFFFFFu));
    EXPECT_EQ(read(ini, kDrehenFarbe), 0x00FFFFFFu);
    // 42 differs from the default of 1, so a write without effect would show.
    ASSERT_TRUE(write(ini, kSlideshowWarten, 42));
    EXPECT_EQ(read(ini, kSlideshowWarten), 42);
}

} // namespace
} // namespace bildax::settings
