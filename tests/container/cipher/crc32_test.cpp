// The file CRC-32 against the published values and zlib's crc32.
#include "container/cipher/crc32.h"
#include "support/temp_dir.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace bildax {
namespace {

// zlib inverts the value at the start and end by itself. Crc32Update leaves both to its caller,
// hence the start value 0xFFFFFFFF and the ~ in the comparisons.
std::uint32_t zlibCrc(std::string_view data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string randomData(std::size_t n, unsigned seed) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) {
        c = static_cast<char>(rng());
    }
    return s;
}

TEST(Crc32Table, IsThePublishedTable) {
    EXPECT_EQ(Crc32Table[0], 0u);
    EXPECT_EQ(Crc32Table[1], 0x77073096u);
    // Index 128 has just its top bit set. Seven shifts bring that bit to the bottom, and the
    // eighth leaves exactly the reversed polynomial.
    EXPECT_EQ(Crc32Table[128], 0xEDB88320u);
    EXPECT_EQ(Crc32Table[255], 0x2D02EF8Du);
    const z_crc_t* zlibTable = get_crc_table();
    for (std::size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(Crc32Table[i], zlibTable[i]) << i;
    }
}

TEST(Crc32Update, KnownValuesAndCounts) {
    EXPECT_EQ(~Crc32Update(9, "123456789", 0xFFFFFFFFu), 0xCBF43926u);
    // A count of zero or below returns the running value unchanged.
    EXPECT_EQ(Crc32Update(0, "abc", 0x12345678u), 0x12345678u);
    EXPECT_EQ(Crc32Update(-5, "abc", 0x12345678u), 0x12345678u);
}

TEST(Crc32Update, AgreesWithZlibOnEveryLengthAndSplit) {
    const std::string data = randomData(300, 1);
    for (std::size_t n = 0; n <= data.size(); ++n) {
        const std::string_view part(data.data(), n);
        EXPECT_EQ(~Crc32Update(static_cast<std::ptrdiff_t>(n), part.data(), 0xFFFFFFFFu),
                  zlibCrc(part))
            << n;
    }
    // Running on over pieces of odd lengths and alignments.
    const std::string big = randomData(100003, 2);
    std::uint32_t crc = 0xFFFFFFFFu;
    std::size_t pos = 0;
    // The steps run 1, 4, 13, 40, 121, 364, 96 and so on. The added 1 keeps them between 1 and
    // 997, so the loop always advances.
    for (std::size_t step = 1; pos < big.size(); step = step * 3 % 997 + 1) {
        const std::size_t n = std::min(step, big.size() - pos);
        crc = Crc32Update(static_cast<std::ptrdiff_t>(n), big.data() + pos, crc);
        pos += n;
    }
    EXPECT_EQ(~crc, zlibCrc(big));
}

class FileCrc32Test : public ::testing::Test {
protected:
    std::uint32_t crcOf(std::string_view data) {
        test::writeFile(folder / "f", data);
        return FileCrc32(folder / "f");
    }
    test::TempDir folder;
};

TEST_F(FileCrc32Test, EmptyAndMissingFiles) {
    // Without data the start value is merely inverted, which gives 0. A missing file gives
    // 0xFFFFFFFF and no exception.
    EXPECT_EQ(crcOf(""), 0u);
    EXPECT_EQ(FileCrc32(folder / "missing"), 0xFFFFFFFFu);
}

TEST_F(FileCrc32Test, PieceBoundaries) {
    // The sizes lie just below, on and just above 32000, then at two full pieces and beyond.
    for (const std::size_t size : {1, 31999, 32000, 32001, 64000, 100000}) {
        const std::string data = randomData(size, static_cast<unsigned>(size));
        EXPECT_EQ(crcOf(data), zlibCrc(data)) << size;
    }
}

TEST_F(FileCrc32Test, FileThatCannotBeOpenedThrows) {
    // A socket exists as a name but cannot be opened as a file (also not by
    // root, unlike a file without permissions).
    const std::string name = (folder / "socket").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must leave room for the closing zero byte, which the zeroed structure already
    // provides.
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Binding creates the socket's entry in the folder; the fixture removes it with the rest.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_THROW(FileCrc32(name), std::filesystem::filesystem_error);
    close(fd);
}

} // namespace
} // namespace bildax
