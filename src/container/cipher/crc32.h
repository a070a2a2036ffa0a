// CRC-32 of ISO 3309 / ITU-T V.42, the one of zip archives: reflected
// polynomial 0xEDB88320, initial value 0xFFFFFFFF, result inverted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace bildax {

namespace detail {

constexpr std::array<std::uint32_t, 256> makeCrc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

} // namespace detail

// Entry i: the byte i run through the bitwise rule eight times.
inline constexpr std::array<std::uint32_t, 256> Crc32Table = detail::makeCrc32Table();

// Continues the running value crc over count bytes of buffer (the value is
// not inverted here). A count of 0 or less changes nothing.
std::uint32_t Crc32Update(std::ptrdiff_t count, const void* buffer, std::uint32_t crc);

// The CRC-32 of a whole file, read in pieces of 32000 bytes; 0xFFFFFFFF when
// no file of that name exists. A file that exists but cannot be opened throws
// std::filesystem::filesystem_error; a read error ends the data.
std::uint32_t FileCrc32(const std::filesystem::path& fileName);

class PosixFile;
// The CRC-32 of an open file from its position to its end, read as above.
std::uint32_t FileCrc32(PosixFile& file);

} // namespace bildax
