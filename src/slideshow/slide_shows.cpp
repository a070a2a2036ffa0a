/*
 * Runs a slide show over a folder or over dropped files and records it as a script. Both entry
 * points clear the stop request, take the lock and clear the old recording before they call show.
 * show then displays, records and waits for each file in turn, restores the bars, writes the
 * script and releases the lock. If an exception leaves it earlier, the RunLock destructor brings
 * back the bars and the window.
 */
#include "slideshow/slide_shows.h"

#include "common/text_utils.h"
#include "slideshow/script_file.h"
#include "slideshow/wait.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace bildax::slideshow {

namespace fs = std::filesystem;

namespace {

// The name without its folder.
std::string_view bareName(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

} // namespace

// folder must not be empty, since its last character is read; startslideClick sees to that. A
// folder that cannot be opened gives an empty list, and an error on the way ends the list with the
// files found so far.
std::vector<std::string> SlideShows::matchingFiles(std::string_view folder,
                                                   std::string_view patterns) {
    const std::string upperPatterns = toUpperAscii(patterns);
    std::string prefix(folder);
    if (prefix.back() != '/') {
        prefix += '/';
    }
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator
             it(fs::path(prefix), fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        // Files only (a link counts as what it leads to): a folder is not
        // entered, and a pipe or device would never finish loading.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        const std::string name = it->path().filename().string();
        // Both sides are in upper case, so the case of an extension does not matter. It only has
        // to occur somewhere in the pattern text.
        if (occursIn(upperExtension(name), upperPatterns)) {
            files.push_back(prefix + name);
        }
    }
    return files;
}

void SlideShows::startslideClick(std::string_view folder) {
    if (folder.empty()) {
        return;
    }
    RunLock lock(host_);
    host_.clearStopRequest();
    const std::string patterns = host_.importExtensions();
    skriptAufzeichnung_.clear();
    slideListe_ = matchingFiles(folder, patterns);
    // Without sorting, the files come in the order the directory yields them.
    if (host_.setting(ShowSetting::Sortieren)) {
        // Case-blind in the user's language; names equal that way (Linux
        // allows "a.jpg" beside "A.JPG") keep a fixed order by their bytes.
        std::ranges::sort(slideListe_, [this](const std::string& a, const std::string& b) {
            const int order = host_.compareNames(bareName(a), bareName(b));
            return order != 0 ? order < 0 : a < b;
        });
    }
    if (slideListe_.empty()) {
        // Released by hand because the destructor would also show the dock bars, which nothing
        // here has hidden.
        lock.release();
        return;
    }
    // A copy, because show clears slideListe_ while it still holds a reference to its names.
    const std::vector<std::string> names = slideListe_;
    show(names, true, lock);
}

void SlideShows::DVDropFile(const std::vector<std::string>& names) {
    host_.clearStopRequest();
    if (names.empty()) {
        return;
    }
    RunLock lock(host_);
    // A single file is just played: nothing is recorded, and the lines of the last show stay.
    if (names.size() == 1) {
        host_.spiele_Datei(names.front());
        lock.release();
        return;
    }
    skriptAufzeichnung_.clear();
    show(names, false, lock);
}

// names must not be empty: the first is shown before any test, and n - 1 would wrap around. Both
// callers rule that out.
void SlideShows::show(const std::vector<std::string>& names, bool folderShow, RunLock& lock) {
    ScriptRecorder& recorder = skriptAufzeichnung_;
    if (host_.setting(ShowSetting::Dockbar)) {
        host_.setDocksVisible(false);
    }
    recorder.record(std::string(kScriptHeader));
    recorder.record(std::string(kModusEinmal));
    // Asked after the setting has been applied, so bars hidden just now are recorded as DOCKS AUS.
    recorder.record(std::string(host_.docksHidden() ? kDocksAus : kDocksUnveraendert));

    const std::size_t n = names.size();
    for (std::size_t i = 0;;) {
        const std::string& name = names[i];
        // Counts from 0, so five files run from 0/4 to 4/4.
        host_.setStatusbar("Lade Datei " + std::string(bareName(name)) + " " + std::to_string(i) +
                           "/" + std::to_string(n - 1));
        host_.zeige_Datei(name, false);
        // Read after the picture was shown, to record the effect in force then. It goes before the
        // SHOW line because playback must set the effect before it shows the picture.
        recorder.record(std::string(kEffekt) + " " + std::to_string(host_.effect()));
        // A bare name is looked up in the current folder on playback, so such a script depends on
        // where it is run.
        recorder.record(std::string(kShow) + " " +
                        (host_.setting(ShowSetting::Pfad) ? name : std::string(bareName(name))));
        host_.setStatusbar("Warte auf Ende...");
        wait4me(host_, host_.warten());
        recorder.record(std::string(kWarte) + " " + std::to_string(host_.warten()));
        ++i;
        // Tested only after the WARTE line, so a stopped show still records complete steps, and at
        // least one file is shown.
        if (i == n || host_.stopRequested()) {
            break;
        }
    }

    recorder.record(std::string(kEnde));
    // Must be asked before the bars are shown again on the next line, or DOCKS EIN would not be
    // recorded.
    recorder.record(std::string(host_.docksHidden() ? kDocksEin : kDocksUnveraendert));
    host_.setDocksVisible(true);
    if (folderShow) {
        slideListe_.clear();
    }
    if (host_.setting(ShowSetting::Loeschen)) {
        host_.leere_Anzeige();
        recorder.record(std::string(kLoeschen));
    }
    // A stopped show gets here too, so its script is written as far as it went.
    const bool written = recorder.write();
    lock.release();
    // Reported only after the release, so the window is not left locked behind the message.
    if (!written) {
        host_.messageBox("Das aufgezeichnete Skript " + recorder.file().string() +
                         " kann nicht geschrieben werden.");
    }
}

} // namespace bildax::slideshow
