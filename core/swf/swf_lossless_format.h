#pragma once

#include <cstdint>

namespace tarveny {

// The pixel formats of DefineBitsLossless and DefineBitsLossless2.
enum class SwfLosslessFormat : uint8_t {
    ColorMapped = 3,  // 8-bit indices into a colour table; rows padded to 4 bytes
    Rgb15 = 4,        // 16-bit pixels, 5 bits a channel; rows padded to 4 bytes (Lossless only)
    Argb32 = 5,       // 32-bit pixels
};

}  // namespace tarveny
