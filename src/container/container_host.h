// What the container reader needs from the main window. The main window
// implements it; tests implement it with a recording fake. Only spiele_Datei
// may throw; the reader then still deletes its files and unlocks the window.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bildax {

class ContainerHost {
public:
    virtual ~ContainerHost() = default;

    // The text of the status panel `Statusbar`.
    virtual void setStatusbar(std::string_view text) = 0;
    // A modal message box with an OK button.
    virtual void messageBox(std::string_view text) = 0;
    // Shows the password prompt modally and returns `passwortEingabe`
    // (UTF-8; empty when cancelled or nothing was typed).
    virtual std::string passwortAbfrage() = 0;
    // The work lock of the main window.
    virtual void sperre_alles() = 0;
    virtual void gib_frei() = 0;
    // The user's open road, for the deciphered file: `name` is what the road
    // dispatches by, shows and names; its bytes are read through `contents`,
    // another name of the same file (its descriptor's), so that whatever is
    // put under `name` meanwhile is never read.
    virtual void spiele_Datei(const std::filesystem::path& name,
                              const std::filesystem::path& contents) = 0;
    // The folder of the program's executable.
    virtual std::filesystem::path programFolder() const = 0;
    // A string from the settings file, or the default when it is missing.
    virtual std::string readSetting(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const = 0;
};

} // namespace bildax
