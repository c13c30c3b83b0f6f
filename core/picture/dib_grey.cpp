/*
 * Turns packed bitmaps grey in place and can draw the result. GreyDib picks its target by depth:
 * the colour table up to 8 bits, otherwise the pixels themselves. DrawDibGrey depends on that
 * change, since it decodes the same block afterwards, so the caller's bitmap stays grey even when
 * drawing fails.
 */
#include "core/picture/dib_grey.h"

#include <string>
#include <vector>

#include "core/codecs/bmp_layout.h"
#include "core/picture/dib_rgb_rows.h"
#include "platform/drawing/cdc.h"

namespace tarveny {
namespace {

uint32_t GreyOf(uint32_t red, uint32_t green, uint32_t blue) {
    // The weights add up to 100, so equal channels keep their value and the result fits the
    // input's range. Red 200, green 100, blue 50 gives 12450 / 100 = 124.
    return (30 * red + 59 * green + 11 * blue) / 100;
}

// Blue, green, red byte triples (pixels or colour table entries) at a stride.
void GreyTriples(uint8_t* first, std::size_t count, std::size_t stride) {
    for (std::size_t index = 0; index < count; ++index) {
        uint8_t* bgr = first + index * stride;
        const auto grey = static_cast<uint8_t>(GreyOf(bgr[2], bgr[1], bgr[0]));
        bgr[0] = bgr[1] = bgr[2] = grey;
    }
}

void GreyFiveBitPixels(uint8_t* row, std::size_t count) {
    for (std::size_t x = 0; x < count; ++x) {
        uint8_t* at = row + x * 2;
        const uint32_t pixel = uint32_t{at[0]} | uint32_t{at[1]} << 8;
        const uint32_t grey = GreyOf((pixel >> 10) & 31, (pixel >> 5) & 31, pixel & 31);
        // Pure red (31, 0, 0) becomes 930 / 100 = 9 in each channel, stored as 0x2529. The top bit
        // is always written as 0.
        const uint32_t greyPixel = grey << 10 | grey << 5 | grey;
        at[0] = static_cast<uint8_t>(greyPixel);
        at[1] = static_cast<uint8_t>(greyPixel >> 8);
    }
}

}  // namespace

bool GreyDib(std::span<uint8_t> dib) {
    DibLayout layout;
    std::string error;
    if (!ReadDibLayout(dib, layout, error) || layout.bitCount == 32) {
        return false;
    }
    if (layout.bitCount <= 8) {
        // Pixel indices stay as they are; the stride of 4 leaves each entry's fourth byte alone.
        GreyTriples(dib.data() + layout.headerSize, layout.paletteEntries, kBmpPaletteEntrySize);
        return true;
    }
    const auto width = static_cast<std::size_t>(layout.width);
    for (int32_t y = 0; y < layout.height; ++y) {
        // Rows are visited in stored order, as grey does not depend on position; padding is not
        // touched.
        uint8_t* row = dib.data() + layout.pixelOffset + static_cast<std::size_t>(y) * layout.rowStride;
        if (layout.bitCount == 24) {
            GreyTriples(row, width, 3);
        } else {
            GreyFiveBitPixels(row, width);
        }
    }
    return true;
}

bool DrawDibGrey(CDC& dc, std::span<uint8_t> dib) {
    std::vector<uint8_t> rgb;
    std::string error;
    DibLayout layout;
    if (!GreyDib(dib) || !ReadDibLayout(dib, layout, error) || !DibToRgbRows(dib, rgb, error)) {
        return false;
    }
    return dc.StretchRgbRows(PixelRect::FromSize(0, 0, layout.width, layout.height), rgb,
                             layout.width, layout.height);
}

}  // namespace tarveny
