// The two roads on which pictures are opened from files, and the File menu's
// open command.
//
// spiele_Datei is the user's road (File menu, history and recent list,
// command line, a dropped file, the picture database, a deciphered
// container): it resets the crop rectangle and the colour offsets, passes
// the access gate, reports every problem and also opens uuencoded files.
// zeige_Datei is the quiet road of slide shows, scripts and the file search:
// it chooses the transition effect, passes the gate and reports only a
// failed import. Both dispatch by the name's extension: a type the picture
// filter library imports, a uuencoded file (user's road only), a container.
//
// Both roads replace the shown picture, so they run inside work on the
// picture (TSDIAppForm::work()): a command opens a file through openForUser
// or openQuietly, which are refused with a beep while other work on the
// picture runs; spiele_Datei and zeige_Datei themselves continue the work of
// their caller (the container reader's open of what it deciphered).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bildax {
class IniFile;
}

namespace bildax::shell {

class TSDIAppForm;
class Zugang;

class OpenRoads {
public:
    // Handed the container's full name; opens what it deciphers through
    // spiele_Datei.
    using ContainerReader = std::function<void(const std::string& name)>;
    // Told the name to remember after each successful import.
    using Remember = std::function<void(const std::string& name)>;

    static constexpr std::uint16_t kImportFlagsAtStart = 0x400;
    // Always or-ed into the extension list's request.
    static constexpr std::uint16_t kExtensionListFlags = 0x18;
    // The import's flags before the settings add theirs.
    static constexpr int kImportFlags = 0x408;

    // Whether a command's open takes the work lock around the road.
    enum class Lock { Yes, No };
    // Whether the quiet road chooses the transition effect from its setting
    // or keeps the one the picture control has (a script that set its own).
    enum class Effect { FromSettings, Keep };

    // Connects OpenItem and OpenBtn and fills the show steps ImportFlags,
    // AusContainer and ErsteDatei.
    OpenRoads(TSDIAppForm& form, Zugang& zugang);

    void OpenItemClick();

    // ---- For commands: false (after a beep) when other work on the
    // picture runs; else the road as work on the picture, inside
    // sperre_alles and gib_frei when asked (unlocked also when the open
    // throws).
    bool openForUser(const std::string& name, Lock lock);
    bool openQuietly(const std::string& name, Effect effect = Effect::FromSettings);

    // ---- The roads, inside work on the picture (std::logic_error outside)
    void spiele_Datei(const std::string& name);
    // The user's road for a file whose bytes are read through `contents`,
    // another name of the same file (the /proc/self/fd name of a descriptor
    // that holds it), while `name` is what the road dispatches by, shows and
    // remembers: whatever is put under `name` meanwhile is never read. So
    // the container reader opens what it deciphered. A uuencoded file is the
    // exception: the decoder takes it by `name`, as it writes beside it.
    void spiele_Datei(const std::string& name, const std::string& contents);
    void zeige_Datei(const std::string& name, Effect effect = Effect::FromSettings);
    void ImportPictureUsingDaVinci(const std::string& name, bool showErrors);

    // The picture control's effect for the next picture: random 0 to 39 when
    // [Misc] Effekte is 0, else none.
    void waehle_Effekt();

    void setContainerReader(ContainerReader reader) { containerReader_ = std::move(reader); }
    void setRemember(Remember remember) { remember_ = std::move(remember); }

    bool ausContainer() const { return ausContainer_; }
    const std::string& containerDateiname() const { return containerDateiname_; }
    std::uint16_t importFlags() const { return importFlags_; }

    // The import's flags: kImportFlags with those of [Import] Nogauge and
    // [JPEG] Dither.
    static int importFlagsFrom(const IniFile& ini);
    // The full name under which the first command-line parameter is opened.
    static std::string firstFileName(const std::string& parameter);
    // Starts reading the picture that the first command-line parameter names
    // (pictfilter::readAhead), for a start that has the settings but no
    // window yet: its open at the first showing takes the result. Nothing is
    // read while an access password is stored.
    static void readAheadFirstFile(const std::string& parameter, const IniFile& ini);

private:
    // The list of importable patterns, requested anew for every open.
    std::string extensionList() const;
    // False when decoding failed (the message has been shown) or the user
    // chose not to replace an existing file.
    bool uuencodedBranch(const std::string& name);
    void containerBranch(const std::string& name);
    // ImportPictureUsingDaVinci with the bytes read through `contents`.
    void importPicture(const std::string& name, const std::string& contents, bool showErrors);
    void message(const char* text);
    // The first command-line parameter, opened when the window is first shown.
    void ersteDatei();

    TSDIAppForm& form_;
    Zugang& zugang_;
    ContainerReader containerReader_;
    Remember remember_;
    std::uint16_t importFlags_ = 0;
    bool ausContainer_ = false;
    std::string containerDateiname_;
};

} // namespace bildax::shell
