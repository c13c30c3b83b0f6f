/*
 * Settles the size of a screen capture and turns screen pixels into 24-bit bitmap rows. The
 * conversion works out the source depth and row length, checks the block against them, and copies
 * rows that are already 24-bit as they are. Other depths are wrapped in a packed bitmap so that
 * DibToRgbRows can decode them; its upright red, green, blue rows are then flipped and reordered
 * back to bitmap order. The caller's output is replaced only once the conversion has succeeded.
 */
#include "core/picture/capture_size.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/codecs/bmp_layout.h"
#include "core/picture/dib_rgb_rows.h"

namespace tarveny {
namespace {

constexpr int32_t kCaptureSideMinimum = 4;
constexpr int32_t kCaptureSideMaximum = 2048;

int32_t BitsOfScreenKind(ScreenPixelKind kind) {
    switch (kind) {
        case ScreenPixelKind::ColorCube8:
            return 8;
        case ScreenPixelKind::Rgb16:
            return 16;
        case ScreenPixelKind::Rgb32:
            return 32;
        // Shares the return below, which also gives 24 for a value outside the enumerators.
        case ScreenPixelKind::Rgb24:
            break;
    }
    return 24;
}

uint64_t CaptureRowStride(int32_t width, int32_t bits) {
    // Widened to 64 bits before multiplying, so a large width cannot wrap. Five 8-bit pixels are
    // 40 bits: (40 + 31) / 32 is 2 words, so 8 bytes.
    return (uint64_t{static_cast<uint32_t>(width)} * static_cast<uint32_t>(bits) + 31) / 32 * 4;
}

void PutCapture32(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    for (std::size_t byte = 0; byte < 4; ++byte) {
        out[at + byte] = static_cast<uint8_t>(value >> (8 * byte));
    }
}

// A packed bitmap of the screen's pixels, with the colour cube as its table at 8 bits.
std::vector<uint8_t> ScreenPixelsAsDib(std::span<const uint8_t> rows, int32_t width, int32_t height,
                                       int32_t bits) {
    const std::size_t tableEntries = bits == 8 ? 256 : 0;
    // Zero-filled, so the fields not set below, compression and colours used among them, stay 0;
    // ReadDibLayout takes that as uncompressed with a full table.
    std::vector<uint8_t> dib(kBmpInfoHeaderSize + tableEntries * kBmpPaletteEntrySize);
    PutCapture32(dib, 0, kBmpInfoHeaderSize);
    PutCapture32(dib, 4, static_cast<uint32_t>(width));
    PutCapture32(dib, 8, static_cast<uint32_t>(height));
    dib[12] = 1;
    dib[14] = static_cast<uint8_t>(bits);
    for (std::size_t index = 0; index < tableEntries; ++index) {
        uint8_t* entry = dib.data() + kBmpInfoHeaderSize + index * kBmpPaletteEntrySize;
        // Index 0xE5 splits into red 7, green 1 and blue 1, giving red 224, green 32, blue 64; the
        // entry's fourth byte stays 0.
        entry[0] = static_cast<uint8_t>((index & 3) << 6);
        entry[1] = static_cast<uint8_t>(((index >> 2) & 7) << 5);
        entry[2] = static_cast<uint8_t>(index & 0xE0);
    }
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

}  // namespace

ScreenPixelKind ScreenPixelKindOfDepth(int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 8:
            return ScreenPixelKind::ColorCube8;
        case 16:
            return ScreenPixelKind::Rgb16;
        case 32:
            return ScreenPixelKind::Rgb32;
        default:
            return ScreenPixelKind::Rgb24;
    }
}

CaptureSize FitCaptureSize(int32_t width, int32_t height, bool keepRatio, double ratio) {
    CaptureSize size;
    const int64_t roundedUp = (int64_t{width} + 3) / 4 * 4;
    size.width = static_cast<int32_t>(std::clamp<int64_t>(roundedUp, kCaptureSideMinimum, kCaptureSideMaximum));
    double fitted = height;
    // A ratio of 0 (or not a number) would divide by nothing: the height then stays.
    if (keepRatio && ratio > 0 && std::isfinite(ratio)) {
        // The rounded width is what gets divided: 639 has become 640, so a ratio of 1.6 gives a
        // height of 400.
        fitted = std::floor(size.width / ratio + 0.5);
    }
    // Held to the range as a double before the cast, since a tiny ratio can give a height that no
    // int32_t holds.
    size.height = static_cast<int32_t>(std::clamp<double>(fitted, kCaptureSideMinimum, kCaptureSideMaximum));
    return size;
}

bool ConvertScreenPixelsTo24(std::span<const uint8_t> source, int32_t width, int32_t height,
                             ScreenPixelKind kind, std::vector<uint8_t>& out) {
    if (width < 1 || height < 1) {
        return false;
    }
    const int32_t bits = BitsOfScreenKind(kind);
    const uint64_t sourceBytes = CaptureRowStride(width, bits) * static_cast<uint64_t>(height);
    if (source.size() < sourceBytes) {
        return false;
    }
    const std::span<const uint8_t> rows = source.first(static_cast<std::size_t>(sourceBytes));
    if (kind == ScreenPixelKind::Rgb24) {
        out.assign(rows.begin(), rows.end());
        return true;
    }
    std::vector<uint8_t> rgb;
    std::string error;
    if (!DibToRgbRows(ScreenPixelsAsDib(rows, width, height, bits), rgb, error)) {
        return false;
    }
    const auto outStride = static_cast<std::size_t>(CaptureRowStride(width, 24));
    std::vector<uint8_t> converted(outStride * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const uint8_t* from = rgb.data() + y * static_cast<std::size_t>(width) * 3;
        // Output row 0 goes to the last bitmap row. At width 3 a row has 9 colour bytes in a
        // 12-byte stride, and the padding keeps its initial zeros.
        uint8_t* to = converted.data() + (static_cast<std::size_t>(height) - 1 - y) * outStride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            to[x * 3] = from[x * 3 + 2];
            to[x * 3 + 1] = from[x * 3 + 1];
            to[x * 3 + 2] = from[x * 3];
        }
    }
    out = std::move(converted);
    return true;
}

}  // namespace tarveny
