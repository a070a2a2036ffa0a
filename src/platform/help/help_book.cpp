/*
 * Turns a help file name into the path of an HTML page on disk, or into a German sentence naming
 * what is missing. Page requests go through find, which looks for the book's folder and then for
 * the page inside it. The search folders are shared state behind one mutex. Until setProgramFolder
 * is called the default is the relative path "hilfe".
 */
#include "platform/help/help_book.h"

#include "common/path_names.h"

#include <mutex>
#include <optional>
#include <system_error>

namespace bildax::help {

namespace fs = std::filesystem;

namespace {

// Guards chosen and programFolder. searchFolders hands out a copy, so the disk is searched without
// holding the lock.
std::mutex guard;
std::optional<std::vector<fs::path>> chosen;
fs::path programFolder;

std::optional<fs::path> findBook(const std::string& name) {
    // folder / "" would name the search folder itself and pass for a book.
    if (name.empty()) {
        return std::nullopt;
    }
    for (const fs::path& folder : searchFolders()) {
        // With an error code, a folder that cannot be examined counts as absent instead of
        // throwing.
        std::error_code error;
        const fs::path book = folder / name;
        if (fs::is_directory(book, error)) {
            return book;
        }
    }
    return std::nullopt;
}

std::string shownName(std::string_view helpFile) { return lastNameComponent(helpFile); }

Page find(std::string_view helpFile, const std::string& pageName, const std::string& missing) {
    const std::optional<fs::path> book = findBook(bookName(helpFile));
    if (!book) {
        return {{}, "Die Hilfedatei " + shownName(helpFile) + " wurde nicht gefunden."};
    }
    std::error_code error;
    const fs::path file = *book / pageName;
    if (!fs::is_regular_file(file, error)) {
        return {{}, missing};
    }
    return {file, {}};
}

} // namespace

std::vector<fs::path> searchFolders() {
    const std::lock_guard lock(guard);
    if (chosen) {
        return *chosen;
    }
    return {programFolder / "hilfe"};
}

void setSearchFolders(std::vector<fs::path> folders) {
    const std::lock_guard lock(guard);
    if (folders.empty()) {
        chosen.reset();
    } else {
        chosen = std::move(folders);
    }
}

void setProgramFolder(const fs::path& folder) {
    const std::lock_guard lock(guard);
    programFolder = folder;
}

std::string bookName(std::string_view helpFile) {
    std::string name = lastNameComponent(helpFile);
    // Cuts at the last dot only: "a.b.hlp" gives "a.b", and ".hlp" gives an empty name, which
    // findBook turns down.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    // Only ASCII letters change; the bytes of a UTF-8 umlaut stay as they are.
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

Page indexPage(std::string_view helpFile) {
    return find(helpFile, "index.html",
                "Die Hilfedatei " + shownName(helpFile) + " hat kein Inhaltsverzeichnis.");
}

Page contextPage(std::string_view helpFile, int context) {
    const std::string number = std::to_string(context);
    return find(helpFile, number + ".html",
                "Die Hilfedatei " + shownName(helpFile) + " enthält keine Seite zum Thema " +
                    number + ".");
}

} // namespace bildax::help
