// The script runner: plays a script file line by line on the main window
// (show a picture, set the effect, wait, hide or show the dock bars, clear
// the picture) until its end or a stop request.
//
// Decided here:
// - Once a script has set an effect with "EFFEKT", its "SHOW" lines keep that
//   effect instead of the one the quiet road would choose, so a recorded
//   show plays back with the effects it was recorded with.
// - An "EFFEKT" or "WARTE" argument that is no number ends the run like a
//   stop (bars shown, window unlocked), then says so in a message.
// - A bare or relative "SHOW" name is taken from the current folder and
//   opened under its full name, which the history lists keep.
// - An empty file is no script ("Kein gültiges Skriptfile").
#pragma once

#include "slideshow/slideshow_host.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bildax::slideshow {

class ScriptRunner {
public:
    explicit ScriptRunner(SlideshowHost& host) : host_(host) {}

    // Scriptausfhren1Click: the open dialog, the file, the header test, the run.
    void Scriptausfhren1Click();

    // Runs a script file; false (after a message) when it cannot be read or
    // has no header, and then nothing was locked.
    bool runFile(const std::filesystem::path& file);

    // Runs lines that passed the header test: locks the window, clears the
    // stop request and works through every line (line 0 too).
    void run(const std::vector<std::string>& lines);

private:
    SlideshowHost& host_;
};

} // namespace bildax::slideshow
