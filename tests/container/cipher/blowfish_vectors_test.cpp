// The published Blowfish test vectors (Eric Young's set, the reference
// implementation's): ECB on 8-byte keys, variable key lengths, CBC and CFB.
#include "container/cipher/cipher_support.h"

#include <gtest/gtest.h>

namespace bildax {
namespace {

using test::decipherBytes;
using test::encipherBuffer;
using test::fromHex;

// All three values are hex text of 16 digits, which fromHex() turns into 8 bytes: a key and
// exactly one cipher block, so padding plays no part.
struct EcbVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

const EcbVector ecbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

TEST(BlowfishVectors, EcbEncipherAndDecipher) {
    for (const auto& v : ecbVectors) {
        // A failure prints the key, but some keys occur in several rows, so the reported plain or
        // cipher value is needed to tell which row failed.
        SCOPED_TRACE(v.key);
        TBlowFish bf;
        bf.CipherMode = ECBMode;
        bf.Key = fromHex(v.key);
        EXPECT_EQ(encipherBuffer(bf, fromHex(v.plain)), fromHex(v.cipher));
        // The key is assigned again so that deciphering starts from a newly set key and not from
        // whatever state enciphering left in the object.
        bf.Key = fromHex(v.key);
        EXPECT_EQ(decipherBytes(bf, fromHex(v.cipher)), fromHex(v.plain));
    }
}

// Mode and initialisation vector stay at the object's defaults, and each text is one block of 8
// bytes. The same object takes a 26-byte key and then a 17-byte one, so the second assignment must
// replace the first key completely; anything left of it would change the second result.
TEST(BlowfishVectors, TextKeys) {
    TBlowFish bf;
    bf.Key = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(encipherBuffer(bf, "BLOWFISH"), fromHex("324ED0FEF413A203"));
    bf.Key = "Who is John Galt?";
    EXPECT_EQ(encipherBuffer(bf, fromHex("FEDCBA9876543210")), fromHex("CC91732B8022F684"));
}

// Key bytes F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677 cut to 1 to 24
// bytes, enciphering FEDCBA9876543210. Lengths below 8 are outside the usable
// range here: the key is emptied and the unkeyed tables give the result.
TEST(BlowfishVectors, VariableKeyLengths) {
    const std::string keyBytes = fromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    // Entry length - 1 belongs to a key of that length: 8 bytes lead to expected[7],
    // "E87A244E2CC85E82". The entries for shorter keys keep this index aligned, as those lengths
    // are compared with unkeyedResult instead.
    const char* expected[] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
        "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
        "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
        "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
        "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
    };
    const std::string plain = fromHex("FEDCBA9876543210");
    TBlowFish unkeyed;
    // An explicitly empty key supplies the reference for all keys that are too short, so no fixed
    // value has to be written down for them.
    unkeyed.Key = "";
    const std::string unkeyedResult = encipherBuffer(unkeyed, plain);
    for (std::size_t length = 1; length <= 24; ++length) {
        SCOPED_TRACE(length);
        // A new object for each length keeps an earlier, shorter key from influencing the result.
        TBlowFish bf;
        bf.Key = keyBytes.substr(0, length);
        const std::string result = encipherBuffer(bf, plain);
        if (length < TBlowFish::MinKeyLength) {
            EXPECT_EQ(result, unkeyedResult);
        } else {
            EXPECT_EQ(result, fromHex(expected[length - 1]));
        }
    }
}

// The chaining vectors: key 0123456789ABCDEFF0E1D2C3B4A59687, IV
// FEDCBA9876543210, the 29 bytes "7654321 Now is the time for " with its
// terminating zero.
class BlowfishChainingVectors : public ::testing::Test {
protected:
    // Key and vector are set before each test picks its mode, so assigning CipherMode afterwards
    // must leave both intact.
    void SetUp() override {
        bf.Key = fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
        bf.IVector = fromHex("FEDCBA9876543210");
    }
    TBlowFish bf;
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold 28 characters instead of 29.
    const std::string plain{"7654321 Now is the time for \0", 29};
};

TEST_F(BlowfishChainingVectors, Cbc) {
    bf.CipherMode = CBCMode;
    const std::string cipher =
        fromHex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");
    // The plaintext is padded with zero bytes to 32.
    EXPECT_EQ(encipherBuffer(bf, plain), cipher);
    // Only the key is set again. The first block comes back right only if the vector from SetUp()
    // applies once more, so this also checks that it outlasts enciphering and the new key.
    bf.Key = fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    // Deciphering does not remove the padding: 29 bytes fill four blocks of 8 up to 32, and the 3
    // added zeros remain. A caller has to know the true length, as the text itself may end in
    // zeros, like this one.
    EXPECT_EQ(decipherBytes(bf, cipher), plain + std::string(3, '\0'));
}

// This mode keeps the length: 29 bytes go in and 29 come out, three whole blocks and a rest of 5
// bytes. Hence the deciphered text is compared with plain itself, without added zeros.
TEST_F(BlowfishChainingVectors, Cfb) {
    bf.CipherMode = CFBMode;
    const std::string cipher =
        fromHex("E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200519D57A6C3");
    EXPECT_EQ(encipherBuffer(bf, plain), cipher);
    // As in the CBC test, the key is renewed and the vector is not, so the first 8 bytes depend on
    // the vector still being in effect.
    bf.Key = fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    EXPECT_EQ(decipherBytes(bf, cipher), plain);
}

} // namespace
} // namespace bildax
