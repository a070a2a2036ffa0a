// The Blowfish block cipher for the cipher component: 64-bit blocks, 16
// rounds, the published initial tables and key schedule. Keys of 8 to 65
// characters are used whole; any other length empties the key, and the
// cipher then runs on the unkeyed initial tables.
#pragma once

#include "container/cipher/cryptcon.h"

#include <array>
#include <cstdint>
#include <span>

namespace bildax {

class TBlowFish final : public TCrypto {
public:
    static constexpr std::size_t MinKeyLength = 8;
    static constexpr std::size_t MaxKeyLength = 65;

    TBlowFish();
    ~TBlowFish() override;

    // BlockBuffer holds the block as two 32-bit halves, most significant
    // byte first.
    void EncipherBlock() override;
    void DecipherBlock() override;
    void InitKey() override;
    // Also overwrites the keyed P-array and S-boxes with zero bytes.
    void Wipe() noexcept override;

    // The key tables as they stand, for inspection.
    std::span<const std::uint32_t> PArrayWords() const { return PArray; }
    std::span<const std::uint32_t> SBoxWords() const { return SBoxes; }

private:
    void LoadInitialTables();
    void KeySchedule();
    void EncipherHalves(std::uint32_t& left, std::uint32_t& right) const;
    void DecipherHalves(std::uint32_t& left, std::uint32_t& right) const;

    std::array<std::uint32_t, 18> PArray{};
    // Box b, entry i at b * 256 + i.
    std::array<std::uint32_t, 4 * 256> SBoxes{};
};

} // namespace bildax
