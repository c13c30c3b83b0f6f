#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarveny {

inline constexpr std::size_t kBlowfishPiWordCount = 18 + 4 * 256;

// The fractional part of pi in hexadecimal, 32 bits a word: the first 18 words start the
// Blowfish P-array, the next 4 x 256 the S-boxes, as the published algorithm prescribes.
extern const std::array<uint32_t, kBlowfishPiWordCount> kBlowfishPiWords;

}  // namespace tarveny
