/*
 * Computes the checksum of memory and of files, sixteen bytes per step where enough are left. Both
 * FileCrc32 functions end in the same loop, which passes each piece to Crc32Update and hands the
 * running value on to the next. Inversion is left to that loop, so a direct caller of Crc32Update
 * must supply the initial value and invert the final one.
 */
#include "container/cipher/crc32.h"

#include "container/cipher/posix_file.h"

#include <memory>

namespace bildax {

namespace {

// Slicing by 16: table k gives the effect of a byte followed by k zero bytes,
// so sixteen bytes are folded in with sixteen independent lookups.
constexpr std::size_t Slices = 16;

constexpr std::array<std::array<std::uint32_t, 256>, Slices> makeSliceTables() {
    std::array<std::array<std::uint32_t, 256>, Slices> t{};
    t[0] = Crc32Table;
    // Each table comes from the one before by running one more zero byte through the bytewise
    // rule. Entry 128 is 0xEDB88320 in table 0; in table 1 it is 0x00EDB883 xor Crc32Table[0x20],
    // which is 0x3B83984B.
    for (std::size_t k = 1; k < Slices; ++k) {
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint32_t prev = t[k - 1][i];
            t[k][i] = (prev >> 8) ^ Crc32Table[prev & 0xFF];
        }
    }
    return t;
}

alignas(64) constexpr auto SliceTables = makeSliceTables();

inline std::uint32_t loadLittleEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// A multiple of 16, so a full piece is folded in 2000 steps and leaves nothing to the bytewise
// loop.
constexpr std::size_t PieceSize = 32000;

} // namespace

std::uint32_t Crc32Update(std::ptrdiff_t count, const void* buffer, std::uint32_t crc) {
    if (count <= 0) {
        return crc;
    }
    const auto* p = static_cast<const unsigned char*>(buffer);
    auto n = static_cast<std::size_t>(count);
    const auto& t = SliceTables;
    while (n >= Slices) {
        // Bytes 4 to 15 do not depend on the running value: their lookups
        // run ahead, and only the first four wait for the previous step.
        const std::uint32_t b = loadLittleEndian(p + 4);
        const std::uint32_t c = loadLittleEndian(p + 8);
        const std::uint32_t d = loadLittleEndian(p + 12);
        const std::uint32_t rest =
            (t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24]) ^
            (t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24]) ^
            (t[3][d & 0xFF] ^ t[2][(d >> 8) & 0xFF] ^ t[1][(d >> 16) & 0xFF] ^ t[0][d >> 24]);
        // The running value is 32 bits wide and so meets only the first four bytes. Byte 0 has 15
        // bytes after it in the step and therefore uses table 15.
        const std::uint32_t a = loadLittleEndian(p) ^ crc;
        crc = rest ^ ((t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF]) ^
                      (t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24]));
        p += Slices;
        n -= Slices;
    }
    // Takes the 0 to 15 bytes left over: 35 bytes make two steps of sixteen and three single ones.
    while (n-- > 0) {
        crc = (crc >> 8) ^ Crc32Table[(*p++ ^ crc) & 0xFF];
    }
    return crc;
}

std::uint32_t FileCrc32(const std::filesystem::path& fileName) {
    std::error_code error;
    // This form of exists does not throw; a check that fails counts as a missing file.
    if (!std::filesystem::exists(fileName, error)) {
        return 0xFFFFFFFFu;
    }
    PosixFile file = PosixFile::openRead(fileName);
    return FileCrc32(file);
}

std::uint32_t FileCrc32(PosixFile& file) {
    std::error_code error;
    const auto buffer = std::make_unique<unsigned char[]>(PieceSize);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (;;) {
        const std::size_t count = file.readFully(buffer.get(), PieceSize, error);
        if (count > 0) {
            crc = Crc32Update(static_cast<std::ptrdiff_t>(count), buffer.get(), crc);
        }
        // readFully stops short only at the end or on an error, so a short count ends the loop.
        // The bytes read before an error are already included.
        if (count < PieceSize || error) {
            break;
        }
    }
    // An empty file gives 0, which keeps it apart from the result for a missing one.
    return ~crc;
}

} // namespace bildax
