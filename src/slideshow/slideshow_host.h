// What the slide shows and the script runner need from the main window. The
// main window's side implements it; tests and fuzz targets implement it with
// a recording fake. File names are bytes as the file system has them; texts
// for the user are UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bildax::slideshow {

// The settings a show reads, each at the moment it is used.
enum class ShowSetting {
    Sortieren,   // [Slideshow] Sortieren: sort the folder show's files by name
    Dockbar,     // [Slideshow] Dockbar: hide both dock bars while the show runs
    ImmerSkript, // [Slideshow] Immer Skript: record the script
    Loeschen,    // [Slideshow] Loeschen: clear the display after the show
    Pfad,        // [Skript] Pfad: "SHOW" lines carry the full name
};

class SlideshowHost {
public:
    virtual ~SlideshowHost() = default;

    // ---- Pictures
    // The quiet open road. With keepEffect the picture control keeps the
    // effect it has; otherwise the road chooses one from its setting.
    virtual void zeige_Datei(const std::string& name, bool keepEffect) = 0;
    // The user's open road (a single dropped file).
    virtual void spiele_Datei(const std::string& name) = 0;
    // Clears the display: picture, names, caption, crop rectangle.
    virtual void leere_Anzeige() = 0;
    // The picture control's effect number for the next picture.
    virtual int effect() const = 0;
    virtual void setEffect(int effect) = 0;

    // ---- Time and the stop request
    // Milliseconds from any fixed start, never going back.
    virtual std::int64_t nowMs() const = 0;
    // Processes pending events; when there are none, sleeps until one comes
    // or the clock reaches untilMs. Typed keys set the stop request here.
    virtual void waitForEvents(std::int64_t untilMs) = 0;
    // abbruchTaste != 0, and abbruchTaste := 0.
    virtual bool stopRequested() const = 0;
    virtual void clearStopRequest() = 0;

    // ---- The window
    // Both dock bars, hauptdock and funktionbar.
    virtual void setDocksVisible(bool visible) = 0;
    // hauptdock is not visible.
    virtual bool docksHidden() const = 0;
    // The work lock (not counted). Taken only through RunLock: once at the
    // start of each show or script run and given back once at its end.
    virtual void sperre_alles() = 0;
    virtual void gib_frei() = 0;
    // The text of the status panel `Statusbar`.
    virtual void setStatusbar(std::string_view text) = 0;
    // A modal message box with an OK button.
    virtual void messageBox(std::string_view text) = 0;
    // The script open dialog; nullopt when cancelled.
    virtual std::optional<std::filesystem::path> holeskripte() = 0;

    // ---- Files and settings
    // The picture filter library's list of importable patterns.
    virtual std::string importExtensions() const = 0;
    // The folder of the program's executable (test.sct is written there).
    virtual std::filesystem::path programFolder() const = 0;
    virtual bool setting(ShowSetting which) const = 0;
    // [Slideshow] Warten: seconds after each picture.
    virtual std::int32_t warten() const = 0;
    // Negative, 0 or positive as a comes before, with or after b in the
    // user's language, ignoring case.
    virtual int compareNames(std::string_view a, std::string_view b) const = 0;
};

} // namespace bildax::slideshow
