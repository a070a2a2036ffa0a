// The program's start and end: the settings object, the splash window, the
// main window and then every other window in a fixed order, the message
// loop, and the clean-up after it.
#pragma once

#include "common/ini_file.h"
#include "shell/main_window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bildax::shell {

class TIntro;

// Makes one of the windows created at start.
using FormFactory = std::function<std::unique_ptr<QWidget>(TSDIAppForm&)>;

template <class T> std::unique_ptr<QWidget> makeForm(TSDIAppForm& form) {
    return std::make_unique<T>(form);
}

struct FormEntry {
    const char* className;
    FormFactory create; // empty: not part of this build yet
};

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
    // The message loop, until the main window has closed. Returns the exit code.
    int run();

    IniFile& iniDatei() { return *iniDatei_; }
    TSDIAppForm* mainWindow() { return mainWindow_.get(); }
    // The splash window while start() creates the windows, else nullptr.
    TIntro* splash() { return splash_.get(); }

private:
    void createWindows();

    StartValues values_;
    StartTable table_;
    std::unique_ptr<IniFile> iniDatei_;
    std::unique_ptr<TSDIAppForm> mainWindow_;
    std::unique_ptr<TIntro> splash_;
};

} // namespace bildax::shell
