// The settings file: an INI text file of [section] lines and key=value lines.
//
// Section and key names compare without regard to case. Every read takes a
// default, returned when the file, the section or the key is missing or the
// value does not fit the type. Reads see the file as it is on disk now, so two
// objects on the same file (or another process) stay consistent.
//
// A write changes only the one line it concerns: comments, unknown keys and
// the order of the file stay. Each write reaches the disk at once and
// atomically (a complete new file is renamed over the old one), so a crash
// never leaves a half-written file. Write errors return false.
//
// Values are read without the blanks around them. A write whose section, key
// or value would not stay on its one line (a line break; a section name with
// ']', a key with '=' or '[') is refused with false, so that no value can add
// keys or sections of its own. A new key goes at the end of its section, a new
// section at the end of the file; the file's line ends (CR LF or LF) stay.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bildax {

class IniFile {
public:
    explicit IniFile(std::filesystem::path file);

    const std::filesystem::path& fileName() const { return file_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Signed decimal, or hexadecimal after "0x"; anything else (also a value
    // beyond 32 bits) reads as the default.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;
    // Read as an integer: non-zero is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    bool WriteBool(std::string_view section, std::string_view key, bool value); // "1" / "0"

    // Keys of a section in file order (empty when the section is missing).
    std::vector<std::string> ReadSection(std::string_view section) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Removes the section with all its lines.
    bool EraseSection(std::string_view section);
    // Removes one key.
    bool DeleteKey(std::string_view section, std::string_view key);

private:
    std::filesystem::path file_;
};

} // namespace bildax
