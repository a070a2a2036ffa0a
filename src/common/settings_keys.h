// Every key of the settings file pikt12.ini with its section, type and
// default: the one table every reader and writer takes them from, so a key
// reads alike wherever it is read. Names are spelled as they are written;
// reads compare them without regard to case.
#pragma once

#include "common/ini_file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bildax::settings {

struct StringKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};
struct IntKey {
    std::string_view section;
    std::string_view key;
    std::int32_t defaultValue;
};
struct BoolKey {
    std::string_view section;
    std::string_view key;
    bool defaultValue;
};
// A colour 0x00BBGGRR stored as an integer.
struct ColourKey {
    std::string_view section;
    std::string_view key;
    std::uint32_t defaultValue;
};
// A folder whose default is the program folder ending in "/".
struct ProgramFolderKey {
    std::string_view section;
    std::string_view key;
};

// Stored form of the access password; the default is the no-password marker.
inline constexpr StringKey kDdeSuchen{"DDE", "suchen", "offenerzugang"};
// Full path of the picture-database program; empty: its commands do nothing.
inline constexpr StringKey kDdeFotek{"DDE", "FOTEK", ""};
// 0: a random transition effect 0 to 39 for each opened picture; else none.
inline constexpr IntKey kMiscEffekte{"Misc", "Effekte", 0};
// No progress display during the import.
inline constexpr BoolKey kImportNogauge{"Import", "Nogauge", true};
// No automatic dithering of JPEG pictures.
inline constexpr BoolKey kJpegDither{"JPEG", "Dither", true};
// Background of the dock bars: 0 gradient, 1 solid, other values as designed.
inline constexpr IntKey kDockbarTyp{"Dockbar", "Typ", 0};
inline constexpr ColourKey kFarbenDockbar{"Farben", "Dockbar", 0};
// Printing stretches the picture to the page width.
inline constexpr BoolKey kDruckSeitengroesse{"Druck", "Seitengroesse", false};
// Folder of the folder slide show.
inline constexpr ProgramFolderKey kSlideshowInitial{"Slideshow", "Initial"};
// Seconds between two pictures of a slide show (1 to 99).
inline constexpr IntKey kSlideshowWarten{"Slideshow", "Warten", 1};
inline constexpr BoolKey kSlideshowImmerSkript{"Slideshow", "Immer Skript", true};
// The dock bars are hidden while a slide show runs.
inline constexpr BoolKey kSlideshowDockbar{"Slideshow", "Dockbar", true};
// The picture is cleared when a slide show ends.
inline constexpr BoolKey kSlideshowLoeschen{"Slideshow", "Loeschen", true};
inline constexpr BoolKey kSlideshowSortieren{"Slideshow", "Sortieren", true};
// Recorded scripts name each picture with its full path.
inline constexpr BoolKey kSkriptPfad{"Skript", "Pfad", true};
// Background colour of the rotations by 90 and 180 degrees.
inline constexpr ColourKey kDrehenFarbe{"Drehen", "Farbe", 0};
// Number of the tip shown last.
inline constexpr IntKey kTipsAlt{"Tips", "Alt", 0};
// Font for printing scripts.
inline constexpr StringKey kPrinterFont{"Printer", "Font", "Arial"};
// The keys of the container header's enciphered comment and file name; the
// defaults are the keys the containers in use were written with.
inline constexpr StringKey kContainerKommentarSchluessel{"Container", "kommentarSchluessel",
                                                         "bncacgkwqdveogchsviygkpfxjrfghtvpq"};
inline constexpr StringKey kContainerDateinamenSchluessel{"Container", "dateinamenSchluessel",
                                                          "3uamfdxaypclpwfyoiycezmjijugwqur"};
// The recent-file list: keys F0, F1, ... (F0 the most recent).
inline constexpr std::string_view kRecentSection = "letzte Dateien";

inline std::string read(const IniFile& ini, const StringKey& k) {
    return ini.ReadString(k.section, k.key, k.defaultValue);
}
inline std::int32_t read(const IniFile& ini, const IntKey& k) {
    return ini.ReadInteger(k.section, k.key, k.defaultValue);
}
inline bool read(const IniFile& ini, const BoolKey& k) {
    return ini.ReadBool(k.section, k.key, k.defaultValue);
}
inline std::uint32_t read(const IniFile& ini, const ColourKey& k) {
    return static_cast<std::uint32_t>(
        ini.ReadInteger(k.section, k.key, static_cast<std::int32_t>(k.defaultValue)));
}
// programmOrdner without a trailing "/".
inline std::string read(const IniFile& ini, const ProgramFolderKey& k,
                        std::string_view programmOrdner) {
    return ini.ReadString(k.section, k.key, std::string(programmOrdner) + "/");
}

inline bool write(IniFile& ini, const StringKey& k, std::string_view value) {
    return ini.WriteString(k.section, k.key, value);
}
inline bool write(IniFile& ini, const IntKey& k, std::int32_t value) {
    return ini.WriteInteger(k.section, k.key, value);
}
inline bool write(IniFile& ini, const BoolKey& k, bool value) {
    return ini.WriteBool(k.section, k.key, value);
}
inline bool write(IniFile& ini, const ColourKey& k, std::uint32_t value) {
    return ini.WriteInteger(k.section, k.key, static_cast<std::int32_t>(value));
}
inline bool write(IniFile& ini, const ProgramFolderKey& k, std::string_view value) {
    return ini.WriteString(k.section, k.key, value);
}

} // namespace bildax::settings
