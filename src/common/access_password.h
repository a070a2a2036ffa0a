// The access password that guards the display of picture files.
//
// It is kept in [DDE] Suchen of the settings file in one of three forms:
// the no-password marker (also when the key is missing), an empty value (the
// stored password was destroyed: nothing opens the gate), or a password. A
// password is stored as a salted argon2id digest; a value that does not have
// the digest form is a plain password written by an earlier version, still
// accepted and replaced by its digest at the next OK of the options dialog.
//
// Typed passwords are never logged or kept: the gate wipes its copy after the
// comparison. The window layer clears its own field and passwortEingabe.
#pragma once

#include "common/ini_file.h"
#include "common/settings_keys.h"

#include <functional>
#include <string>
#include <string_view>

namespace bildax {

// Stored when no password is set ([DDE] Suchen's default); compared exactly.
inline constexpr std::string_view kNoPasswordMarker = settings::kDdeSuchen.defaultValue;
// Shown (masked) in the options field while a password is stored, so that the
// field never holds the stored value.
inline constexpr std::string_view kPasswordPlaceholder = "gespeichert";

inline constexpr std::string_view kPasswortZerstoert = "Passwort zerstört. Kein Zugang !!";
inline constexpr std::string_view kZugangVerweigert = "Zugang verweigert !!";
inline constexpr std::string_view kWarteAufPasswort = "Warte auf Passwort..";

// The stored form of a password: an argon2id digest with a new random salt.
// Empty when hashing fails (no memory for the hash).
std::string passwordDigest(std::string_view password);

// True when the stored value has the digest form (see access_password.cpp).
bool isPasswordDigest(std::string_view stored);

// Whether the typed text is the password of the stored value: a digest is
// verified under its own salt; a plain value must equal the text exactly
// (case-sensitively). Both comparisons take time independent of where the
// texts differ. An empty stored value matches nothing.
bool passwordMatches(std::string_view stored, std::string_view typed);

// The gate of the two open roads. One per run: set up at start, then opened
// by the right password and open until the program ends.
class AccessGate {
public:
    enum class State {
        Open,   // no password, or the right one was typed in this run
        Closed, // a password is stored and has not been typed yet
        Locked, // the stored value was destroyed: nothing opens the gate
    };

    // Shows the password prompt and returns what was typed (empty: cancelled).
    using Prompt = std::function<std::string()>;
    // Shows a modal message, or writes the status panel.
    using Message = std::function<void(std::string_view)>;

    AccessGate() = default;
    ~AccessGate();
    AccessGate(const AccessGate&) = delete;
    AccessGate& operator=(const AccessGate&) = delete;

    // Start-up set-up from [DDE] Suchen. True when the stored password was
    // destroyed: the caller then shows kPasswortZerstoert.
    bool setUp(const IniFile& ini);

    // True when the open may go on. While closed or locked: writes
    // kWarteAufPasswort through status, asks through prompt; an empty answer
    // refuses silently, a wrong one shows kZugangVerweigert through message.
    bool Zugangssperre(const Prompt& prompt, const Message& message, const Message& status);

    State state() const { return state_; }
    bool zugangFrei() const { return state_ == State::Open; }

private:
    State state_ = State::Closed;
    std::string zugangsPasswort_; // stored form read at start
};

// The page "Zugang" of the options dialog.
struct PasswordOptions {
    // Text for the field when the dialog is shown: the placeholder while the
    // stored value is anything but the no-password marker, else empty.
    static std::string fieldText(const IniFile& ini);

    // On OK. Field unchanged: the value stays, but a plain password is
    // replaced by its digest. Changed and empty: the no-password marker.
    // Changed with text: the digest of the text with a new salt. False when
    // hashing or the write fails; the stored value then stays as it was.
    static bool apply(IniFile& ini, bool fieldChanged, std::string_view fieldText);
};

} // namespace bildax
