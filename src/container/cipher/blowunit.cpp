/*
 * Builds the key tables from Key and then transforms single 8-byte blocks in BlockBuffer, the area
 * through which the chaining code of TCrypto passes its data. InitKey has to run before blocks are
 * transformed, and again after a new Key or a Wipe, because the block methods read PArray and
 * SBoxes and never look at the key. It loads the published values first and then mixes the key in,
 * enciphering with the same tables it is rewriting. EncipherBlock and DecipherBlock differ only in
 * the order in which they take the words of PArray.
 */
#include "container/cipher/blowunit.h"

#include "container/cipher/blowfish_tables.h"

#include <bit>
#include <cstring>
#include <string.h> // explicit_bzero

namespace bildax {

namespace {

// The halves stand in the block most significant byte first.
inline std::uint32_t loadBigEndian(const std::uint8_t* p) {
    std::uint32_t v;
    // memcpy puts no demand on the alignment of p. The bytes 01 02 03 04 arrive as 0x04030201 on a
    // little-endian machine and are swapped to 0x01020304; a big-endian machine already has the
    // right value.
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) {
        v = __builtin_bswap32(v);
    }
    return v;
}

inline void storeBigEndian(std::uint8_t* p, std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        v = __builtin_bswap32(v);
    }
    std::memcpy(p, &v, sizeof v);
}

// F(x) = ((S0[a] + S1[b]) xor S2[c]) + S3[d], a the most significant byte.
inline std::uint32_t F(const std::uint32_t* s, std::uint32_t x) {
    // The four boxes follow one another in s. For x = 0x01020304 the entries are 1, 258, 515 and
    // 772. Both additions must wrap modulo 2^32, as unsigned arithmetic does.
    return ((s[x >> 24] + s[256 + ((x >> 16) & 0xFF)]) ^ s[512 + ((x >> 8) & 0xFF)]) +
           s[768 + (x & 0xFF)];
}

// One round: target := target xor F(source) xor P[n]. P[n] is taken in first,
// so that only one xor follows F on the chain from round to round.
inline void BlowfishRound(const std::uint32_t* s, const std::uint32_t* p, std::uint32_t& target,
                          std::uint32_t source, int n) {
    target = (target ^ p[n]) ^ F(s, source);
}

// The 16 rounds of enciphering on native 32-bit halves, written out.
[[gnu::always_inline]] inline void encipherPair(const std::uint32_t* p, const std::uint32_t* s,
                                                std::uint32_t& left, std::uint32_t& right) {
    // The halves are not swapped between rounds; the calls swap the roles of target and source
    // instead. P[0] goes in ahead of the rounds and P[17] after them, so each of the 18 words is
    // used once.
    std::uint32_t l = left ^ p[0];
    std::uint32_t r = right;
    BlowfishRound(s, p, r, l, 1);
    BlowfishRound(s, p, l, r, 2);
    BlowfishRound(s, p, r, l, 3);
    BlowfishRound(s, p, l, r, 4);
    BlowfishRound(s, p, r, l, 5);
    BlowfishRound(s, p, l, r, 6);
    BlowfishRound(s, p, r, l, 7);
    BlowfishRound(s, p, l, r, 8);
    BlowfishRound(s, p, r, l, 9);
    BlowfishRound(s, p, l, r, 10);
    BlowfishRound(s, p, r, l, 11);
    BlowfishRound(s, p, l, r, 12);
    BlowfishRound(s, p, r, l, 13);
    BlowfishRound(s, p, l, r, 14);
    BlowfishRound(s, p, r, l, 15);
    BlowfishRound(s, p, l, r, 16);
    r ^= p[17];
    // The halves leave crossed over. That puts the one xored with P[17] on the left, where
    // decipherPair expects it.
    left = r;
    right = l;
}

// Deciphering: the same rounds with P in reverse order.
[[gnu::always_inline]] inline void decipherPair(const std::uint32_t* p, const std::uint32_t* s,
                                                std::uint32_t& left, std::uint32_t& right) {
    // left came out of encipherPair as r xor P[17], so this xor restores r. Each round then meets
    // the same source as in enciphering, and xoring the same F and P[n] a second time cancels
    // them. F itself never has to be inverted.
    std::uint32_t l = left ^ p[17];
    std::uint32_t r = right;
    BlowfishRound(s, p, r, l, 16);
    BlowfishRound(s, p, l, r, 15);
    BlowfishRound(s, p, r, l, 14);
    BlowfishRound(s, p, l, r, 13);
    BlowfishRound(s, p, r, l, 12);
    BlowfishRound(s, p, l, r, 11);
    BlowfishRound(s, p, r, l, 10);
    BlowfishRound(s, p, l, r, 9);
    BlowfishRound(s, p, r, l, 8);
    BlowfishRound(s, p, l, r, 7);
    BlowfishRound(s, p, r, l, 6);
    BlowfishRound(s, p, l, r, 5);
    BlowfishRound(s, p, r, l, 4);
    BlowfishRound(s, p, l, r, 3);
    BlowfishRound(s, p, r, l, 2);
    BlowfishRound(s, p, l, r, 1);
    r ^= p[0];
    left = r;
    right = l;
}

} // namespace

TBlowFish::TBlowFish() : TCrypto(8) {}

TBlowFish::~TBlowFish() { TBlowFish::Wipe(); }

void TBlowFish::Wipe() noexcept {
    // The keyed tables are as secret as the key itself.
    explicit_bzero(PArray.data(), sizeof PArray);
    explicit_bzero(SBoxes.data(), sizeof SBoxes);
    // The base part empties the key and clears the shared buffers. This override replaces it, so
    // it must be called by name.
    TCrypto::Wipe();
}

void TBlowFish::InitKey() {
    const std::size_t n = keyText().size();
    if (n < MinKeyLength || n > MaxKeyLength) {
        emptyKey();
    }
    // KeySchedule xors into PArray, so a second keying without fresh tables would mix the new key
    // with the previous one.
    LoadInitialTables();
    KeySchedule();
}

void TBlowFish::LoadInitialTables() {
    PArray = BlowfishInitialP;
    SBoxes = BlowfishInitialS;
}

void TBlowFish::KeySchedule() {
    const std::string_view key = keyText();
    const std::size_t n = key.size();
    // Leaves the published values in place, and keeps the remainders by n below from dividing by
    // zero.
    if (n == 0) {
        return;
    }
    // A zero-terminated copy of the key bytes, overwritten once the P-array
    // has taken them.
    std::array<std::uint8_t, MaxKeyLength + 1> k{};
    for (std::size_t i = 0; i < n; ++i) {
        k[i] = static_cast<std::uint8_t>(key[i]);
    }
    // The key bytes are repeated cyclically over the 18 words. With 9 key bytes j runs 0, 4, 8, 3,
    // and the third word is made of bytes 8, 0, 1 and 2. The 18 words take 72 bytes, so even a key
    // of 65 bytes is used to its last byte.
    std::size_t j = 0;
    for (std::size_t i = 0; i < 18; ++i) {
        const std::uint32_t word =
            (std::uint32_t{k[j]} << 24) | (std::uint32_t{k[(j + 1) % n]} << 16) |
            (std::uint32_t{k[(j + 2) % n]} << 8) | std::uint32_t{k[(j + 3) % n]};
        PArray[i] ^= word;
        j = (j + 4) % n;
    }
    explicit_bzero(k.data(), n);

    // One chain runs through both loops: each result is stored and is also the next input. The
    // pairs must be replaced in this order and at once, since the next encipherment has to use the
    // new words. The P-array takes 9 encipherments and the boxes 512.
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    for (std::size_t i = 0; i < 18; i += 2) {
        EncipherHalves(left, right);
        PArray[i] = left;
        PArray[i + 1] = right;
    }
    for (std::size_t b = 0; b < 4; ++b) {
        for (std::size_t e = 0; e < 256; e += 2) {
            EncipherHalves(left, right);
            SBoxes[b * 256 + e] = left;
            SBoxes[b * 256 + e + 1] = right;
        }
    }
}

void TBlowFish::EncipherHalves(std::uint32_t& left, std::uint32_t& right) const {
    encipherPair(PArray.data(), SBoxes.data(), left, right);
}

void TBlowFish::DecipherHalves(std::uint32_t& left, std::uint32_t& right) const {
    decipherPair(PArray.data(), SBoxes.data(), left, right);
}

// Replaces the first 8 bytes of BlockBuffer; the bytes behind them stay untouched.
void TBlowFish::EncipherBlock() {
    std::uint32_t left = loadBigEndian(BlockBuffer.data());
    std::uint32_t right = loadBigEndian(BlockBuffer.data() + 4);
    encipherPair(PArray.data(), SBoxes.data(), left, right);
    storeBigEndian(BlockBuffer.data(), left);
    storeBigEndian(BlockBuffer.data() + 4, right);
}

void TBlowFish::DecipherBlock() {
    std::uint32_t left = loadBigEndian(BlockBuffer.data());
    std::uint32_t right = loadBigEndian(BlockBuffer.data() + 4);
    decipherPair(PArray.data(), SBoxes.data(), left, right);
    storeBigEndian(BlockBuffer.data(), left);
    storeBigEndian(BlockBuffer.data() + 4, right);
}

} // namespace bildax
