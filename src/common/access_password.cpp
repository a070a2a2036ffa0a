#include "common/access_password.h"

#include <sodium.h>

namespace bildax {

namespace {

// The digest form: the argon2id text of crypto_pwhash_str, filled up with '.'
// to exactly kDigestLength characters. Earlier versions kept the plain
// password in a string of at most 255 characters, so no plain value can be
// that long; the argon2id text itself never holds a '.', so the filler
// separates cleanly. The text starts with "$argon2id$" and records its own
// parameters and salt.
constexpr std::size_t kDigestLength = 256;
constexpr char kFiller = '.';
constexpr std::string_view kArgon2idPrefix = "$argon2id$";

static_assert(crypto_pwhash_STRBYTES < kDigestLength);

// Interactive limits (64 MiB, 2 passes): the gate and the options OK run on
// the window's thread, where this takes a fraction of a second. The moderate
// limits would stall the window for about a second and take 256 MiB, for
// little gain: whoever can read the settings file can also rewrite it.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

void wipe(std::string& secret) {
    secret.resize(secret.capacity());
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

bool plainEquals(std::string_view stored, std::string_view typed) {
    // The length may show; the contents are compared in constant time.
    if (stored.size() != typed.size()) {
        return false;
    }
    return sodium_memcmp(stored.data(), typed.data(), stored.size()) == 0;
}

bool isPlainPassword(std::string_view stored) {
    return !stored.empty() && stored != kNoPasswordMarker && !isPasswordDigest(stored);
}

} // namespace

std::string passwordDigest(std::string_view password) {
    char text[crypto_pwhash_STRBYTES] = {};
    if (!sodiumReady() ||
        crypto_pwhash_str(text, password.data(), password.size(), kOpsLimit, kMemLimit) != 0) {
        return {};
    }
    std::string digest(text);
    if (!digest.starts_with(kArgon2idPrefix)) {
        return {};
    }
    digest.resize(kDigestLength, kFiller);
    return digest;
}

bool isPasswordDigest(std::string_view stored) {
    return stored.size() == kDigestLength && stored.starts_with(kArgon2idPrefix);
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
    if (stored.empty()) {
        return false;
    }
    if (!isPasswordDigest(stored)) {
        return plainEquals(stored, typed);
    }
    if (!sodiumReady()) {
        return false;
    }
    const std::string text(stored.substr(0, stored.find(kFiller)));
    return crypto_pwhash_str_verify(text.c_str(), typed.data(), typed.size()) == 0;
}

AccessGate::~AccessGate() { wipe(zugangsPasswort_); }

bool AccessGate::setUp(const IniFile& ini) {
    wipe(zugangsPasswort_);
    std::string stored = settings::read(ini, settings::kDdeSuchen);
    if (stored.empty()) {
        state_ = State::Locked;
        return true;
    }
    if (stored == kNoPasswordMarker) {
        state_ = State::Open;
        return false;
    }
    state_ = State::Closed;
    zugangsPasswort_ = std::move(stored);
    return false;
}

bool AccessGate::Zugangssperre(const Prompt& prompt, const Message& message,
                               const Message& status) {
    if (state_ == State::Open) {
        return true;
    }
    status(kWarteAufPasswort);
    std::string typed = prompt();
    if (typed.empty()) {
        return false;
    }
    const bool match = passwordMatches(zugangsPasswort_, typed);
    wipe(typed);
    if (!match) {
        message(kZugangVerweigert);
        return false;
    }
    state_ = State::Open;
    wipe(zugangsPasswort_);
    return true;
}

std::string PasswordOptions::fieldText(const IniFile& ini) {
    const std::string stored = settings::read(ini, settings::kDdeSuchen);
    return stored == kNoPasswordMarker ? std::string() : std::string(kPasswordPlaceholder);
}

bool PasswordOptions::apply(IniFile& ini, bool fieldChanged, std::string_view fieldText) {
    if (fieldChanged && fieldText.empty()) {
        return settings::write(ini, settings::kDdeSuchen, kNoPasswordMarker);
    }
    std::string secret;
    if (fieldChanged) {
        secret = fieldText;
    } else {
        secret = settings::read(ini, settings::kDdeSuchen);
        if (!isPlainPassword(secret)) {
            wipe(secret);
            return true; // no password, destroyed, or already a digest: stays
        }
    }
    const std::string digest = passwordDigest(secret);
    wipe(secret);
    return !digest.empty() && settings::write(ini, settings::kDdeSuchen, digest);
}

} // namespace bildax
