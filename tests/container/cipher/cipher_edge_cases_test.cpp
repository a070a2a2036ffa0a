// Edge cases of the cipher component: key lengths, padding, empty input,
// piece boundaries of the file loop, in-place chaining, the CFB register,
// the random vector, and what is refused.
#include "container/cipher/cipher_support.h"
#include "container/cipher/posix_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

namespace bildax {
namespace {

using test::decipherBytes;
using test::encipherBuffer;

// Sixteen bytes are two whole cipher blocks, so padding plays no part in results made from it.
const std::string block16 = "0123456789abcdef";

// The chaining modes' cases all use this vector and key.
void chained(TBlowFish& bf, TCipherMode mode) {
    bf.CipherMode = mode;
    // Eight characters fill the register exactly, so neither the zero filling nor the random
    // vector comes into play.
    bf.IVector = "ivvector";
    bf.Key = "schluessel";
}

std::string decipherWithKey(const std::string& key, TCipherMode mode = ECBMode) {
    // A new component for each call keeps keys and registers of earlier calls out of the result,
    // so equal results mean the keys had the same effect.
    TBlowFish bf;
    bf.CipherMode = mode;
    bf.IVector = "12345678";
    bf.Key = key;
    return decipherBytes(bf, block16);
}

TEST(CipherKeys, LengthsOutsideEightToSixtyFiveRunUnkeyed) {
    // The empty key gives the reference result for a component that runs without a key.
    const std::string unkeyed = decipherWithKey("");
    struct Row {
        std::size_t length;
        bool keyed;
    };
    // The rows sit directly on both sides of each limit: 7 and 8, 65 and 66.
    for (const Row row : {Row{1, false}, Row{7, false}, Row{8, true}, Row{65, true}, Row{66, false},
                          Row{300, false}}) {
        SCOPED_TRACE(row.length);
        const std::string key(row.length, 'k');
        const std::string result = decipherWithKey(key);
        if (!row.keyed) {
            EXPECT_EQ(result, unkeyed);
            continue;
        }
        EXPECT_NE(result, unkeyed);
        // Every character counts, the last one included.
        std::string changedLast = key;
        // Blowfish mixes up to 72 key bytes into its 18 words of 32 bits, so even the 65th
        // character must change the result.
        changedLast.back() = 'x';
        EXPECT_NE(decipherWithKey(changedLast), result);
    }
}

TEST(CipherKeys, OutOfRangeKeyIsEmptiedInTheComponent) {
    TBlowFish bf;
    bf.Key = "short";
    const std::string first = decipherBytes(bf, block16);
    // The next preparation without a new key still runs unkeyed.
    EXPECT_EQ(decipherBytes(bf, block16), first);
    EXPECT_EQ(first, decipherWithKey(""));
}

TEST(CipherKeys, DestructionOverwritesTheKey) {
    // A short key lives inside the object; after destruction its storage
    // must not hold the key's characters any more.
    alignas(TBlowFish) unsigned char storage[sizeof(TBlowFish)];
    auto* bf = new (storage) TBlowFish;
    // The key has to be short enough for the string's internal buffer; with a heap buffer, the
    // search below would find nothing even if the key were left in memory.
    bf->Key = "Geheim1234";
    const std::string_view secret = "Geheim1234";
    bf->~TBlowFish();
    const std::string_view bytes(reinterpret_cast<const char*>(storage), sizeof storage);
    EXPECT_EQ(bytes.find(secret), std::string_view::npos);
}

TEST(CipherKeys, WipeLeavesNothingOfTheKeyAndTheComponentWorksAgain) {
    const std::string cipher(64, 'z');
    TBlowFish bf;
    chained(bf, CBCMode);
    const std::string first = decipherBytes(bf, cipher);
    // Checked before the wipe, since a component that was zero from the start would pass the later
    // check without proving anything.
    ASSERT_FALSE(test::cipherWiped(bf));
    ASSERT_EQ(bf.IVRegisterBytes().size(), 8u);

    bf.Wipe();
    EXPECT_TRUE(test::cipherWiped(bf));
    EXPECT_EQ(bf.InputPointer, nullptr);
    EXPECT_EQ(bf.OutputPointer, nullptr);
    EXPECT_EQ(bf.InputLength, 0);
    // The key went too: the next preparation runs unkeyed.
    bf.CipherMode = ECBMode;
    // The reference is made in ECB mode, so the component had to leave CBC for the two results to
    // be comparable.
    EXPECT_EQ(decipherBytes(bf, block16), decipherWithKey(""));

    // A new key prepares everything anew.
    chained(bf, CBCMode);
    EXPECT_EQ(decipherBytes(bf, cipher), first);
}

TEST(CipherBuffers, EcbPadsThirteenBytesToSixteen) {
    TBlowFish bf;
    bf.Key = "schluessel";
    bf.InputType = SourceString;
    // With SourceString this call processes no data; it builds the key tables and the register
    // that the buffer operations need.
    bf.DecryptSource(false);
    // A filler other than zero makes the padding visible: bytes 13 to 15 must turn to 0, and byte
    // 16 must keep 0xAA.
    bf.WorkBuffer.fill(0xAA);
    std::copy(block16.begin(), block16.begin() + 13, bf.WorkBuffer.begin());
    bf.InputLength = 13;
    // Twice the expected output length, so that writing past the 16 bytes would overwrite a filler
    // character.
    std::string out(32, '#');
    bf.OutputPointer = out.data();
    bf.DecryptBuffer();
    // The padded length is reported back through InputLength: 13 is rounded up to 16.
    EXPECT_EQ(bf.InputLength, 16);
    for (int i = 13; i < 16; ++i) {
        EXPECT_EQ(bf.WorkBuffer[i], 0) << i;
    }
    EXPECT_EQ(bf.WorkBuffer[16], 0xAA);
    EXPECT_NE(out.substr(0, 16), std::string(16, '#'));
    EXPECT_EQ(out.substr(16), std::string(16, '#'));
}

TEST(CipherBuffers, ZeroLengthWritesNothingInAnyMode) {
    for (const TCipherMode mode : {ECBMode, CBCMode, CFBMode}) {
        for (const bool encipher : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(mode) << encipher);
            TBlowFish bf;
            bf.CipherMode = mode;
            bf.Key = "schluessel";
            bf.InputType = SourceString;
            bf.DecryptSource(false);
            std::string out(16, '#');
            bf.OutputPointer = out.data();
            // Zero is already a multiple of the block size, so not even a block of padding may be
            // produced.
            bf.InputLength = 0;
            encipher ? bf.EncryptBuffer() : bf.DecryptBuffer();
            EXPECT_EQ(bf.InputLength, 0);
            EXPECT_EQ(out, std::string(16, '#'));
        }
    }
}

TEST(CipherBuffers, CbcInPlaceEqualsSeparateArea) {
    // 50 bytes are padded to 56, so the in-place run covers a padded last block as well.
    const std::string cipher = std::string(40, 'c') + "0123456789";
    TBlowFish separate;
    chained(separate, CBCMode);
    const std::string expected = decipherBytes(separate, cipher);

    TBlowFish inPlace;
    chained(inPlace, CBCMode);
    inPlace.InputType = SourceString;
    inPlace.DecryptSource(false);
    std::copy(cipher.begin(), cipher.end(), inPlace.WorkBuffer.begin());
    inPlace.InputLength = static_cast<std::uint16_t>(cipher.size());
    // Input and output are the same memory here. CBC needs each ciphertext block again to decipher
    // the next one, so it must be kept before the plaintext overwrites it.
    inPlace.OutputPointer = inPlace.WorkBuffer.data();
    inPlace.DecryptBuffer();
    EXPECT_EQ(
        std::string(inPlace.WorkBuffer.begin(), inPlace.WorkBuffer.begin() + inPlace.InputLength),
        expected);
}

TEST(CipherBuffers, CfbOnThirteenBytesShiftsTheRegister) {
    const std::string cipher = "ABCDEFGHIJKLM";
    TBlowFish bf;
    chained(bf, CFBMode);
    // CFB works as a stream, so 13 bytes stay 13 and no padding is added.
    EXPECT_EQ(decipherBytes(bf, cipher).size(), 13u);
    EXPECT_EQ(bf.InputLength, 13);
    // After the whole block the register held ciphertext bytes 0 to 7; the
    // chunk of 5 keeps its bytes 5 to 7 and appends ciphertext bytes 8 to 12.
    const auto reg = bf.IVRegisterBytes();
    EXPECT_EQ(std::string(reg.begin(), reg.end()), "FGHIJKLM");
}

TEST(CipherBuffers, SplitCbcContinuesTheRegisterWhenKeyReady) {
    const std::string cipher(64, 'z');
    TBlowFish whole;
    chained(whole, CBCMode);
    const std::string expected = decipherBytes(whole, cipher);

    TBlowFish split;
    chained(split, CBCMode);
    // The cut at 24 lies on a block boundary. A cut inside a block would pad the first part and
    // break the chain.
    std::string first = decipherBytes(split, cipher.substr(0, 24));
    split.InputType = SourceByteArray;
    // Kept in a variable because the component holds a bare pointer into it until the call below
    // has finished.
    const std::string rest = cipher.substr(24);
    split.InputPointer = rest.data();
    split.InputLength = static_cast<std::uint16_t>(rest.size());
    std::string second(rest.size(), '\0');
    split.OutputPointer = second.data();
    // Passing true skips the preparation, so the register still holds the third ciphertext block.
    // With false it would be loaded from the vector again, and the first block of the second part
    // would come out differently.
    split.DecryptSource(true);
    EXPECT_EQ(first + second, expected);
}

TEST(CipherVector, EmptyVectorIsMadeAtRandomFromPrintableCharacters) {
    for (const TCipherMode mode : {CBCMode, CFBMode}) {
        TBlowFish bf;
        bf.CipherMode = mode;
        bf.Key = "schluessel";
        bf.InputType = SourceString;
        bf.DecryptSource(false);
        // The vector is written back into IVector, where the caller can read which one was used.
        ASSERT_EQ(bf.IVector.size(), 8u);
        for (const char c : bf.IVector) {
            EXPECT_GE(c, '!');
            EXPECT_LE(c, '}');
        }
        const auto reg = bf.IVRegisterBytes();
        EXPECT_EQ(std::string(reg.begin(), reg.end()), bf.IVector);
        // The made vector stays and is used again.
        const std::string made = bf.IVector;
        // Preparing again must not draw another vector, or data made with the first could no
        // longer be matched to it.
        bf.DecryptSource(false);
        EXPECT_EQ(bf.IVector, made);
    }
}

TEST(CipherVector, EcbMakesNoVector) {
    TBlowFish bf;
    bf.Key = "schluessel";
    bf.InputType = SourceString;
    bf.DecryptSource(false);
    EXPECT_TRUE(bf.IVector.empty());
    EXPECT_TRUE(bf.IVRegisterBytes().empty());
}

TEST(CipherVector, ShortVectorIsFilledWithZeroBytes) {
    TBlowFish bf;
    bf.CipherMode = CBCMode;
    bf.IVector = "abc";
    bf.Key = "schluessel";
    bf.InputType = SourceString;
    bf.DecryptSource(false);
    const auto reg = bf.IVRegisterBytes();
    // The explicit length of 8 is needed because a string made from the bare literal would end at
    // the first zero byte.
    EXPECT_EQ(std::string(reg.begin(), reg.end()), std::string("abc\0\0\0\0\0", 8));
}

TEST(CipherSources, SourceStringChangesNothing) {
    TBlowFish bf;
    bf.Key = "schluessel";
    bf.InputType = SourceString;
    bf.InputString = "Klartext";
    bf.InputLength = 8;
    std::string out(8, '#');
    bf.OutputPointer = out.data();
    bf.DecryptSource(false);
    // The helpers and many tests here prepare a component this way and rely on the call leaving
    // output and length alone.
    EXPECT_EQ(out, std::string(8, '#'));
    EXPECT_EQ(bf.InputLength, 8);
}

TEST(CipherSources, ByteArrayAboveTheWorkBufferIsRefused) {
    TBlowFish bf;
    bf.Key = "schluessel";
    // Both areas are larger than the refused length, so a call that went ahead by mistake would
    // stay inside the test's own memory.
    std::string in(5000, 'x');
    std::string out(5000, '#');
    bf.InputType = SourceByteArray;
    bf.InputPointer = in.data();
    bf.OutputPointer = out.data();
    bf.InputLength = TCrypto::WorkSize + 1;
    EXPECT_THROW(bf.DecryptSource(false), std::length_error);
    // The refusal comes before any output is written, and the length stays as the caller set it.
    EXPECT_EQ(out, std::string(5000, '#'));
    EXPECT_EQ(bf.InputLength, TCrypto::WorkSize + 1);
    // The buffer operations refuse it as well.
    EXPECT_THROW(bf.DecryptBuffer(), std::length_error);
    EXPECT_THROW(bf.EncryptBuffer(), std::length_error);
    // 4096 itself is fine.
    bf.InputLength = TCrypto::WorkSize;
    EXPECT_NO_THROW(bf.DecryptSource(false));
}

// GoogleTest builds a new fixture for each test, so each test starts with an empty folder.
class CipherFiles : public ::testing::Test {
protected:
    std::uintmax_t decipherFile(std::size_t size, TCipherMode mode) {
        test::writeFile(folder / "in", std::string(size, 'p'));
        TBlowFish bf;
        bf.CipherMode = mode;
        // The vector stays empty, so the chaining modes make a random one. That changes the output
        // bytes but not the length, which is all that is returned.
        bf.Key = "schluessel";
        bf.InputType = SourceFile;
        bf.InputFilePath = folder / "in";
        bf.OutputFilePath = folder / "out";
        bf.DecryptSource(false);
        return std::filesystem::file_size(folder / "out");
    }
    test::TempDir folder;
};

TEST_F(CipherFiles, OutputLengthsAtPieceBoundaries) {
    struct Row {
        std::size_t input;
        TCipherMode mode;
        std::uintmax_t output;
    };
    // ECB and CBC round up to whole blocks: 5001 bytes need 626 blocks, or 5008 bytes. Whole
    // multiples such as 8192 gain no extra block, an empty input gives an empty output, and CFB
    // keeps the length.
    for (const Row row : {Row{0, ECBMode, 0}, Row{4096, ECBMode, 4096}, Row{5001, ECBMode, 5008},
                          Row{5001, CBCMode, 5008}, Row{5001, CFBMode, 5001}, Row{0, CFBMode, 0},
                          Row{8192, ECBMode, 8192}, Row{13, CFBMode, 13}}) {
        SCOPED_TRACE(testing::Message() << row.input << " mode " << int(row.mode));
        EXPECT_EQ(decipherFile(row.input, row.mode), row.output);
    }
}

TEST_F(CipherFiles, OutputIsEmptiedWhenPresent) {
    test::writeFile(folder / "out", std::string(10000, 'o'));
    // If the old content were kept, the file would still have 10000 bytes.
    EXPECT_EQ(decipherFile(8, ECBMode), 8u);
}

TEST_F(CipherFiles, OpenFilesGiveTheSameBytesFromTheirPositions) {
    const std::string plain(5001, 'p');
    test::writeFile(folder / "in", plain);
    TBlowFish named;
    // No mode is set on either component. The default ECB uses no vector, so both outputs can be
    // compared byte by byte.
    named.Key = "schluessel";
    named.InputType = SourceFile;
    named.InputFilePath = folder / "in";
    named.OutputFilePath = folder / "out";
    named.DecryptSource(false);

    // The input begins after a header of 3 bytes; the output keeps its first
    // byte.
    test::writeFile(folder / "in2", "hdr" + plain);
    PosixFile input = PosixFile::openRead(folder / "in2");
    // Deciphering starts at the current position, so the three header bytes must be skipped first.
    input.seek(3);
    PosixFile output = PosixFile::createExclusive(folder / "out2", 0600);
    output.writeAll("x", 1);
    TBlowFish open;
    open.Key = "schluessel";
    open.DecryptFiles(input, output, false);
    // DecryptFiles leaves the output open, and closing it is up to the caller.
    EXPECT_TRUE(output.isOpen());
    output.close();
    EXPECT_EQ(test::readFile(folder / "out2"), "x" + test::readFile(folder / "out"));
}

TEST_F(CipherFiles, FileErrorsAreThrown) {
    TBlowFish bf;
    bf.Key = "schluessel";
    bf.InputType = SourceFile;

    // Missing input: nothing is created.
    bf.InputFilePath = folder / "missing";
    bf.OutputFilePath = folder / "out";
    EXPECT_THROW(bf.DecryptSource(false), std::filesystem::filesystem_error);
    // The input has to be opened before the output is created for this to hold.
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));

    // Output in a folder that does not exist.
    test::writeFile(folder / "in", "12345678");
    bf.InputFilePath = folder / "in";
    bf.OutputFilePath = folder / "no-folder" / "out";
    EXPECT_THROW(bf.DecryptSource(false), std::filesystem::filesystem_error);

    // A read that fails (a folder opened as a file).
    bf.InputFilePath = folder.path();
    bf.OutputFilePath = folder / "out";
    // POSIX lets a folder be opened for reading but fails the read itself, so this reaches the
    // error path after a successful open.
    EXPECT_THROW(bf.DecryptSource(false), std::filesystem::filesystem_error);

    // A full disk is an error, not a silently shorter output.
    if (std::filesystem::exists("/dev/full")) {
        bf.InputFilePath = folder / "in";
        // On Linux, writes to this device fail as if no space were left.
        bf.OutputFilePath = "/dev/full";
        EXPECT_THROW(bf.DecryptSource(false), std::filesystem::filesystem_error);
    }
}

} // namespace
} // namespace bildax
