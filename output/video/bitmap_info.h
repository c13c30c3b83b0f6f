#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarveny {

// The Windows BITMAPINFOHEADER that describes a video frame's pixels, with its colour table.
struct BitmapInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPixelsPerMeter = 0;
    int32_t yPixelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;
};

inline constexpr uint32_t kBitmapBitFields = 3;

// One colour-table entry: blue, green, red, reserved.
struct RgbQuad {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
};

struct BitmapInfo {
    BitmapInfoHeader header;
    std::vector<RgbQuad> colors;
};

enum class BitmapKind {
    Grey8 = 0,       // 8 bits, palette entry i = (i, i, i)
    ColorCube8 = 1,  // 8 bits, a 3-3-2 colour cube
    Rgb16 = 2,
    Rgb24 = 3,
    Rgb32 = 4,
};

// The header and palette of a frame of that size and kind; nullptr when memory runs out.
std::unique_ptr<BitmapInfo> MakeBitmapInfo(int32_t width, int32_t height, BitmapKind kind);

// The colour table a header implies: palette entries for 1, 4 and 8 bits (the header's count,
// else 2, 16 or 256, and never more than these) and 3 masks for bit-field compression. True when it has a palette.
bool GetColorTableInfo(const BitmapInfoHeader& header, int32_t& maskCount,
                       int32_t& paletteEntries);
// Masks plus palette entries.
int32_t GetColorTableSize(const BitmapInfoHeader& header);

}  // namespace tarveny
