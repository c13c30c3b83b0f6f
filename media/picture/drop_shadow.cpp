/*
 * Puts a soft shadow behind a still picture by building a larger canvas in its place. The original
 * pixels are copied first, the shadow is computed row by row from the distance to its edge, the
 * canvas is blurred, and only then is the copy laid over it, so the picture itself stays sharp.
 * That copy also restores the picture when a blur fails.
 */
#include "media/picture/drop_shadow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/filters.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_math.h"
#include "media/picture/row_progress.h"
#include "platform/msvc_random.h"

namespace tarveny {

bool DropShadow(Picture& picture, int32_t dx, int32_t dy, Rgb shadow, Rgb background, int32_t softness,
                ShadowEdge edge, int32_t blurPasses, float noise) {
    const std::span<const uint8_t> pixels = EditablePixels(picture);
    if (softness < 1 || picture.GetFrameCount() > 1 || pixels.empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const int64_t canvasWidth = width + std::abs(int64_t{dx});
    const int64_t canvasHeight = height + std::abs(int64_t{dy});
    if (!CanTakeSize(picture, canvasWidth, canvasHeight)) {
        return false;
    }
    std::vector<uint8_t> original(pixels.begin(), pixels.end());
    // One offset of each pair is zero: dx = 10 puts the shadow at column 10 and the picture at 0,
    // dx = -10 the other way round.
    const int64_t shadowX = std::max(dx, 0);
    const int64_t shadowY = std::max(dy, 0);
    const int64_t pictureX = std::max(-int64_t{dx}, int64_t{0});
    const int64_t pictureY = std::max(-int64_t{dy}, int64_t{0});
    MsvcRandom random(static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
    const auto mix = [](uint8_t from, uint8_t to, float t) {
        return ToChannel((1 - t) * static_cast<float>(from) + t * static_cast<float>(to));
    };
    // Random draws go pixel by pixel, so the rows are made one after the other.
    const bool built = RebuildRowsOfSize(picture, static_cast<int32_t>(canvasWidth), static_cast<int32_t>(canvasHeight),
                                         RowProgress(picture, static_cast<int32_t>(canvasHeight)),
                                         [&](int32_t y, uint8_t* row) {
        for (int64_t x = 0; x < canvasWidth; ++x) {
            uint8_t* pixel = row + static_cast<std::size_t>(x) * 3;
            const int64_t left = x - shadowX;
            const int64_t top = y - shadowY;
            if (left < 0 || top < 0 || left >= width || top >= height) {
                WritePixel(pixel, background);
                continue;
            }
            // The distance to the nearest shadow edge is 0 on its outermost pixels, which
            // therefore take the background colour; with softness 4, one pixel further in gives t
            // = 0.25.
            const int64_t distance = std::min({left, width - 1 - left, top, height - 1 - top});
            float t = std::min(static_cast<float>(distance) / static_cast<float>(softness), 1.0f);
            if (edge == ShadowEdge::Noisy) {
                // At t = 0.25 the range is 76, so the draw is 0 to 75; a draw of 50 with noise 0.1
                // lowers t to 0.15. At t = 1 the range is 1 and nothing is taken off.
                const int64_t range = 1 + static_cast<int64_t>((1 - t) * 100);
                t = std::max(t - static_cast<float>(random.Next() % range) * 0.02f * noise, 0.0f);
            }
            WritePixel(pixel, {mix(background.red, shadow.red, t), mix(background.green, shadow.green, t),
                               mix(background.blue, shadow.blue, t)});
        }
    });
    if (!built) {
        return false;
    }
    for (int32_t pass = 0; pass < blurPasses; ++pass) {
        if (!Blur(picture, 1)) {
            // Not the blurred canvas without the picture: the picture comes back whole.
            picture.AdoptPixels(std::move(original), width, height);
            return false;
        }
    }
    // Fetched anew, because the rebuild and the blurs came after the first span was taken.
    uint8_t* canvas = picture.GetPixels();
    for (int32_t y = 0; y < height; ++y) {
        std::copy_n(&original[PixelOffset(0, y, width)], static_cast<std::size_t>(width) * 3,
                    canvas + PixelOffset(static_cast<int32_t>(pictureX), static_cast<int32_t>(pictureY + y),
                                         static_cast<int32_t>(canvasWidth)));
    }
    return true;
}

}  // namespace tarveny
