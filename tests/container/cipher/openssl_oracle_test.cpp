// OpenSSL's Blowfish as an independent oracle: random keys of every usable
// length, random data and vectors, all three modes, through the buffer
// operations and through the file loop.
#include "container/cipher/cipher_support.h"
#include "support/temp_dir.h"

#include <openssl/blowfish.h>

#include <gtest/gtest.h>

#include <random>

namespace bildax {
namespace {

using test::decipherBytes;
using test::encipherBuffer;

std::string randomBytes(std::mt19937& rng, std::size_t n) {
    // The distribution draws int because the standard does not allow character types here. The
    // generator comes by reference, so successive calls continue one sequence instead of repeating
    // it.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, '\0');
    for (auto& c : s) {
        c = static_cast<char>(byte(rng));
    }
    return s;
}

// OpenSSL over the whole data; ECB and CBC get the zero padding that the
// component applies.
std::string oracle(TCipherMode mode, bool encipher, const std::string& key, const std::string& iv,
                   std::string data) {
    BF_KEY schedule;
    BF_set_key(&schedule, static_cast<int>(key.size()),
               reinterpret_cast<const unsigned char*>(key.data()));
    if (mode != CFBMode) {
        // Rounds up to whole blocks: 13 becomes 20 / 8 * 8 = 16, while 0 and exact multiples stay
        // as they are.
        data.resize((data.size() + 7) / 8 * 8, '\0');
    }
    std::string out(data.size(), '\0');
    auto* in = reinterpret_cast<const unsigned char*>(data.data());
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // OpenSSL changes the vector while it chains, so it works on a copy. The vector passed in may
    // have at most 8 bytes.
    unsigned char ivec[8];
    std::copy(iv.begin(), iv.end(), ivec);
    const int direction = encipher ? BF_ENCRYPT : BF_DECRYPT;
    switch (mode) {
    case ECBMode:
        // The ECB function handles a single block of 8 bytes per call, unlike the two chaining
        // functions, which take the whole length.
        for (std::size_t i = 0; i < data.size(); i += 8) {
            BF_ecb_encrypt(in + i, o + i, &schedule, direction);
        }
        break;
    case CBCMode:
        BF_cbc_encrypt(in, o, static_cast<long>(data.size()), &schedule, ivec, direction);
        break;
    case CFBMode: {
        // Holds the position inside the current register block; 0 means a fresh block begins.
        int num = 0;
        BF_cfb64_encrypt(in, o, static_cast<long>(data.size()), &schedule, ivec, &num, direction);
        break;
    }
    }
    return out;
}

TEST(BlowfishOracle, BuffersAgreeWithOpenSsl) {
    // The fixed seed repeats the same 300 rounds in each run, so the sizes in a failure message
    // lead back to the same data.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::size_t> keyLength(TBlowFish::MinKeyLength,
                                                         TBlowFish::MaxKeyLength);
    // Both ends are included, so an empty buffer and a full one of 4096 bytes may be drawn.
    std::uniform_int_distribution<std::size_t> dataLength(0, TCrypto::WorkSize);
    for (int round = 0; round < 300; ++round) {
        // Relies on the three modes having the values 0 to 2, which gives each of them 100 rounds.
        const auto mode = static_cast<TCipherMode>(round % 3);
        const std::string key = randomBytes(rng, keyLength(rng));
        const std::string iv = randomBytes(rng, 8);
        const std::string data = randomBytes(rng, dataLength(rng));
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(mode) << " key " << key.size() << " data " << data.size());
        TBlowFish bf;
        bf.CipherMode = mode;
        bf.IVector = iv;
        bf.Key = key;
        // Random bytes serve as ciphertext as well, since a block cipher can decipher any block.
        EXPECT_EQ(decipherBytes(bf, data), oracle(mode, false, key, iv, data));
        bf.Key = key;
        // The helper prepares the component again and loads the register from the vector, so
        // enciphering starts where the oracle does and not where deciphering ended.
        EXPECT_EQ(encipherBuffer(bf, data), oracle(mode, true, key, iv, data));
    }
}

TEST(BlowfishOracle, FileLoopAgreesWithOpenSsl) {
    test::TempDir folder;
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> keyLength(TBlowFish::MinKeyLength,
                                                         TBlowFish::MaxKeyLength);
    // The sizes surround the block size of 8 and the work buffer of 4096, where padding or the
    // step to the next piece could go wrong.
    for (const std::size_t size : {0, 1, 7, 8, 4095, 4096, 4097, 5001, 8192, 12345}) {
        for (const TCipherMode mode : {ECBMode, CBCMode, CFBMode}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " size " << size);
            const std::string key = randomBytes(rng, keyLength(rng));
            const std::string iv = randomBytes(rng, 8);
            const std::string data = randomBytes(rng, size);
            test::writeFile(folder / "in", data);
            TBlowFish bf;
            bf.InputType = SourceFile;
            bf.CipherMode = mode;
            bf.IVector = iv;
            bf.InputFilePath = folder / "in";
            bf.OutputFilePath = folder / "out";
            bf.Key = key;
            bf.DecryptSource(false);
            // The oracle handles the data in one go, so a register not carried from one piece to
            // the next would show from byte 4096 on.
            EXPECT_EQ(test::readFile(folder / "out"), oracle(mode, false, key, iv, data));
        }
    }
}

} // namespace
} // namespace bildax
