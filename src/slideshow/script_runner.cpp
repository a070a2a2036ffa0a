/*
 * Takes a script from the open dialog to its effects on the main window. runFile reads the file
 * and tests the header, reporting failures before anything is locked; run then turns each line
 * into at most one call on the host or one wait. RunLock holds the window locked meanwhile, and
 * the stop request is polled between the steps of a line.
 */
#include "slideshow/script_runner.h"

#include "common/ansi_text.h"
#include "common/file_io.h"
#include "common/text_utils.h"
#include "slideshow/run_lock.h"
#include "slideshow/script_file.h"
#include "slideshow/wait.h"

#include <system_error>

namespace bildax::slideshow {

namespace {

constexpr const char* kNoScript = "Kein gültiges Skriptfile";

// Only completes the name from the current folder; the file need not exist. If that fails, the
// name is used as it stands.
std::string fullName(const std::string& name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.string();
}

} // namespace

void ScriptRunner::Scriptausfhren1Click() {
    // Without a chosen file nothing happens.
    if (const auto file = host_.holeskripte()) {
        runFile(*file);
    }
}

bool ScriptRunner::runFile(const std::filesystem::path& file) {
    const FileBytes read = readWholeFile(file);
    if (!read.bytes) {
        host_.messageBox("Die Datei " + file.string() + " kann nicht gelesen werden.");
        return false;
    }
    const std::vector<std::string> lines = splitScriptLines(*read.bytes);
    if (!hasScriptHeader(lines)) {
        host_.messageBox(kNoScript);
        return false;
    }
    run(lines);
    return true;
}

void ScriptRunner::run(const std::vector<std::string>& lines) {
    RunLock lock(host_);
    // A request left from earlier would otherwise end the run at its first check.
    host_.clearStopRequest();
    // Passed with each picture, and true from the first EFFEKT line on.
    bool scriptEffect = false;

    // Ends the run when a stop was requested; the caller must then return at once. Releasing here
    // leaves the RunLock destructor nothing to do.
    const auto stopped = [this, &lock] {
        if (!host_.stopRequested()) {
            return false;
        }
        host_.setDocksVisible(true);
        lock.release();
        return true;
    };
    // The argument of line i is no number: the run ends as on a stop.
    const auto badNumber = [this, &lock](std::size_t i, const std::string& argument) {
        host_.setDocksVisible(true);
        lock.release();
        // Comes after the release, so the window is already unlocked while the message shows.
        // Lines are counted from 1 for the user, and the argument is converted because the message
        // text is UTF-8.
        host_.messageBox("Ungültige Zahl in Zeile " + std::to_string(i + 1) +
                         " des Skripts: \xE2\x80\x9E" + cp1252ToUtf8(argument) + "\xE2\x80\x9C");
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Relies on Token_tabs giving at least two entries for every line, a blank one included.
        const std::vector<std::string> tokens = Token_tabs(lines[i]);
        const std::string& command = tokens[0];
        const std::string& argument = tokens[1];

        // Words without a branch, such as the header, MODUS and ENDE, simply fall through. ENDE
        // does not end the run, so the LOESCHEN that a recorded show writes after it still takes
        // effect.
        if (command == kShow && !argument.empty()) {
            host_.zeige_Datei(fullName(argument), scriptEffect);
        }
        // Checked after each step, so a stop made while a picture loads or a wait runs is seen
        // before the next line.
        if (stopped()) {
            return;
        }
        if (command == kEffekt) {
            const auto number = parseScriptNumber(argument);
            if (!number) {
                return badNumber(i, argument);
            }
            host_.setEffect(effectFromNumber(*number));
            scriptEffect = true;
        }
        if (stopped()) {
            return;
        }
        if (command == kWarte) {
            const auto number = parseScriptNumber(argument);
            if (!number) {
                return badNumber(i, argument);
            }
            wait4me(host_, *number);
        }
        if (stopped()) {
            return;
        }
        if (command == kDocks) {
            // Any other argument, such as UNVERÄNDERT, leaves the bars as they are.
            if (argument == "AUS") {
                host_.setDocksVisible(false);
            } else if (argument == "EIN") {
                host_.setDocksVisible(true);
            }
        }
        if (stopped()) {
            return;
        }
        if (command == kLoeschen) {
            host_.leere_Anzeige();
        }
    }
    // Unlike a stop, the ordinary end leaves the bars as the last DOCKS line set them.
    lock.release();
}

} // namespace bildax::slideshow
