/*
 * Recolours the pixels of a picture in place by mixing their channels with a colour, white or
 * black. The border operations share ChangeBorderPixels, which picks out the border pixels, while
 * BevelAt or FadeShareAt turns a position into a weight and MixToward applies it. Vignette takes
 * its weight from the distance to the centre instead. ColorEdges takes it from the edge picture
 * that Silhouette leaves in place of the pixels, so it must copy the frame first. No pixel's
 * result depends on another's new value, which is what lets the rows run in parallel.
 */
#include "media/picture/border_blends.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/filters.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_math.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

// channel·share + color·(1 − share), truncated.
void MixToward(uint8_t* pixel, Rgb color, float share) {
    // A share of 1 keeps the channel and 0 gives the plain colour: 100 mixed toward 200 with share
    // 0.5 becomes 50 + 100 = 150.
    pixel[0] = ToChannel(static_cast<float>(pixel[0]) * share + static_cast<float>(color.red) * (1 - share));
    pixel[1] = ToChannel(static_cast<float>(pixel[1]) * share + static_cast<float>(color.green) * (1 - share));
    pixel[2] = ToChannel(static_cast<float>(pixel[2]) * share + static_cast<float>(color.blue) * (1 - share));
}

// Calls changePixel(x, y, pixel) for every border pixel, rows in parallel bands.
template <typename ChangePixel>
bool ChangeBorderPixels(Picture& picture, BorderSides zones, const ChangePixel& changePixel) {
    if (zones.HasNegative()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    return ChangeRowsInParallel(picture, RowProgress(picture, height), [&](int32_t y, std::span<uint8_t> row) {
        for (int32_t x = 0; x < width; ++x) {
            // Zones wider than the picture make every pixel a border pixel. changePixel runs on
            // several bands at once, so it may write only through the pointer it is given.
            if (!zones.IsInner(x, y, width, height)) {
                changePixel(x, y, &row[static_cast<std::size_t>(x) * 3]);
            }
        }
    });
}

// trunc(a·b / c) in 64 bits.
int64_t Scale(int64_t a, int64_t b, int64_t c) {
    // Two 32-bit sizes cannot overflow the 64-bit product. c must not be 0: callers pass the depth
    // of the band in which they have just found y, which is at least 1.
    return a * b / c;
}

// The light of a bevelled border pixel: (d, e) mixes channel·e' + d·(1 − e').
struct Bevel {
    float light;
    float share;
};

// Expects a border pixel. The top and bottom bands are tested first and own the corners, which
// slanted lines divide between the neighbouring sides; only the rows between the bands reach the
// last return.
Bevel BevelAt(int64_t x, int64_t y, int64_t width, int64_t height, BorderSides zones) {
    if (y < zones.top) {
        // g is the column where the corner's dividing line crosses this row. With left 20, top 10
        // and y 5 it is 10: column 10 gets the dark line, columns 0 to 9 the left side's light,
        // and the columns after it the top's.
        const int64_t g = Scale(zones.left, y, zones.top);
        if (x == g) {
            return {0, 0.8f};
        }
        if (x < g) {
            return {255, 0.5f};
        }
        return x > width - Scale(zones.right, y, zones.top) - 1 ? Bevel{0, 0.7f} : Bevel{255, 0.7f};
    }
    if (y > height - zones.bottom - 1) {
        // n counts rows up from the bottom edge, 0 on the last one, so both dividing lines start
        // in the outer corners and move inward as n grows.
        const int64_t n = height - y - 1;
        const int64_t h = Scale(n, zones.left, zones.bottom);
        const int64_t l = Scale(n, zones.right, zones.bottom);
        if (x == width - l - 1) {
            return {255, 0.8f};
        }
        if (x < h) {
            return {255, 0.5f};
        }
        return x >= width - l - 1 ? Bevel{0, 0.7f} : Bevel{0, 0.5f};
    }
    return x < zones.left ? Bevel{255, 0.5f} : Bevel{0, 0.7f};
}

// The weight of the picture in a faded border pixel: 0 at the outer edge, 1 at the inner.
float FadeShareAt(int64_t x, int64_t y, int64_t width, int64_t height, BorderSides zones) {
    const auto ratio = [](int64_t a, int64_t b) { return static_cast<float>(a) / static_cast<float>(b); };
    // With a right zone of 0 this may divide by zero, which in floating point gives infinity or
    // NaN instead of trapping. That value is then never returned, since no border pixel falls to
    // the right side.
    const float horizontal = x < zones.left ? ratio(x, zones.left) : ratio(width - x - 1, zones.right);
    const auto vertical = [&] { return y < zones.top ? ratio(y, zones.top) : ratio(height - y - 1, zones.bottom); };
    const auto diagonalSplit = [&](int64_t depth, int64_t zone) {
        // Nearer the left or right edge than the dividing line, the side's own ratio counts;
        // between the two lines the row's depth does. With left 10, column 5 of the left side gets
        // 5 / 10 = 0.5.
        if (x < Scale(zones.left, depth, zone)) {
            return horizontal;
        }
        return x <= width - Scale(zones.right, depth, zone) - 1 ? vertical() : horizontal;
    };
    if (y < zones.top) {
        return diagonalSplit(y, zones.top);
    }
    if (y > height - zones.bottom - 1) {
        return diagonalSplit(height - y - 1, zones.bottom);
    }
    return horizontal;
}

}  // namespace

bool Vignette(Picture& picture, int32_t innerRadius, int32_t outerRadius, Rgb color, float minimum) {
    if (outerRadius <= innerRadius || !std::isfinite(minimum)) {
        return false;
    }
    const float centreX = 0.5f * static_cast<float>(picture.GetWidth());
    const float centreY = 0.5f * static_cast<float>(picture.GetHeight());
    const auto inner = static_cast<float>(innerRadius);
    // Subtracted in 64 bits because a negative inner radius could overflow 32; the check above
    // keeps the result at least 1.
    const float span = static_cast<float>(int64_t{outerRadius} - innerRadius);
    return ChangeRowsInParallel(picture, RowProgress(picture, picture.GetHeight()), [&](int32_t y, std::span<uint8_t> row) {
        const float dy = static_cast<float>(y) - centreY;
        for (std::size_t x = 0; x * 3 < row.size(); ++x) {
            const float dx = static_cast<float>(x) - centreX;
            const float dist = std::sqrt(dx * dx + dy * dy);
            if (dist <= inner) {
                continue;
            }
            // With radii 100 and 200 and minimum 0.2, distance 150 gives 0.5 · 0.8 + 0.2 = 0.6.
            // Distance 250 would give −0.2, which the max below lifts to 0.2.
            const float share = (1 - (dist - inner) / span) * (1 - minimum) + minimum;
            MixToward(&row[x * 3], color, std::max(minimum, std::min(share, 1.0f)));
        }
    });
}

bool FadeBorder(Picture& picture, BorderSides zones, Rgb color) {
    const int64_t width = picture.GetWidth();
    const int64_t height = picture.GetHeight();
    return ChangeBorderPixels(picture, zones, [&](int64_t x, int64_t y, uint8_t* pixel) {
        MixToward(pixel, color, FadeShareAt(x, y, width, height, zones));
    });
}

bool BevelBorder(Picture& picture, BorderSides zones, float amount) {
    const int64_t width = picture.GetWidth();
    const int64_t height = picture.GetHeight();
    return ChangeBorderPixels(picture, zones, [&](int64_t x, int64_t y, uint8_t* pixel) {
        const Bevel bevel = BevelAt(x, y, width, height, zones);
        const auto light = static_cast<uint8_t>(bevel.light);
        // A larger amount leaves less of the picture: share 0.5 with amount 0.5 becomes 0.25, so
        // 100 under white turns into 25 + 191.25, cut to 216. Amount 1 gives plain white or black.
        MixToward(pixel, {light, light, light}, bevel.share * (1 - amount));
    });
}

bool ColorEdges(Picture& picture, float strength, Rgb color) {
    const std::span<const uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const std::vector<uint8_t> original(pixels.begin(), pixels.end());
    if (!Silhouette(picture)) {
        return false;
    }
    const std::array<float, 3> target{static_cast<float>(color.red), static_cast<float>(color.green),
                                      static_cast<float>(color.blue)};
    const int32_t height = picture.GetHeight();
    const std::size_t rowBytes = static_cast<std::size_t>(picture.GetWidth()) * 3;
    const RowProgress progress(picture, height);
    // Counts the rows the hook let through; && keeps the refused row out. If row 40 is refused,
    // reached is 40 and the restore below starts at that row. This needs the hook to be called in
    // row order, one call at a time.
    int32_t reached = 0;
    const bool done = ChangeRowsInParallel(
        picture, [&](int32_t y) { return progress.BeforeRow(y) && ++reached > 0; },
        [&](int32_t y, std::span<uint8_t> row) {
            const uint8_t* own = &original[static_cast<std::size_t>(y) * rowBytes];
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Here row[i] is an edge strength, not a colour. At 255 with strength 10 the share
                // is about 0.4, which takes an original 100 toward 200 to about 140; at 0 the
                // original channel returns.
                const float share = static_cast<float>(row[i]) * strength * 0.04f / 255.0f;
                row[i] = ToChannel(static_cast<float>(own[i]) * (1 - share) + target[i % 3] * share);
            }
        });
    if (!done) {
        // The rows not reached still hold the edges: they get their own pixels back.
        std::copy(original.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(reached) * rowBytes),
                  original.end(), picture.GetPixels() + static_cast<std::size_t>(reached) * rowBytes);
    }
    return done;
}

}  // namespace tarveny
