/*
 * Scatters pixels by random offsets, and for frosted glass blurs the result. AddNoise builds the
 * new frame in bands of rows, reading the old picture while writing elsewhere, so scattered pixels
 * are not scattered again. Each band has its own generator, moved forward to its first row, so the
 * way rows are split into bands does not change the outcome.
 */
#include "media/picture/noise_effects.h"

#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/filters.h"
#include "media/picture/frame_builder.h"
#include "media/picture/row_progress.h"
#include "platform/msvc_random.h"

namespace tarveny {
namespace {

// A random offset −amount .. amount − 1, or 0 without a draw for an amount below 1.
int64_t RandomOffset(MsvcRandom& random, int32_t amount) {
    // For amount 3 a draw of 10 gives 10 mod 6 − 3 = 1. Doubling in 64 bits avoids overflow.
    return amount >= 1 ? random.Next() % (2 * int64_t{amount}) - amount : 0;
}

}  // namespace

bool AddNoise(Picture& picture, int32_t ax, int32_t ay, uint32_t seed, const ProgressCallback& callback) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const PixelSource source(picture);
    const Rgb outside = ToRgb(picture.GetOutsideColor());
    // Must match the draws RandomOffset really makes, or the bands would start at the wrong place
    // in the sequence.
    const uint64_t drawsPerPixel = (ax >= 1 ? 1 : 0) + (ay >= 1 ? 1 : 0);
    RowProgress progress(picture, height);
    progress.AlsoTo(callback, "Applying effect... ", height);
    return BuildFrameInBands(picture, width, height, height, progress,
                             [&](int32_t first, int32_t end, std::span<uint8_t> frame) {
        // Each band draws on from where the rows before it would have left the generator.
        MsvcRandom random(seed);
        // With width 100 and both offsets active, a band starting at row 10 skips 2000 draws.
        random.Discard(static_cast<uint64_t>(first) * static_cast<uint64_t>(width) * drawsPerPixel);
        for (int32_t y = first; y < end; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const int64_t dx = RandomOffset(random, ax);
                const int64_t dy = RandomOffset(random, ay);
                const int64_t fromX = x + dx;
                const int64_t fromY = y + dy;
                const bool inside = fromX >= 0 && fromY >= 0 && fromX < width && fromY < height;
                // The span is indexed by the picture's own row number, not by the row within the
                // band.
                WritePixel(&frame[PixelOffset(x, y, width)],
                           inside ? ReadPixel(source.At(static_cast<int32_t>(fromX), static_cast<int32_t>(fromY)))
                                  : outside);
            }
        }
    });
}

bool FrostedGlass(Picture& picture, int32_t ax, int32_t ay, int32_t blurRadius,
                  const ProgressCallback& callback) {
    // The fixed seed repeats the same scatter for the same size and amounts.
    if (!AddNoise(picture, ax, ay, 0, callback)) {
        return false;
    }
    ProgressStep(0.5, 0.5);
    return Blur(picture, blurRadius, callback);
}

}  // namespace tarveny
