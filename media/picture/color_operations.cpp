/*
 * Changes colours in place and counts the distinct ones. Channel swapping and greying work on one
 * pixel at a time, while brightness and contrast build a lookup table and share MapBytes.
 * Dithering cannot work row by row on its own, because each pixel's error reaches the next row:
 * the black and white result is computed for the whole picture first and written back afterwards.
 * Counting leaves the picture alone and marks each colour in a bit set.
 */
#include "media/picture/color_operations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <utility>
#include <vector>

#include "core/color/brightness_table.h"
#include "core/color/contrast_table.h"
#include "core/picture/picture.h"
#include "media/picture/frame_builder.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

// Weights of the grey level, red first. The imaging kit this replaces applied its
// blue-first weights to red-first pixels (red counting 11, blue 30); these are the
// luminance weights the rest of the program uses.
int32_t GreyLevel(const uint8_t* pixel) {
    // The weights add up to 100, so a grey pixel keeps its level and the result fits a byte: white
    // gives 255, pure red 7650 / 100 = 76.
    return (30 * pixel[0] + 59 * pixel[1] + 11 * pixel[2]) / 100;
}

// N is deduced from the table and must be at least 256, since any byte value may be used as the
// index.
template <std::size_t N>
bool MapBytes(Picture& picture, const std::array<uint8_t, N>& table) {
    return ChangeRowsInParallel(picture, RowProgress(picture, picture.GetHeight()),
                             [&](int32_t, std::span<uint8_t> row) {
                                 for (uint8_t& byte : row) {
                                     byte = table[byte];
                                 }
                             });
}

// Floyd–Steinberg over the grey levels of the picture: 0 or 255 for each pixel.
std::vector<uint8_t> DiffuseToBlackAndWhite(const Picture& picture) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const uint8_t* pixels = picture.GetPixels();
    std::vector<int32_t> levels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i] = GreyLevel(pixels + i * 3);
    }
    // Adds a share of the error to a pixel not yet visited. Shares go right or down, so y needs no
    // lower check; those past an edge are dropped. The clamp applies to each addition, so the
    // order in which shares arrive can change the result.
    const auto spread = [&](int32_t x, int32_t y, int32_t share) {
        if (x >= 0 && x < width && y < height) {
            int32_t& level = levels[static_cast<std::size_t>(y) * width + x];
            level = std::clamp(level + share, 0, 255);
        }
    };
    std::vector<uint8_t> result(levels.size());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            const bool white = levels[at] >= 129;
            // Level 100 becomes black with error 100, spread as 43, 18, 31 and 6; the divisions
            // truncate, so 2 is lost. Level 200 becomes white with error −55, which darkens the
            // neighbours.
            const int32_t error = white ? levels[at] - 255 : levels[at];
            result[at] = white ? 255 : 0;
            spread(x + 1, y, error * 7 / 16);
            spread(x - 1, y + 1, error * 3 / 16);
            spread(x, y + 1, error * 5 / 16);
            spread(x + 1, y + 1, error * 1 / 16);
        }
    }
    return result;
}

}  // namespace

bool SwapRedAndBlue(Picture& picture) {
    return ChangeRowsInParallel(picture, RowProgress(picture, picture.GetHeight()),
                             [](int32_t, std::span<uint8_t> row) {
                                 for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
                                     std::swap(row[i], row[i + 2]);
                                 }
                             });
}

bool MakeGrayscale(Picture& picture) {
    return ChangeRowsInParallel(picture, RowProgress(picture, picture.GetHeight()),
                             [](int32_t, std::span<uint8_t> row) {
                                 for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
                                     // The level is taken before the assignment below overwrites
                                     // the bytes it is computed from.
                                     const auto grey = static_cast<uint8_t>(GreyLevel(&row[i]));
                                     row[i] = row[i + 1] = row[i + 2] = grey;
                                 }
                             });
}

bool Dither(Picture& picture) {
    // Checked here because the diffusion reads the pixels before ChangeRowsInPlace is reached.
    if (EditablePixels(picture).empty()) {
        return false;
    }
    // The diffusion finishes before the first row is written, so it reads only original colours.
    // It asks no hook; stopping is possible only while the rows are written back.
    const std::vector<uint8_t> levels = DiffuseToBlackAndWhite(picture);
    const int32_t width = picture.GetWidth();
    return ChangeRowsInPlace(picture, RowProgress(picture, picture.GetHeight()),
                             [&](int32_t y, std::span<uint8_t> row) {
                                 const uint8_t* rowLevels = &levels[static_cast<std::size_t>(y) * width];
                                 for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
                                     row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = rowLevels[x];
                                 }
                             });
}

int32_t BrightnessLevel(int32_t percent) {
    // Integer division truncates toward zero, so the half is added with the sign of the
    // percentage: 50 gives 12800 / 100 = 128, −50 gives −128. The range is left to the caller.
    return percent >= 0 ? (percent * 255 + 50) / 100 : (percent * 255 - 50) / 100;
}

bool AdjustBrightness(Picture& picture, int32_t percent) {
    if (percent < -100 || percent > 100) {
        return false;
    }
    BrightnessTable table;
    table.SetLevel(BrightnessLevel(percent));
    return MapBytes(picture, table.Entries());
}

bool AdjustContrast(Picture& picture, int32_t level) {
    if (level < -255 || level > 255) {
        return false;
    }
    ContrastTable table;
    table.SetLevel(level);
    return MapBytes(picture, table.Entries());
}

int32_t CountColors(const Picture& picture) {
    const int32_t frameCount = picture.GetFrameCount();
    if (frameCount < 1 || !picture.HasPixels()) {
        return 0;
    }
    // One bit per (R, G, B): 2^24 bits.
    std::vector<uint64_t> seen(std::size_t{1} << 18);
    const auto mark = [&](std::span<const uint8_t> frame) {
        for (std::size_t i = 0; i + 2 < frame.size(); i += 3) {
            // The upper 18 bits choose the word and the lower 6 the bit: (1, 2, 3) is 66051, word
            // 1032, bit 3. A repeated colour sets the same bit again and is counted once.
            const uint32_t color = (uint32_t{frame[i]} << 16) | (uint32_t{frame[i + 1]} << 8) | frame[i + 2];
            seen[color >> 6] |= uint64_t{1} << (color & 63);
        }
    };
    if (frameCount == 1) {
        mark(PixelSource(picture).Bytes());
    } else {
        // The frames lie one after another in the buffer, so a single span covers them all.
        const std::size_t frameBytes = FrameByteCount(picture.GetWidth(), picture.GetHeight());
        mark({picture.GetFramesBuffer(), frameBytes * static_cast<std::size_t>(frameCount)});
    }
    int32_t count = 0;
    for (uint64_t word : seen) {
        count += std::popcount(word);
    }
    return count;
}

}  // namespace tarveny
