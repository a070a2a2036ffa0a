// The reader of BXCRYPT containers (*.bxy): a header of 569 bytes (magic and
// version, method, enciphered comment and file name, two CRC values and the
// plain size as decimal text), then the enclosed file enciphered with
// Blowfish in ECB under the user's password.
//
// Decode_blow asks for the password, checks the header, recovers the stored
// name, deciphers the payload into the program folder, cuts it to the stored
// size, checks the CRC and opens the result through the host's open road;
// afterwards the deciphered file is deleted. Progress and errors go to the
// host's status panel and message boxes.
#pragma once

#include "container/cipher/blowunit.h"
#include "container/container_host.h"

#include "common/settings_keys.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace bildax {

// Where the two keys of the enciphered header fields are kept, and the
// values with which the containers in use were written.
inline constexpr std::string_view ContainerSettingsSection =
    settings::kContainerKommentarSchluessel.section;
inline constexpr std::string_view KommentarSchluesselKey =
    settings::kContainerKommentarSchluessel.key;
inline constexpr std::string_view DateinamenSchluesselKey =
    settings::kContainerDateinamenSchluessel.key;
inline constexpr std::string_view DefaultKommentarSchluessel =
    settings::kContainerKommentarSchluessel.defaultValue;
inline constexpr std::string_view DefaultDateinamenSchluessel =
    settings::kContainerDateinamenSchluessel.defaultValue;

// Name of the temporary file in the program folder.
inline constexpr std::string_view ContainerTempFileName = "blfsh1.tmp";

class ContainerReader {
public:
    explicit ContainerReader(ContainerHost& host) : host_(host) {}

    // Reads the container; the effects are the opened picture, the status
    // texts and the messages.
    void Decode_blow(const std::filesystem::path& containerName);

    // The first 240 characters of the stored single-byte text with trailing
    // blanks removed; leading blanks stay.
    static std::string Trim(std::string_view text);

    // The cipher component, for inspection: wiped after every reading.
    const TBlowFish& cipher() const { return BlowFish1; }

private:
    class Reading;

    ContainerHost& host_;
    TBlowFish BlowFish1;
};

} // namespace bildax
