#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tarveny::test {

// One colour table entry by index, given as R, G, B.
struct DibPaletteColor {
    uint32_t index;
    std::array<uint8_t, 3> rgb;
};

// A packed bitmap: the 40-byte header (colours used 0), a colour table of 1 << bits entries
// up to 8 bits with the colours given (the others black), then the rows as given, bottom
// row first, already padded.
inline std::vector<uint8_t> MakeTestDib(int32_t width, int32_t height, int32_t bits,
                                        const std::vector<DibPaletteColor>& palette,
                                        const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> dib(40);
    auto put32 = [&dib](std::size_t at, uint32_t value) {
        for (std::size_t byte = 0; byte < 4; ++byte) {
            dib[at + byte] = static_cast<uint8_t>(value >> (8 * byte));
        }
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(width));
    put32(8, static_cast<uint32_t>(height));
    dib[12] = 1;
    dib[14] = static_cast<uint8_t>(bits);
    if (bits <= 8) {
        std::vector<uint8_t> table((std::size_t{1} << bits) * 4);
        for (const DibPaletteColor& color : palette) {
            table[color.index * 4] = color.rgb[2];
            table[color.index * 4 + 1] = color.rgb[1];
            table[color.index * 4 + 2] = color.rgb[0];
        }
        dib.insert(dib.end(), table.begin(), table.end());
    }
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

}  // namespace tarveny::test
