/*
 * Checks packed bitmaps and decodes them into upright, unpadded RGB rows. ReadDibLayout is the
 * gate: it proves that header, colour table and rows lie inside the block, and the pixel reader
 * relies on this and makes no size checks of its own. DibToRgbRows runs that check, walks the rows
 * from the bottom up and, given kept rows, can output each byte as its difference from the
 * previous frame while storing the new one.
 */
#include "core/picture/dib_rgb_rows.h"

#include "core/codecs/bmp_layout.h"

namespace tarveny {
namespace {

constexpr const char* kDibInvalidInput = "Invalid input data";
constexpr const char* kDibInvalidBitCount = "Invalid bitmap bit count";

uint32_t DibRead32(std::span<const uint8_t> bytes, std::size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

uint16_t DibRead16(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// A 5-bit channel as 8 bits: the ends exact, the middle at v × 8 + 8.
uint8_t DibExpandFiveBits(uint32_t value) {
    if (value == 0) {
        return 0;
    }
    // 30 gives 248, but 31 would give 256, which wraps to 0 in a byte; hence its own case.
    return value == 31 ? 255 : static_cast<uint8_t>(value * 8 + 8);
}

struct DibRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// Reads one pixel of a row as R, G, B; the layout was checked, so every read is inside.
class DibPixelReader {
  public:
    DibPixelReader(std::span<const uint8_t> dib, const DibLayout& layout)
        : dib_(dib), layout_(layout) {}

    DibRgb Read(std::span<const uint8_t> row, int32_t x) const {
        const auto column = static_cast<std::size_t>(x);
        switch (layout_.bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: column 10 is bit 5 of byte 1.
                return PaletteColor((row[column / 8] >> (7 - column % 8)) & 1);
            case 4:
                // Even columns take the high half of the byte, so column 5 is the low half of byte
                // 2.
                return PaletteColor(column % 2 == 0 ? row[column / 2] >> 4 : row[column / 2] & 0x0F);
            case 8:
                return PaletteColor(row[column]);
            case 16: {
                const uint32_t pixel = DibRead16(row, column * 2);
                return {DibExpandFiveBits((pixel >> 10) & 31), DibExpandFiveBits((pixel >> 5) & 31),
                        DibExpandFiveBits(pixel & 31)};
            }
            case 24:
                return {row[column * 3 + 2], row[column * 3 + 1], row[column * 3]};
            default:
                // IsConvertibleBitCount lets only 32 bits reach this case; the fourth byte of the
                // pixel is ignored.
                return {row[column * 4 + 2], row[column * 4 + 1], row[column * 4]};
        }
    }

  private:
    DibRgb PaletteColor(uint32_t index) const {
        // Pixel values come from the data and may exceed a short table; those read as black
        // instead of running into the rows.
        if (index >= layout_.paletteEntries) {
            return {};
        }
        // The table starts after the header's stated size, which may be more than 40 bytes.
        const std::size_t at = layout_.headerSize + std::size_t{index} * kBmpPaletteEntrySize;
        return {dib_[at + 2], dib_[at + 1], dib_[at]};
    }

    std::span<const uint8_t> dib_;
    // Held by reference, so the layout must outlive the reader.
    const DibLayout& layout_;
};

// DibToRgbRows indexes the kept rows without further checks, so both the row count and each row's
// length must match exactly.
bool KeptRowsFit(const KeptRgbRows& kept, const DibLayout& layout) {
    if (kept.Count() != layout.height) {
        return false;
    }
    const auto rowLength = static_cast<std::size_t>(layout.width) * 3;
    for (const std::vector<uint8_t>& row : kept.rows) {
        if (row.size() != rowLength) {
            return false;
        }
    }
    return true;
}

bool DibFail(std::string& error, const char* text) {
    error = text;
    return false;
}

}  // namespace

bool IsConvertibleBitCount(int32_t bitCount) {
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

bool ReadDibLayout(std::span<const uint8_t> dib, DibLayout& layout, std::string& error) {
    if (dib.size() < kBmpInfoHeaderSize) {
        return DibFail(error, kDibInvalidInput);
    }
    // Filled locally and copied out at the end, so the caller's layout is unchanged on failure.
    DibLayout read;
    read.headerSize = DibRead32(dib, 0);
    read.width = static_cast<int32_t>(DibRead32(dib, 4));
    read.height = static_cast<int32_t>(DibRead32(dib, 8));
    read.bitCount = DibRead16(dib, 14);
    const uint32_t compression = DibRead32(dib, 16);
    const uint32_t colorsUsed = DibRead32(dib, 32);
    // A height below 1 is refused, so bitmaps stored top row first (negative height) are not
    // accepted.
    if (read.headerSize < kBmpInfoHeaderSize || read.width < 1 || read.height < 1 || compression != 0) {
        return DibFail(error, kDibInvalidInput);
    }
    if (!IsConvertibleBitCount(read.bitCount)) {
        return DibFail(error, kDibInvalidBitCount);
    }
    if (read.bitCount <= 8) {
        const uint32_t fullTable = 1u << read.bitCount;
        // A count of 0 or one above the depth's limit means the full table. At 8 bits with 16
        // colours used, a 40-byte header puts the pixels at 40 + 64 = 104.
        read.paletteEntries = colorsUsed == 0 || colorsUsed > fullTable ? fullTable : colorsUsed;
    }
    // Every depth pads its rows to 4 bytes, 16 bits at an odd width included.
    read.rowStride = (uint64_t{static_cast<uint32_t>(read.width)} * read.bitCount + 31) / 32 * 4;
    read.pixelOffset = read.headerSize + uint64_t{read.paletteEntries} * kBmpPaletteEntrySize;
    // The 64-bit sum cannot wrap even at the largest width, height and header size, so the
    // comparison holds for any header.
    if (read.pixelOffset + read.rowStride * static_cast<uint64_t>(read.height) > dib.size()) {
        return DibFail(error, kDibInvalidInput);
    }
    layout = read;
    return true;
}

bool DibToRgbRows(std::span<const uint8_t> dib, std::vector<uint8_t>& rgb, std::string& error,
                  KeptRgbRows* kept, bool firstFrame) {
    DibLayout layout;
    if (!ReadDibLayout(dib, layout, error)) {
        return false;
    }
    // Tested before anything is written, so a frame of another size leaves both rgb and the kept
    // rows as they were.
    if (kept != nullptr && !KeptRowsFit(*kept, layout)) {
        return DibFail(error, kDibInvalidInput);
    }
    const auto width = static_cast<std::size_t>(layout.width);
    const auto height = static_cast<std::size_t>(layout.height);
    rgb.resize(width * 3 * height);
    const DibPixelReader reader(dib, layout);
    for (std::size_t y = 0; y < height; ++y) {
        // Bottom-up rows: output row y is the bitmap's row height - 1 - y.
        const std::size_t rowStart = layout.pixelOffset + (height - 1 - y) * layout.rowStride;
        const std::span<const uint8_t> row = dib.subspan(rowStart, layout.rowStride);
        uint8_t* out = rgb.data() + y * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const DibRgb pixel = reader.Read(row, static_cast<int32_t>(x));
            const uint8_t plain[3] = {pixel.red, pixel.green, pixel.blue};
            for (std::size_t channel = 0; channel < 3; ++channel) {
                uint8_t value = plain[channel];
                if (kept != nullptr) {
                    uint8_t& before = kept->rows[y][x * 3 + channel];
                    if (!firstFrame) {
                        // Differences wrap modulo 256: going from 250 to 5 gives 11, and 250 + 11
                        // wraps back to 5.
                        value = static_cast<uint8_t>(value - before);
                    }
                    // Stores the plain value, not the difference, so the next frame is compared
                    // with the real picture. This runs on the first frame too, which fills the
                    // kept rows.
                    before = plain[channel];
                }
                out[x * 3 + channel] = value;
            }
        }
    }
    return true;
}

}  // namespace tarveny
