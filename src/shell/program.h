// The program's start and end: the settings object, the splash window, the
// main window and then every other window in a fixed order, the message
// loop, and the clean-up after it.
//
// A window that the first picture does not need is made later than its turn
// at start: when it is first looked up, or after the main window's first
// paint, one window at a time in table order, whichever comes first. What
// its constructor does is not seen outside it, so nothing can tell the
// difference.
#pragma once

#include "common/ini_file.h"
#include "shell/main_window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace bildax::shell {

class TIntro;

template <class T> std::unique_ptr<QWidget> makeForm(TSDIAppForm& form) {
    return std::make_unique<T>(form);
}

struct FormEntry {
    const char* className;
    FormFactory create; // empty: not part of this build yet
    // The class that create makes when the window is made later (see above);
    // empty: made at start, in its turn.
    std::optional<std::type_index> lateType = std::nullopt;
};

// A row of the table whose window is made at start, in its turn: for a
// window whose constructor does something outside it.
template <class T> FormEntry formAtStart(const char* className) { return {className, makeForm<T>}; }

// A row of the table whose window is made later (see above).
template <class T> FormEntry formWhenNeeded(const char* className) {
    return {className, makeForm<T>, std::type_index(typeid(T))};
}

// Windows created one after another; the gauge shows `gauge` percent after
// the group.
struct FormGroup {
    std::vector<FormEntry> forms;
    int gauge;
};

struct StartTable {
    // Binds optional libraries beside the program (silent when absent).
    std::function<void(const std::string& programmOrdner)> bindLibraries;
    // Releases them when the program ends, after every window and the
    // settings object.
    std::function<void()> releaseLibraries;
    // Runs as soon as the settings object exists, before the first window:
    // for work that needs no window and may run while the windows are built.
    std::function<void(const IniFile&, const StartValues&)> settingsReady;
    // Attaches the parts of the program to the main window, right after it
    // is created and before the other windows.
    std::function<void(TSDIAppForm&)> attachParts;
    // The windows after the main window, in creation order.
    std::vector<FormGroup> forms;
};

class Program {
public:
    Program(StartValues values, StartTable table);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Everything up to the main window's first showing. False when a window
    // could not be created (the error has been reported).
    bool start();
    // The message loop, until the main window has closed. Returns the exit
    // code: 1 when a window made after the first paint could not be made
    // (the error has been reported and the main window closed), else 0.
    int run();

    IniFile& iniDatei() { return *iniDatei_; }
    TSDIAppForm* mainWindow() { return mainWindow_.get(); }
    // The splash window while start() creates the windows, else nullptr.
    TIntro* splash() { return splash_.get(); }

private:
    class LateForms;

    void createWindows();

    StartValues values_;
    StartTable table_;
    std::unique_ptr<IniFile> iniDatei_;
    std::unique_ptr<TSDIAppForm> mainWindow_;
    std::unique_ptr<TIntro> splash_;
    std::unique_ptr<LateForms> lateForms_;
};

} // namespace bildax::shell
