/*
 * Keeps two lists of file names, one in a text file and one in a settings section. Both find
 * duplicates through findIgnoringCase but grow at opposite ends: Fileliste appends, RecentFiles
 * inserts in front. Saving a Fileliste empties it, so it must be loaded again before names are
 * added, or the next save replaces the history with the new names alone.
 */
#include "common/file_lists.h"

#include "common/file_io.h"
#include "common/text_utils.h"

#include <algorithm>

namespace bildax {

namespace {

bool fitsOnLine(std::string_view name) { return name.find_first_of("\r\n") == std::string::npos; }

std::string keyOf(std::size_t index) { return "F" + std::to_string(index); }

// The first entry that equals the name but for the case of the letters a to z.
template <typename Entries> auto findIgnoringCase(Entries& entries, std::string_view name) {
    return std::ranges::find_if(
        entries, [&](const std::string& entry) { return equalsIgnoreCase(entry, name); });
}

} // namespace

Fileliste::Fileliste(const std::filesystem::path& iniPfad) : file_(historyFile(iniPfad)) {}

std::filesystem::path Fileliste::historyFile(const std::filesystem::path& iniPfad) {
    return iniPfad.parent_path() / "pikt11.lst";
}

void Fileliste::Fileliste_laden() {
    entries_.clear();
    const FileBytes file = readWholeFile(file_);
    if (!file.bytes) {
        return;
    }
    // This view points into file.bytes, which must outlive the loop.
    std::string_view rest = *file.bytes;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        // Without a further line feed nl is npos and substr takes the whole rest, so an
        // unterminated last line still counts.
        std::string_view line = rest.substr(0, nl);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            entries_.emplace_back(line);
        }
        if (nl == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(nl + 1);
    }
}

void Fileliste::Fileliste_speichern() {
    std::string bytes;
    for (const std::string& name : entries_) {
        if (fitsOnLine(name)) {
            bytes += name;
            bytes += "\r\n";
        }
    }
    (void)writeFileAtomically(file_, bytes);
    entries_.clear();
}

void Fileliste::Add_tofilelist(std::string_view name) {
    if (findIgnoringCase(entries_, name) != entries_.end()) {
        return;
    }
    if (entries_.size() >= kMaxEntries) {
        // Leaves 999 entries to make room for the new one. A longer list from the file shrinks as
        // well: of 1200 entries the first 201 go.
        entries_.erase(entries_.begin(), entries_.end() - (kMaxEntries - 1));
    }
    entries_.emplace_back(name);
}

void RecentFiles::add(std::string_view name) {
    const auto same = findIgnoringCase(entries_, name);
    if (same != entries_.end()) {
        // Moves the match to the front and shifts those before it back by one: A B C becomes C A B
        // when C is added.
        std::rotate(entries_.begin(), same, same + 1);
        return;
    }
    entries_.emplace(entries_.begin(), name);
    if (entries_.size() > kMaxEntries) {
        entries_.resize(kMaxEntries);
    }
}

void RecentFiles::load(const IniFile& ini) {
    entries_.clear();
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        std::string name = ini.ReadString(kSection, keyOf(i), "");
        if (!name.empty() && findIgnoringCase(entries_, name) == entries_.end()) {
            entries_.push_back(std::move(name));
        }
    }
}

bool RecentFiles::save(IniFile& ini) const {
    bool ok = ini.EraseSection(kSection);
    std::size_t key = 0;
    for (const std::string& name : entries_) {
        if (fitsOnLine(name)) {
            // The key number advances only for stored names, so a skipped one leaves no gap. The
            // write stands before "&& ok" so that it still runs after an earlier failure.
            ok = ini.WriteString(kSection, keyOf(key++), name) && ok;
        }
    }
    return ok;
}

} // namespace bildax
