/*
 * Builds the header and palette that describe a frame, and works out how large a colour table a
 * header implies. MakeBitmapInfo fills a palette for the 8-bit kinds and leaves it empty for the
 * others; the two table functions go by the header alone.
 */
#include "output/video/bitmap_info.h"

#include <new>

namespace tarveny {
namespace {

constexpr int32_t kPaletteEntries = 256;

RgbQuad PaletteEntry(BitmapKind kind, int32_t index) {
    const auto i = static_cast<uint8_t>(index);
    if (kind == BitmapKind::Grey8) {
        return RgbQuad{i, i, i, 0};
    }
    // Bits 0-1 are blue, 2-4 green and 5-7 red, each moved to the top of its byte. Index 182
    // (binary 10110110) gives blue 128, green 160, red 160; index 255 gives 192, 224, 224.
    return RgbQuad{static_cast<uint8_t>((i & 3) << 6), static_cast<uint8_t>(((i >> 2) & 7) << 5),
                   static_cast<uint8_t>(i & 0xE0), 0};
}

uint16_t BitsOf(BitmapKind kind) {
    switch (kind) {
        case BitmapKind::Grey8:
        case BitmapKind::ColorCube8:
            return 8;
        case BitmapKind::Rgb16:
            return 16;
        case BitmapKind::Rgb24:
            return 24;
        case BitmapKind::Rgb32:
            return 32;
    }
    // Reached by a value outside the enumerators; with no default label, a compiler can warn when
    // a new kind is not handled.
    return 0;
}

}  // namespace

std::unique_ptr<BitmapInfo> MakeBitmapInfo(int32_t width, int32_t height, BitmapKind kind) {
    std::unique_ptr<BitmapInfo> info(new (std::nothrow) BitmapInfo);
    if (!info) {
        return nullptr;
    }
    info->header.width = width;
    info->header.height = height;
    info->header.bitCount = BitsOf(kind);
    if (info->header.bitCount == 8) {
        info->header.colorsUsed = kPaletteEntries;
        info->header.imageSize = static_cast<uint32_t>(int64_t{width} * height);
        info->colors.reserve(kPaletteEntries);
        for (int32_t i = 0; i < kPaletteEntries; ++i) {
            info->colors.push_back(PaletteEntry(kind, i));
        }
    }
    return info;
}

bool GetColorTableInfo(const BitmapInfoHeader& header, int32_t& maskCount,
                       int32_t& paletteEntries) {
    // Masks are counted apart from the palette: a 16-bit bit-field header gives 3 masks and still
    // returns false.
    maskCount = header.compression == kBitmapBitFields ? 3 : 0;
    paletteEntries = 0;
    if (header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8) {
        // A count above what the depth can index is damaged; the depth's count stands.
        const uint32_t full = 1u << header.bitCount;
        // At 4 bits a colorsUsed of 10 gives 10 entries, while 0 or 20 gives 16.
        const uint32_t used = header.colorsUsed != 0 && header.colorsUsed < full
                                  ? header.colorsUsed
                                  : full;
        paletteEntries = static_cast<int32_t>(used);
        return true;
    }
    return false;
}

int32_t GetColorTableSize(const BitmapInfoHeader& header) {
    int32_t masks = 0;
    int32_t entries = 0;
    GetColorTableInfo(header, masks, entries);
    return masks + entries;
}

}  // namespace tarveny
