#pragma once

#include <cstdint>

namespace tarveny {

// The fixed parts of a BMP file, shared by its reader (BmpCodec) and its writer (BmpFile).
inline constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"
inline constexpr uint32_t kBmpFileHeaderSize = 14;
// The Windows information header; OS/2 files have a 12-byte one, newer ones are longer.
inline constexpr uint32_t kBmpInfoHeaderSize = 40;
// Palette entries of the Windows headers: blue, green, red and a spare byte.
inline constexpr uint32_t kBmpPaletteEntrySize = 4;

}  // namespace tarveny
