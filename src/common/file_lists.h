// The two lists of opened files: the history (every file once, oldest first,
// kept in pikt11.lst beside the settings file) and the recent-file list (the
// last five files, newest first, kept in the settings file's section
// "letzte Dateien"). Window-free: the history dialog and the File menu's
// entries show what these hold.
//
// Names are kept whole: a cut name would open a different file.
#pragma once

#include "common/ini_file.h"
#include "common/settings_keys.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bildax {

class Fileliste {
public:
    // Largest number of entries before the oldest one is dropped. Large
    // enough that months of daily use lose nothing, small enough that the
    // history dialog's list stays easy to scroll and the case-blind duplicate
    // test of every open (a pass over all entries) costs nothing noticeable.
    static constexpr std::size_t kMaxEntries = 1000;

    // iniPfad: the settings file; the history file lies in its folder.
    explicit Fileliste(const std::filesystem::path& iniPfad);

    // <folder of iniPfad>/pikt11.lst
    static std::filesystem::path historyFile(const std::filesystem::path& iniPfad);
    const std::filesystem::path& fileName() const { return file_; }

    // Replaces the entries with the lines of the history file (CR LF or LF;
    // empty lines skipped). A missing or unreadable file gives what could be
    // read, normally nothing; no error is reported.
    void Fileliste_laden();
    // Writes every entry, oldest first, one per line ended by CR LF, replacing
    // the file atomically; then empties the list. Write errors are ignored.
    // A name holding a line break cannot be stored in a line and is left out.
    void Fileliste_speichern();

    // Adds a name after a successful open: nothing happens when an entry
    // equals it but for the case of the letters a to z (it keeps its place);
    // else it is appended, dropping the oldest entries beyond the maximum.
    void Add_tofilelist(std::string_view name);

    // Index 0 is the oldest entry.
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> entries_;
};

class RecentFiles {
public:
    static constexpr std::size_t kMaxEntries = 5;
    static constexpr std::string_view kSection = settings::kRecentSection;

    // Index 0 is the newest entry (key F0).
    const std::vector<std::string>& entries() const { return entries_; }

    // Adds a name after a successful open: an entry that equals it but for the
    // case of the letters a to z moves to the top (keeping its spelling);
    // else the name goes on top and entries beyond the fifth are dropped.
    void add(std::string_view name);

    // Replaces the entries with the keys F0 to F4 of the section (missing and
    // empty values skipped; of case-blind duplicates the newest one is kept).
    void load(const IniFile& ini);
    // Erases the section, then writes the entries as F0, F1, ... in order.
    // An entry holding a line break cannot be stored and is left out. False
    // when a write fails.
    bool save(IniFile& ini) const;

private:
    std::vector<std::string> entries_;
};

} // namespace bildax
