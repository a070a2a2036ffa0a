// Initial values of the Blowfish P-array and S-boxes as published.
#pragma once

#include <array>
#include <cstdint>

namespace bildax {

extern const std::array<std::uint32_t, 18> BlowfishInitialP;
extern const std::array<std::uint32_t, 4 * 256> BlowfishInitialS;

} // namespace bildax
