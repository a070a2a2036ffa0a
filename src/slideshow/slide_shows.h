// The two slide shows, over the pictures of a folder and over files dropped
// on the main window, with one body: each picture on the quiet open road,
// then the wait; what the show did is recorded as a script in test.sct.
//
// Decided here:
// - The folder's entries are matched against the importable patterns without
//   regard to case ("bild.jpg" as "BILD.JPG"), and only files are listed.
// - A folder text that ends with "/" gets no second one.
// - The show walks a copy of its names, so a show or script started from the
//   menu while it waits cannot pull the list from under it.
// - When test.sct cannot be written, the window is unlocked all the same and
//   a message says so.
#pragma once

#include "slideshow/run_lock.h"
#include "slideshow/script_recorder.h"
#include "slideshow/slideshow_host.h"

#include <string>
#include <string_view>
#include <vector>

namespace bildax::slideshow {

class SlideShows {
public:
    explicit SlideShows(SlideshowHost& host) : host_(host), skriptAufzeichnung_(host) {}

    // startslideClick: every importable file of the folder (the text of
    // slideverz); an empty text does nothing.
    void startslideClick(std::string_view folder);

    // DVDropFile: the dropped files in the order of the drop. One file opens
    // on the user's road and records nothing; two or more are a show.
    void DVDropFile(const std::vector<std::string>& names);

    // Empties the slide list and the recording (the main window's first
    // showing and its closing).
    void reset() {
        slideListe_.clear();
        skriptAufzeichnung_.clear();
    }

    // The pictures of the current folder show (empty between shows).
    const std::vector<std::string>& slideListe() const { return slideListe_; }
    const ScriptRecorder& skriptAufzeichnung() const { return skriptAufzeichnung_; }

    // The entries of the folder whose extension is in `patterns`, in the
    // order of the listing, each as folder + "/" + name.
    static std::vector<std::string> matchingFiles(std::string_view folder,
                                                  std::string_view patterns);

private:
    // The show body over names (at least one); unlocks the window at its end.
    void show(const std::vector<std::string>& names, bool folderShow, RunLock& lock);

    SlideshowHost& host_;
    std::vector<std::string> slideListe_;
    ScriptRecorder skriptAufzeichnung_;
};

} // namespace bildax::slideshow
