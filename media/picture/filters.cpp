/*
 * Computes new pixel values from a pixel's surroundings, with one weighted-sum engine behind
 * blurring, sharpening and edge detection. Blur, Sharpen and Silhouette supply a kernel and a
 * divisor to Convolve, which splits a row between ConvolveInnerRun for its middle and
 * ConvolvePixel for its margins. The neighbourhood filters read the old pixels while a separate
 * frame fills, so a finished row cannot leak into the sums of the next; the frame is adopted at
 * the end. EnhanceEdges and OilPaint chain these filters and so must deal with a later stage
 * failing: the first puts back a saved copy, the second keeps the passes done.
 */
#include "media/picture/filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/picture/median_kernel.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/frame_builder.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_math.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

// The weights sum to 18, so a flat area keeps its value once divided by that sum. At a corner of
// the picture 30, -2, -2 and -1 take part and the divisor becomes 25, which again leaves flat
// colour alone.
constexpr std::array<float, 9> kSharpenKernel{-1, -2, -1, -2, 30, -2, -1, -2, -1};
// The weights sum to 0, so a flat area inside the picture gives 0 and what remains is the
// difference between a pixel and its surroundings. On the border the skipped neighbours leave a
// positive sum: a flat corner of value 20 gives (8 - 3) · 20 = 100.
constexpr std::array<float, 9> kSilhouetteKernel{-1, -1, -1, -1, 8, -1, -1, -1, -1};

// A kernel of kw × kh weights centred at (kw / 2, kh / 2), with Convolve's divisor.
struct ConvolutionKernel {
    // The weights are borrowed, row after row, so the caller's array has to outlive the
    // convolution. Convolve has checked that there are at least kw · kh of them, and the indexing
    // below relies on it.
    std::span<const float> weights;
    int32_t kw;
    int32_t kh;
    int32_t divisor;

    // weightSum covers the weights that met a pixel inside the picture, so with a divisor below 1
    // the scale changes near the border. A divisor of 1 or more gives the same scale everywhere.
    float Scale(float weightSum) const {
        // A kernel whose weights cancel out (an edge detector used without a divisor)
        // keeps its sums as they are rather than dividing by zero.
        return divisor >= 1 ? static_cast<float>(divisor) : (weightSum != 0 ? weightSum : 1.0f);
    }
};

// Output pixel x of row y from its neighbours inside the picture, rows top .. bottom.
void ConvolvePixel(const PixelSource& source, const ConvolutionKernel& kernel, int32_t x, int32_t y,
                   int64_t top, int64_t bottom, uint8_t* out) {
    // The window starts kw / 2 left of x, so an even kernel reaches further left than right: for
    // kw = 4 it covers x - 2 to x + 1. The bounds are 64-bit and clamped to the picture.
    const int64_t halfWidth = kernel.kw / 2;
    const int64_t halfHeight = kernel.kh / 2;
    const int64_t left = std::max<int64_t>(x - halfWidth, 0);
    const int64_t right = std::min<int64_t>(x - halfWidth + kernel.kw - 1, source.GetWidth() - 1);
    std::array<float, 3> sums{};
    float weightSum = 0;
    for (int64_t v = top; v <= bottom; ++v) {
        // Maps picture row v to its kernel row. For a 3 × 3 kernel at y = 0, top is clamped to 0
        // and the first index is 0 - 0 + 1, so the sum starts at the kernel's middle row.
        const float* weights =
            &kernel.weights[static_cast<std::size_t>((v - y + halfHeight) * kernel.kw)];
        for (int64_t u = left; u <= right; ++u) {
            const float weight = weights[u - x + halfWidth];
            const uint8_t* pixel = source.At(static_cast<int32_t>(u), static_cast<int32_t>(v));
            sums[0] += weight * pixel[0];
            sums[1] += weight * pixel[1];
            sums[2] += weight * pixel[2];
            weightSum += weight;
        }
    }
    const float scale = kernel.Scale(weightSum);
    for (std::size_t c = 0; c < 3; ++c) {
        out[c] = ToChannel(sums[c] / scale);
    }
}

// Output pixels first .. end − 1 of row y, whose windows lie across the whole kernel width.
// Each pixel's sums take the same terms in the same order as ConvolvePixel's, so the bytes
// are the same; going weight by weight over the whole run lets the compiler work on many
// bytes at once.
void ConvolveInnerRun(const PixelSource& source, const ConvolutionKernel& kernel, int32_t y,
                      int64_t top, int64_t bottom, int32_t first, int32_t end, uint8_t* out) {
    const int64_t halfWidth = kernel.kw / 2;
    const int64_t halfHeight = kernel.kh / 2;
    const std::size_t count = static_cast<std::size_t>(end - first) * 3;
    // One running sum for each output byte, three to a pixel, kept in float until the whole window
    // has been added.
    std::vector<float> sums(count, 0.0f);
    float weightSum = 0;
    for (int64_t v = top; v <= bottom; ++v) {
        const float* weights =
            &kernel.weights[static_cast<std::size_t>((v - y + halfHeight) * kernel.kw)];
        for (int32_t k = 0; k < kernel.kw; ++k) {
            const float weight = weights[k];
            // Points at the neighbour that weight k meets for the run's first pixel; advancing by
            // i then gives the matching neighbour of the later ones. With width 10 and kw = 3 the
            // run is pixels 1 to 8, and k = 2 reads pixels 2 to 9, the last one still inside the
            // row.
            const uint8_t* shifted =
                source.At(static_cast<int32_t>(first - halfWidth + k), static_cast<int32_t>(v));
            for (std::size_t i = 0; i < count; ++i) {
                sums[i] += weight * shifted[i];
            }
            // Added once for a weight, not once for a pixel: the pixels of the run meet the same
            // weights, so they share one scale.
            weightSum += weight;
        }
    }
    const float scale = kernel.Scale(weightSum);
    uint8_t* pixels = out + static_cast<std::size_t>(first) * 3;
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = ToChannel(sums[i] / scale);
    }
}

}  // namespace

bool Convolve(Picture& picture, std::span<const float> kernel, int32_t kw, int32_t kh,
              int32_t divisor, const ProgressCallback& callback) {
    // The product is taken in 64 bits, where two int32 sizes cannot overflow it. The check has to
    // come before the filtering, which indexes the kernel without further tests.
    if (kw < 1 || kh < 1 ||
        static_cast<uint64_t>(kernel.size()) <
            static_cast<uint64_t>(kw) * static_cast<uint64_t>(kh)) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    RowProgress progress(picture, height);
    progress.AlsoTo(callback, "Applying effect...", height);
    const ConvolutionKernel weights{kernel, kw, kh, divisor};
    // Pixels from innerFirst to innerEnd have the whole kernel width inside the picture.
    const int32_t innerFirst = kw / 2;
    // For width 10 and kw = 4 this gives 10 - 4 + 2 + 1 = 9, so pixels 2 to 8 are inner and pixel
    // 8 reads 6 to 9. A kernel wider than the picture would give an end before the start; the max
    // makes the run empty instead, and the whole row goes through ConvolvePixel.
    const int32_t innerEnd = std::max(innerFirst, width - kw + kw / 2 + 1);
    const PixelSource source(picture);
    // Rows may run on several threads. They share the source and the kernel for reading, and each
    // writes its own row of the new frame.
    return RebuildRowsInParallel(picture, progress, [&](int32_t y, uint8_t* out) {
        // The vertical clamp is the same for the whole row, so it is worked out once and handed to
        // both helpers.
        const int64_t top = std::max<int64_t>(y - kh / 2, 0);
        const int64_t bottom = std::min<int64_t>(y - kh / 2 + kh - 1, height - 1);
        if (innerFirst < innerEnd) {
            ConvolveInnerRun(source, weights, y, top, bottom, innerFirst, innerEnd, out);
        }
        // Fills the margins the inner run left out, where part of the window falls off the left or
        // right side.
        for (int32_t x = 0; x < width; ++x) {
            if (x < innerFirst || x >= innerEnd) {
                ConvolvePixel(source, weights, x, y, top, bottom,
                              out + static_cast<std::size_t>(x) * 3);
            }
        }
    });
}

bool MedianFilter(Picture& picture, int32_t radius) {
    if (radius < 1 || EditablePixels(picture).empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const RowProgress progress(picture, height);
    std::vector<uint8_t> frame(FrameByteCount(width, height));
    // The kernel writes into the separate frame, so a stop from the row hook simply drops that
    // frame and the picture keeps its pixels.
    if (!ApplyMedianKernel(PixelSource(picture).Bytes(), frame, width, height, radius,
                           [&](int32_t row) { return progress.BeforeRow(row); })) {
        return false;
    }
    return picture.AdoptPixels(std::move(frame), width, height);
}

bool MedianFilter3x3(Picture& picture) {
    // Radius 2 gives a window side of 2 · 2 - 1 = 3; the radius counts the centre pixel.
    return MedianFilter(picture, 2);
}

bool Blur(Picture& picture, int32_t radius, const ProgressCallback& callback) {
    // A kernel of 2001 × 2001 weights (16 MB) already costs four million multiplications
    // a pixel; wider ones would only exhaust memory.
    constexpr int32_t kMaxRadius = 1000;
    if (radius < 0 || radius > kMaxRadius) {
        return false;
    }
    const int32_t side = 2 * radius + 1;
    const int32_t centre = side / 2;
    // Half the diagonal of the kernel square. The farthest weight lies at 2r / (2r + 1) of it,
    // below 1, so the weights stay positive and their sum cannot be 0.
    const double diagonal = std::sqrt(2 * (0.5 * side) * (0.5 * side));
    std::vector<float> kernel(static_cast<std::size_t>(side) * side);
    for (int32_t i = 0; i < side; ++i) {
        for (int32_t j = 0; j < side; ++j) {
            // For radius 1 the diagonal is about 2.121: the centre weighs 1, a side neighbour (1 -
            // 0.471)² ≈ 0.28 and a corner (1 - 0.667)² ≈ 0.11. Radius 0 leaves the single weight
            // 1, which reproduces the pixel.
            const double distance = std::hypot(i - centre, j - centre) / diagonal;
            kernel[static_cast<std::size_t>(i) * side + j] =
                static_cast<float>((1 - distance) * (1 - distance));
        }
    }
    // Divisor 0 asks for division by the weights that took part, so the picture does not darken
    // towards its borders.
    return Convolve(picture, kernel, side, side, 0, callback);
}

bool Sharpen(Picture& picture, int32_t passes) {
    if (passes < 0) {
        return false;
    }
    // Each pass reads the result of the one before, so the effect builds up. With 0 passes nothing
    // is examined, and the answer is true even for a picture without pixels.
    for (int32_t pass = 0; pass < passes; ++pass) {
        if (!Convolve(picture, kSharpenKernel, 3, 3, 0)) {
            return false;
        }
    }
    return true;
}

bool Silhouette(Picture& picture) {
    // Divisor 1 leaves the sums undivided on the border too. With 0 a corner would be divided by
    // its partial weight sum of 5, while inner pixels, whose weights cancel, would not.
    return Convolve(picture, kSilhouetteKernel, 3, 3, 1);
}

bool EnhanceEdges(Picture& picture, int32_t amount) {
    const std::span<const uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    // Has to be taken before Silhouette replaces the frame with the edges; the scaling reads it,
    // and so does the way back after a failure.
    std::vector<uint8_t> original(pixels.begin(), pixels.end());
    // Moves the saved pixels away, so it may run once and nothing may read original afterwards. It
    // returns false so that a failing step can return its result directly.
    const auto restore = [&] {
        picture.AdoptPixels(std::move(original), picture.GetWidth(), picture.GetHeight());
        return false;
    };
    ProgressStep(0.0, 0.5);
    if (!Silhouette(picture)) {
        return restore();
    }
    ProgressStep(0.5, 0.5);
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const RowProgress progress(picture, height);
    // Fetched after Silhouette, because adopting a new frame can leave an earlier pixel pointer
    // dangling.
    uint8_t* edges = picture.GetPixels();
    // The constant is 1 / 2550. With amount 50 an edge of 102 gives 102 · 50 / 2550 = 2, hence a
    // factor of 3, and an original byte of 40 becomes 120. Amount 0 gives back the original, a
    // negative one darkens edges.
    const float scale = static_cast<float>(amount) * 0.00039215686f;
    for (int32_t y = 0; y < height; ++y) {
        // A stop here finds some rows scaled and the rest still holding edges, so the saved copy
        // has to come back.
        if (!progress.BeforeRow(y)) {
            return restore();
        }
        const std::size_t rowStart = PixelOffset(0, y, width);
        for (std::size_t i = rowStart; i < rowStart + static_cast<std::size_t>(width) * 3; ++i) {
            // The edge byte is read and then overwritten by the result; this works in place
            // because no other byte needs it.
            edges[i] = ToChannel(original[i] * (1 + edges[i] * scale));
        }
    }
    return true;
}

bool OilPaint(Picture& picture, int32_t medianPasses, int32_t sharpenPasses) {
    if (medianPasses < 0 || sharpenPasses < 0) {
        return false;
    }
    // Added in 64 bits, since two large int32 counts could overflow.
    const int64_t passes = static_cast<int64_t>(medianPasses) + sharpenPasses;
    // Three median passes and one sharpening pass give steps of 0.25, starting at 0, 0.25, 0.5 and
    // 0.75. Without passes the division is avoided.
    const double step = passes > 0 ? static_cast<double>(1.0f / static_cast<float>(passes)) : 0.0;
    double done = 0;
    // Announces the pass's share of the progress before running it, since the filter inside
    // reports its rows against the current step.
    const auto runPass = [&](auto&& pass) {
        ProgressStep(done, step);
        done += step;
        return pass();
    };
    for (int32_t i = 0; i < medianPasses; ++i) {
        if (!runPass([&] { return MedianFilter(picture, 2); })) {
            return false;
        }
    }
    for (int32_t i = 0; i < sharpenPasses; ++i) {
        if (!runPass([&] { return Sharpen(picture, 1); })) {
            return false;
        }
    }
    return true;
}

bool StoneEngrave(Picture& picture) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const PixelSource source(picture);
    return RebuildRowsInParallel(picture, RowProgress(picture, height),
                       [&](int32_t y, uint8_t* out) {
                           for (int32_t x = 0; x < width; ++x) {
                               uint8_t* pixel = out + static_cast<std::size_t>(x) * 3;
                               // These pixels lack at least one of the two diagonal neighbours.
                               // Handling them first keeps the reads below inside the picture; one
                               // that is a single pixel wide or high turns wholly grey.
                               const bool border =
                                   x == 0 || y == 0 || x == width - 1 || y == height - 1;
                               if (border) {
                                   WritePixel(pixel, {128, 128, 128});
                                   continue;
                               }
                               const uint8_t* upLeft = source.At(x - 1, y - 1);
                               const uint8_t* downRight = source.At(x + 1, y + 1);
                               for (std::size_t c = 0; c < 3; ++c) {
                                   // Computed as int, so the difference can go below 0 or above
                                   // 255 before ToChannel. Flat areas give 128; 200 up left and
                                   // 180 down right give 108.
                                   pixel[c] = ToChannel(128 - upLeft[c] + downRight[c]);
                               }
                           }
                       });
}

bool SmoothExceptColor(Picture& picture, ColorRef key) {
    const Rgb keyColor = ToRgb(key);
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const PixelSource source(picture);
    return RebuildRowsInParallel(picture, NoProgress, [&](int32_t y, uint8_t* out) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = out + static_cast<std::size_t>(x) * 3;
            if (ReadPixel(source.At(x, y)) == keyColor) {
                WritePixel(pixel, keyColor);
                continue;
            }
            std::array<int32_t, 3> sums{};
            // Counts the pixels added: 9 inside, 6 along a side and 4 at a corner of larger
            // pictures. The pixel itself is among them, so the division below cannot be by zero.
            int32_t count = 0;
            for (int32_t v = std::max(y - 1, 0); v <= std::min(y + 1, height - 1); ++v) {
                for (int32_t u = std::max(x - 1, 0); u <= std::min(x + 1, width - 1); ++u) {
                    const uint8_t* neighbour = source.At(u, v);
                    for (std::size_t c = 0; c < 3; ++c) {
                        sums[c] += neighbour[c];
                    }
                    ++count;
                }
            }
            for (std::size_t c = 0; c < 3; ++c) {
                pixel[c] = static_cast<uint8_t>(sums[c] / count);
            }
        }
    });
}

bool Negative(Picture& picture) {
    // Bytes are independent, so rows can change in place and in parallel without a second frame.
    // Applying it twice restores the picture.
    return ChangeRowsInParallel(picture, RowProgress(picture, picture.GetHeight()),
                             [](int32_t, std::span<uint8_t> row) {
                                 for (uint8_t& byte : row) {
                                     byte = static_cast<uint8_t>(255 - byte);
                                 }
                             });
}

}  // namespace tarveny
