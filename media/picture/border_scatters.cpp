/*
 * Decorates the border of a picture with random lines, spots, displaced pixels or blur. Lines and
 * spots are drawn over the whole frame, and RestoreInner then puts the inner area back from a copy
 * saved beforehand. Scattering and blurring instead build new rows from the old frame and copy
 * inner pixels straight through. The random operations share one generator per call, seeded from
 * the picture's size, so the number and order of draws are part of the result: one draw added,
 * dropped or moved changes everything after it.
 */
#include "media/picture/border_scatters.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/frame_builder.h"
#include "media/picture/line_drawing.h"
#include "media/picture/row_progress.h"
#include "platform/msvc_random.h"

namespace tarveny {
namespace {

MsvcRandom SeededWithSize(const Picture& picture) {
    // Unsigned factors make an overflowing product wrap instead of being undefined. Only the
    // product counts, so 640 × 480 and 480 × 640 both start from 307200.
    return MsvcRandom(static_cast<uint32_t>(picture.GetWidth()) * static_cast<uint32_t>(picture.GetHeight()));
}

// Copies the inner area of the saved frame back into the picture's frame.
void RestoreInner(std::span<uint8_t> pixels, const std::vector<uint8_t>& saved, BorderSides zones, int32_t width,
                  int32_t height) {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (zones.IsInner(x, y, width, height)) {
                const std::size_t at = PixelOffset(x, y, width);
                std::copy_n(&saved[at], 3, &pixels[at]);
            }
        }
    }
}

// The defaulted comparison checks both coordinates; RandomLinesBorder uses it to reject a line
// whose two ends coincide.
struct EdgePoint {
    int32_t x;
    int32_t y;
    bool operator==(const EdgePoint&) const = default;
};

// A random point on the picture's edges (the right and bottom ones just outside it).
EdgePoint RandomEdgePoint(MsvcRandom& random, int32_t width, int32_t height) {
    // The first draw picks the side and the second the place along it, so a point always costs two
    // draws.
    switch (random.Next() % 4) {
        case 0:
            return {random.Next() % width, 0};
        case 1:
            return {width, random.Next() % height};
        case 2:
            return {random.Next() % width, height};
        default:
            return {0, random.Next() % height};
    }
}

// minimum + rand mod (maximum − minimum), or maximum when the two are equal.
int32_t RandomRadius(MsvcRandom& random, int32_t maximum, int32_t minimum) {
    // Equal radii need their own case, as the remainder by 0 is undefined; that case also uses no
    // draw. With maximum 10 and minimum 4 the result is 4 + (0 to 5), so 4 to 9.
    return maximum == minimum ? maximum : minimum + random.Next() % (maximum - minimum);
}

bool AreRadiiUsable(int32_t maximum, int32_t minimum) {
    // Guarantees RandomRadius a difference that is not negative and a result of at least 1.
    return minimum >= 1 && maximum >= minimum;
}

Rgb SpotColor(MsvcRandom& random, Rgb color, SpotColoring coloring) {
    switch (coloring) {
        case SpotColoring::Shaded: {
            // One draw serves all three channels, so their proportions stay roughly the same. The
            // shade ends at 0.999 and never brightens: a remainder of 500 halves 200 to 100.
            const float shade = static_cast<float>(random.Next() % 1000) * 0.001f;
            const auto scaled = [&](uint8_t channel) { return static_cast<uint8_t>(shade * static_cast<float>(channel)); };
            return {scaled(color.red), scaled(color.green), scaled(color.blue)};
        }
        case SpotColoring::Random: {
            // Red and green are drawn into variables first, which fixes the order of the three
            // draws as red, green, blue.
            const auto red = static_cast<uint8_t>(random.Next() % 256);
            const auto green = static_cast<uint8_t>(random.Next() % 256);
            return {red, green, static_cast<uint8_t>(random.Next() % 256)};
        }
        case SpotColoring::Given:
            break;
    }
    return color;
}

// The integer mean of the pixels of the 3 × 3 neighbourhood of (x, y) inside the frame.
Rgb NeighbourhoodMean(const PixelSource& source, int32_t x, int32_t y) {
    // The loops stop at the frame's edges, and count follows: 9 pixels inside, 4 in the corner of
    // a larger picture. The pixel itself is always included, so count is never 0. Four corner
    // values of 10, 20, 30 and 41 give 101 / 4 = 25.
    std::array<int32_t, 3> sums{};
    int32_t count = 0;
    for (int32_t v = std::max(y - 1, 0); v <= std::min(y + 1, source.GetHeight() - 1); ++v) {
        for (int32_t u = std::max(x - 1, 0); u <= std::min(x + 1, source.GetWidth() - 1); ++u) {
            const uint8_t* pixel = source.At(u, v);
            for (std::size_t c = 0; c < 3; ++c) {
                sums[c] += pixel[c];
            }
            ++count;
        }
    }
    return {static_cast<uint8_t>(sums[0] / count), static_cast<uint8_t>(sums[1] / count),
            static_cast<uint8_t>(sums[2] / count)};
}

}  // namespace

bool RandomLinesBorder(Picture& picture, BorderSides zones, Rgb color, int32_t amount) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty() || zones.HasNegative()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const std::vector<uint8_t> saved(pixels.begin(), pixels.end());
    MsvcRandom random = SeededWithSize(picture);
    const std::string text = picture.GetProgressText();
    // Widened before multiplying so that a large amount cannot overflow. A negative amount becomes
    // 0 lines: the loop, and the division by lines in it, never runs, and the result is true.
    const int64_t lines = std::max<int64_t>(int64_t{amount} * 10, 0);
    bool done = true;
    for (int64_t i = 0; i < lines && done; ++i) {
        done = ReportProgress(text, static_cast<double>(i) / static_cast<double>(lines));
        if (done) {
            EdgePoint from{};
            EdgePoint to{};
            // Each end is drawn in its own statement, so the order of draws is fixed. The loop can
            // end even for a 1 × 1 picture, whose edge points are (0, 0), (1, 0) and (0, 1).
            do {
                from = RandomEdgePoint(random, width, height);
                to = RandomEdgePoint(random, width, height);
            } while (from == to);
            DrawLine(pixels, width, height, from.x, from.y, to.x, to.y, color);
        }
    }
    // Runs after a stop as well; otherwise the lines drawn so far would remain across the inner
    // area.
    RestoreInner(pixels, saved, zones, width, height);
    return done;
}

bool RandomSpotsBorder(Picture& picture, BorderSides zones, SpotRadii radii, Rgb color, SpotColoring coloring,
                       int32_t count, SpotShape shape) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty() || zones.HasNegative() || !AreRadiiUsable(radii.maxX, radii.minX) ||
        (shape == SpotShape::Ellipses && !AreRadiiUsable(radii.maxY, radii.minY))) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const std::vector<uint8_t> saved(pixels.begin(), pixels.end());
    MsvcRandom random = SeededWithSize(picture);
    const RowProgress progress(picture, count);
    for (int32_t i = 0; i < count; ++i) {
        if (!progress.BeforeRow(i)) {
            // Unlike a stop in RandomLinesBorder, this brings back the whole frame, border
            // included, so no partly decorated picture is left.
            std::copy(saved.begin(), saved.end(), pixels.begin());
            return false;
        }
        // The centre may lie up to maxX outside the frame, letting spots be cut by its edge: width
        // 640 and maxX 20 give −20 to 659. The 64-bit operand keeps the doubled radius from
        // overflowing.
        const int64_t x = random.Next() % (width + 2 * int64_t{radii.maxX}) - radii.maxX;
        const int64_t y = random.Next() % (height + 2 * int64_t{radii.maxY}) - radii.maxY;
        const int32_t rx = RandomRadius(random, radii.maxX, radii.minX);
        // A circle reuses rx without a draw, so with the same seed the two shapes soon differ in
        // the places of their spots too.
        const int32_t ry = shape == SpotShape::Circles ? rx : RandomRadius(random, radii.maxY, radii.minY);
        FillEllipse(pixels, width, height, static_cast<int32_t>(x), static_cast<int32_t>(y), rx, ry,
                    SpotColor(random, color, coloring));
    }
    RestoreInner(pixels, saved, zones, width, height);
    return true;
}

bool ScatterBorder(Picture& picture, BorderSides zones, int32_t ax, int32_t ay) {
    if (ax < 1 || ay < 1 || zones.HasNegative()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    // Pixels must be read from the frame as it was before scattering; reading rows already
    // scattered would move some pixels twice.
    const PixelSource source(picture);
    MsvcRandom random = SeededWithSize(picture);
    // Draws follow the pixels in order, so the rows are made one after the other.
    return RebuildRows(picture, RowProgress(picture, height), [&](int32_t y, uint8_t* row) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* from = source.At(x, y);
            if (!zones.IsInner(x, y, width, height)) {
                // Inner pixels use no draws, so the zone sizes also decide which draw reaches
                // which pixel. With ax 3 the offset is −3 to 2. The clamp repeats edge pixels:
                // column 0 moved by −3 stays at 0.
                const int64_t dx = random.Next() % (2 * int64_t{ax}) - ax;
                const int64_t dy = random.Next() % (2 * int64_t{ay}) - ay;
                from = source.At(static_cast<int32_t>(std::clamp<int64_t>(x + dx, 0, width - 1)),
                                 static_cast<int32_t>(std::clamp<int64_t>(y + dy, 0, height - 1)));
            }
            std::copy_n(from, 3, row + static_cast<std::size_t>(x) * 3);
        }
    });
}

bool BlurBorder(Picture& picture, BorderSides zones, int32_t passes) {
    if (zones.HasNegative() || EditablePixels(picture).empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const std::string text = picture.GetProgressText();
    const std::array<float, 4> start{static_cast<float>(zones.left), static_cast<float>(zones.top),
                                     static_cast<float>(zones.right), static_cast<float>(zones.bottom)};
    // Sizes are kept as floats so that small steps are not lost, and cut to whole pixels only for
    // use: a left zone of 10 with 4 passes runs as 10, 7, 5 and 2. With no passes the picture is
    // left alone and the result is true.
    std::array<float, 4> current = start;
    for (int32_t pass = 0; pass < passes; ++pass) {
        const BorderSides used{static_cast<int32_t>(current[0]), static_cast<int32_t>(current[1]),
                               static_cast<int32_t>(current[2]), static_cast<int32_t>(current[3])};
        // Made anew in each pass, because a pass must read what the previous one produced. Within
        // a pass the means read only this source, so the rows do not depend on each other.
        const PixelSource source(picture);
        const auto beforeRow = [&](int32_t y) {
            // Computed in doubles to avoid overflowing pass · height. Row 50 of 100 in the second
            // of 4 passes reports (50 + 100) / 400 = 0.375.
            return ReportProgress(text, (static_cast<double>(y) + static_cast<double>(pass) * height) /
                                            (static_cast<double>(passes) * height));
        };
        const bool done = RebuildRowsInParallel(picture, beforeRow, [&](int32_t y, uint8_t* row) {
            for (int32_t x = 0; x < width; ++x) {
                WritePixel(row + static_cast<std::size_t>(x) * 3,
                           used.IsInner(x, y, width, height) ? ReadPixel(source.At(x, y)) : NeighbourhoodMean(source, x, y));
            }
        });
        if (!done) {
            return false;
        }
        for (std::size_t side = 0; side < current.size(); ++side) {
            current[side] -= start[side] / static_cast<float>(passes);
        }
    }
    return true;
}

bool FrostedBorder(Picture& picture, BorderSides zones, int32_t ax, int32_t ay, int32_t passes) {
    ProgressStep(0.0, 0.5);
    // Scattering goes first so that the blur softens its grain. If it is refused or stopped, no
    // blur follows; if the blur is stopped, the scattered border stays.
    if (!ScatterBorder(picture, zones, ax, ay)) {
        return false;
    }
    ProgressStep(0.5, 0.5);
    return BlurBorder(picture, zones, passes);
}

}  // namespace tarveny
