// Writes BXCRYPT containers as the format describes them, for tests: the
// 569-byte header (magic and version, method, comment and file name
// enciphered in ECB under their keys, "CRC 2", "CRC 1" and the size as
// decimal text padded with blanks), then the enclosed file enciphered in ECB
// under the password, zero-padded to whole blocks.
//
// "CRC 1" is the CRC-32 of the enclosed file, "CRC 2" the CRC-32 of the
// payload as stored, both as signed 32-bit numbers.
#pragma once

#include "container/container_reader.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bildax::test {

struct ContainerFields {
    std::string magic = "BXCRYPT100";
    std::string method = "B";
    std::string comment = "Urlaubsbilder 1998";
    // The stored name and the key bytes, as the writer's code page has them.
    std::string storedName = "bild.ppm";
    std::string password = "passwort123";
    std::string content = "P6 2 1 255\n\xff\x00\x00\x00\xff\x00";
    std::string commentKey{DefaultKommentarSchluessel};
    std::string nameKey{DefaultDateinamenSchluessel};
    // Field texts other than the natural ones (padded with blanks to 16).
    std::optional<std::string> crc2Text;
    std::optional<std::string> crc1Text;
    std::optional<std::string> sizeText;
};

std::string makeContainer(const ContainerFields& fields);

// The natural text of a number field: signed decimal.
std::string crcText(std::string_view data);

} // namespace bildax::test
