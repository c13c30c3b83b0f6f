/*
 * Moves pixels by working backwards: for each pixel of the new frame an effect computes the
 * position in the old picture its colour comes from. Twist and Ripple hand over whole rows of
 * positions through MapRows, Cylinder and Shift single positions through MapPixels, and the
 * sampling and the outside colour are left to those helpers. DipInWater blends two samples a
 * pixel, so it fills its frame itself. The old picture stays readable while the new frame is
 * built, which lets a row draw on rows above or below it.
 */
#include "media/picture/distortions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_mapping.h"
#include "media/picture/pixel_sampler.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

// 2π and π as the effects were tuned with them: single-precision values, the ripple's π
// one unit below the nearest one.
constexpr double kTwoPi = 6.283185005;
constexpr float kRipplePi = 3.1415925f;
constexpr float kWaterPi = 3.14159274f;

// Sines and cosines of the whole degrees 0..359, so the waves index a table instead of
// calling the trigonometric functions for every pixel.
struct DegreeTables {
    // Both tables are indexed through Index, which keeps the subscript in 0..359.
    std::array<float, 360> sine;
    std::array<float, 360> cosine;

    // The radians are computed in single precision from the given π, so tables built from
    // different π values can differ in their last bits. Each effect therefore builds its own.
    explicit DegreeTables(float pi) {
        for (int32_t d = 0; d < 360; ++d) {
            const double radians = static_cast<double>(static_cast<float>(d) * pi * (1.0f / 180.0f));
            sine[static_cast<std::size_t>(d)] = static_cast<float>(std::sin(radians));
            cosine[static_cast<std::size_t>(d)] = static_cast<float>(std::cos(radians));
        }
    }

    // The table index of a whole number of degrees, negative ones included.
    static std::size_t Index(int64_t degrees) {
        // The remainder keeps the sign of the dividend, hence the second step: −30 becomes 330,
        // and −360 becomes 0.
        return static_cast<std::size_t>(((degrees % 360) + 360) % 360);
    }
};

// Brings an atan2 result from −π..π to 0..2π; −π/2 becomes about 4.712. One turn is added at most,
// so it suits only angles above −2π.
double PositiveAngle(double radians) {
    return radians < 0 ? radians + kTwoPi : radians;
}

}  // namespace

// Turns each pixel's source position around (cx, cy) by an angle that grows with its distance.
// Distances are measured in hundredths of the width and height, so in a picture that is not square
// the points of equal turn form an ellipse. Amount 100 at distance 50 turns by −0.1 · 50 = −5
// radians.
bool Twist(Picture& picture, int32_t cx, int32_t cy, int32_t amount) {
    const float k = static_cast<float>(amount) * -0.001f;
    const float unitX = 0.01f * static_cast<float>(picture.GetWidth());
    const float unitY = 0.01f * static_cast<float>(picture.GetHeight());
    // The horizontal distances are the same for every row and are computed once; max keeps a
    // negative width from becoming a huge size.
    std::vector<float> columnU(static_cast<std::size_t>(std::max(picture.GetWidth(), 0)));
    for (std::size_t x = 0; x < columnU.size(); ++x) {
        columnU[x] = static_cast<float>(static_cast<int32_t>(x) - cx) / unitX;
    }
    const RowProgress progress(picture, picture.GetHeight());
    return MapRows(picture, ToRgb(picture.GetOutsideColor()), progress, [&](int32_t y, std::span<SourcePosition> sources) {
        // The angles first, then their cosines and sines: each loop keeps several pixels'
        // library calls in flight.
        const float v = static_cast<float>(y - cy) / unitY;
        // These buffers belong to one call, so rows handled at the same time do not share them.
        std::vector<float> radius(sources.size());
        std::vector<double> angle(sources.size());
        for (std::size_t x = 0; x < sources.size(); ++x) {
            const float u = columnU[x];
            const float r = static_cast<float>(std::sqrt(static_cast<double>(u) * u + static_cast<double>(v) * v));
            radius[x] = r;
            angle[x] = PositiveAngle(std::atan2(v, u)) + r * k;
        }
        for (std::size_t x = 0; x < sources.size(); ++x) {
            // Multiplying by the units undoes the scaling to hundredths. With amount 0 each pixel
            // therefore maps back to itself, apart from rounding.
            sources[x] = SourcePosition{static_cast<float>(std::cos(angle[x]) * unitX * radius[x] + cx),
                                        static_cast<float>(std::sin(angle[x]) * unitY * radius[x] + cy)};
        }
    });
}

// Shifts source positions by a sine wave of the distance from (cx, cy), within the given radius.
// The amount is the number of full waves along half the picture's diagonal.
bool Ripple(Picture& picture, int32_t cx, int32_t cy, int32_t amount, int32_t radius) {
    // The wave height is D / amount: an amount below 1 has none to give.
    if (amount < 1) {
        return false;
    }
    const DegreeTables tables(kRipplePi);
    const double halfWidth = 0.5 * picture.GetWidth();
    const double halfHeight = 0.5 * picture.GetHeight();
    const float halfDiagonal = static_cast<float>(std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight));
    // k1 turns a distance into degrees of the wave, and k2 is the greatest shift, one wavelength.
    // A 300 × 400 picture has half diagonal 250; amount 10 gives 14.4 degrees a pixel and 25
    // pixels.
    const float k1 = static_cast<float>(amount) * 360.0f / halfDiagonal;
    const float k2 = halfDiagonal / static_cast<float>(amount);
    const RowProgress progress(picture, picture.GetHeight());
    return MapRows(picture, ToRgb(picture.GetOutsideColor()), progress, [&](int32_t y, std::span<SourcePosition> sources) {
        // The distances and directions first, then the waves: the first loop keeps several
        // pixels' arctangents in flight.
        const double dy = static_cast<double>(y) - cy;
        std::vector<float> distance(sources.size());
        std::vector<double> direction(sources.size());
        for (std::size_t x = 0; x < sources.size(); ++x) {
            const double dx = static_cast<double>(x) - cx;
            distance[x] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
            if (distance[x] < static_cast<float>(radius)) {
                // The angle is measured from the y axis: the x offset is atan2's first argument.
                direction[x] = std::atan2(dx, dy) * (1 / std::numbers::pi) * 180;
            }
        }
        for (std::size_t x = 0; x < sources.size(); ++x) {
            const float r = distance[x];
            const auto column = static_cast<float>(x);
            // The same test as in the first loop, so a direction is used only where it was
            // computed. A radius of 0 or less sends every pixel through here, which keeps the
            // division by the radius below from meeting 0.
            if (!(r < static_cast<float>(radius))) {
                sources[x] = SourcePosition{column, static_cast<float>(y)};
                continue;
            }
            const double degrees = direction[x] < 0 ? direction[x] + 360 : direction[x];
            const float wave = tables.sine[DegreeTables::Index(TruncateToInt32(r * k1))];
            // The wave fades linearly to nothing at the radius, so the rippled disc joins the
            // untouched part without a step. With k1 14.4, k2 25 and radius 100, r = 6.25 is at 90
            // degrees and shifts by 0.9375 · 25, about 23.4 pixels.
            const float shift = (static_cast<float>(radius) - r) / static_cast<float>(radius) * k2 * wave;
            const std::size_t a = DegreeTables::Index(TruncateToInt32(degrees));
            sources[x] = SourcePosition{column + shift * tables.cosine[a], static_cast<float>(y) + shift * tables.sine[a]};
        }
    });
}

// Wraps the picture around (cx, cy): the angle of a pixel chooses the source column and its
// distance the source row, with row 0 at the centre.
bool Cylinder(Picture& picture, int32_t cx, int32_t cy, Rgb outside) {
    // atan2 with −1 as its first argument gives a negative angle, so the span lies between π and
    // 2π and the division below cannot meet 0.
    const double span = PositiveAngle(std::atan2(-1.0, static_cast<double>(cx) - 1));
    const float perAngle = static_cast<float>(picture.GetWidth() / span);
    // The distance from the centre to the top-left corner corresponds to the full picture height;
    // pixels farther away map below the last row.
    const float maxRadius = static_cast<float>(std::hypot(static_cast<double>(cx), static_cast<double>(cy)));
    // At a centre in the top-left corner every distance maps beyond the picture
    // (a non-finite position samples nothing): the picture takes the colour given.
    const float perRadius = static_cast<float>(picture.GetHeight()) / maxRadius;
    return MapPixels(picture, outside, [&](int32_t x, int32_t y) {
        const double dx = static_cast<double>(x) - cx;
        const double dy = static_cast<double>(y) - cy;
        const float distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        const float angle = static_cast<float>(PositiveAngle(std::atan2(dy, dx)));
        // Columns run backwards as the angle grows. For width 200 and cx 100 the span is about
        // 6.273, so angle π reads near column 99.8.
        return SourcePosition{static_cast<float>(picture.GetWidth()) - angle * perAngle,
                        distance * perRadius};
    });
}

// Turns the lowest height rows into water that mixes a mirror image of the rows above with the
// rows' own content, both displaced by a wave. The phase, in degrees truncated to a whole number,
// moves the wave.
bool DipInWater(Picture& picture, int32_t height, float phase) {
    const int32_t width = picture.GetWidth();
    const int32_t pictureHeight = picture.GetHeight();
    // Also guarantees that the last row and column are at least 0, which the clamp's bounds rely
    // on.
    if (height < 0 || height > pictureHeight || EditablePixels(picture).empty()) {
        return false;
    }
    const DegreeTables tables(kWaterPi);
    const int32_t waterLine = pictureHeight - height;
    const int64_t phaseDegrees = TruncateToInt32(phase);
    const PixelSampler sampler = PixelSampler::Of(picture);
    const PixelSource source(picture);
    const RowProgress progress(picture, pictureHeight);
    const auto clampTo = [](float value, int32_t last) {
        return std::clamp(value, 0.0f, static_cast<float>(last));
    };
    const auto fillRow = [&](int32_t y, std::span<uint8_t> frame) {
        const std::size_t rowStart = PixelOffset(0, y, width);
        if (y < waterLine) {
            std::copy_n(source.At(0, y), static_cast<std::size_t>(width) * 3, &frame[rowStart]);
            return;
        }
        const int32_t depth = y - waterLine;
        const float amplitude = (static_cast<float>(depth) + 0.25f * static_cast<float>(waterLine)) * 0.05f;
        // The wave advances 12 degrees a row and so repeats every 30 rows; the 64-bit sum cannot
        // overflow.
        const std::size_t p = DegreeTables::Index(phaseDegrees + 12 * static_cast<int64_t>(y));
        const float sway = 0.05f * static_cast<float>(depth) * tables.sine[p];
        const float lift = amplitude * tables.cosine[p];
        // y − 2 · depth is as far above the water line as y is below it. With 100 rows, height 40
        // and phase 0, row 70 has depth 10 and mirrors row 50; the amplitude is 1.25 and the
        // cosine of 120 degrees −0.5, giving 49.375. Where the water is deeper than the part above
        // it, the clamp repeats the top row.
        const float mirrored = clampTo(static_cast<float>(y - 2 * depth) + lift, pictureHeight - 1);
        const float moved = clampTo(static_cast<float>(y) + lift, pictureHeight - 1);
        for (int32_t x = 0; x < width; ++x) {
            const float sourceX = clampTo(static_cast<float>(x) + sway, width - 1);
            Rgb reflection;
            Rgb water;
            sampler.At(sourceX, mirrored, reflection, OutsideSamples::Incoming);
            sampler.At(sourceX, moved, water, OutsideSamples::Incoming);
            uint8_t* pixel = &frame[rowStart + static_cast<std::size_t>(x) * 3];
            // The sums are formed as int, so two bytes of 255 do not wrap before the halving.
            WritePixel(pixel, {static_cast<uint8_t>((reflection.red + water.red) / 2),
                               static_cast<uint8_t>((reflection.green + water.green) / 2),
                               static_cast<uint8_t>((reflection.blue + water.blue) / 2)});
        }
    };
    // Rows above the water line are copied without asking the hook, so the first fraction reported
    // is that of the water line.
    return BuildFrameInBands(picture, width, pictureHeight, pictureHeight,
                             [&](int32_t y) { return y < waterLine || progress.BeforeRow(y); },
                             [&](int32_t first, int32_t end, std::span<uint8_t> frame) {
                                 for (int32_t y = first; y < end; ++y) {
                                     fillRow(y, frame);
                                 }
                             });
}

bool Shift(Picture& picture, int32_t dx, int32_t dy, Rgb outside) {
    // The offset is subtracted because the position is that of the source: with dx 10, column 15
    // reads column 5 and columns 0..9 take the outside colour. 64 bits keep the subtraction from
    // overflowing for extreme offsets.
    return MapPixels(picture, outside, [&](int32_t x, int32_t y) {
        return SourcePosition{static_cast<float>(static_cast<int64_t>(x) - dx),
                        static_cast<float>(static_cast<int64_t>(y) - dy)};
    });
}

}  // namespace tarveny
