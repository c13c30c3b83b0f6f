/*
 * Turns and mirrors a picture by building a new frame and adopting it when complete. Quarter turns
 * and mirrors are exact: MovePixels sends each old pixel to one new place. Other angles go the
 * opposite way in RotateSampled, which asks for each new pixel where it came from and samples the
 * old picture there. RotateByAngle picks between the two and, when the size must stay, follows a
 * quarter turn with a canvas step that it can undo.
 */
#include "media/picture/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_sampler.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

constexpr float kGeometryRadiansPerDegree = 0.0174532924f;

struct Point {
    int32_t x;
    int32_t y;
};

// Moves every old pixel (x, y) to destination(x, y) of a new frame of width × height,
// old row by old row.
template <typename Destination>
bool MovePixels(Picture& picture, int32_t width, int32_t height, const Destination& destination) {
    const PixelSource source(picture);
    const int32_t oldWidth = picture.GetWidth();
    // The steps are old rows, not new ones, because the loop walks the source. A quarter turn
    // therefore writes a column of the new frame in each step.
    return BuildFrame(picture, width, height, picture.GetHeight(),
                      RowProgress(picture, picture.GetHeight()),
                      [&](int32_t y, std::vector<uint8_t>& frame) {
                          for (int32_t x = 0; x < oldWidth; ++x) {
                              // The result is used as an offset without a bounds check, so
                              // destination must stay inside width × height. It must also be
                              // one-to-one, or some new pixels would stay at their initial 0.
                              const Point to = destination(x, y);
                              std::copy_n(source.At(x, y), 3, &frame[PixelOffset(to.x, to.y, width)]);
                          }
                      });
}

bool QuarterTurn(Picture& picture, int32_t degrees) {
    switch (degrees) {
        case 90:
            return RotateRight(picture);
        case 180:
            return Rotate180(picture);
        // Stands for 270 degrees: RotateByAngle passes 90, 180 or 270 and nothing else.
        default:
            return RotateLeft(picture);
    }
}

// The extent of the picture's corners turned by the angle about its centre.
std::array<int32_t, 2> TurnedExtent(int32_t width, int32_t height, float degrees) {
    const double angle = degrees * kGeometryRadiansPerDegree;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const float halfWidth = 0.5f * static_cast<float>(width);
    const float halfHeight = 0.5f * static_cast<float>(height);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first corner sets the extremes, so the zeros they start with do not count as a corner.
    bool first = true;
    for (const auto& [cornerX, cornerY] :
         {std::array<float, 2>{0, 0}, {static_cast<float>(width - 1), 0},
          {static_cast<float>(width - 1), static_cast<float>(height - 1)},
          {0, static_cast<float>(height - 1)}}) {
        const double x = cornerX - halfWidth;
        const double y = cornerY - halfHeight;
        const double turnedX = cosine * x - sine * y;
        const double turnedY = sine * x + cosine * y;
        minX = first ? turnedX : std::min(minX, turnedX);
        maxX = first ? turnedX : std::max(maxX, turnedX);
        minY = first ? turnedY : std::min(minY, turnedY);
        maxY = first ? turnedY : std::max(maxY, turnedY);
        first = false;
    }
    // Measured between corner pixels, so a 100 × 50 picture at 45 degrees gives (99 + 49) · 0.7071
    // ≈ 104.65, cut to 104 both ways. A single pixel spans 0, and the max turns that into a usable
    // size of 1.
    return {std::max(TruncateToInt32(maxX - minX), 1), std::max(TruncateToInt32(maxY - minY), 1)};
}

bool RotateSampled(Picture& picture, float degrees, RotatedSize size) {
    const int32_t oldWidth = picture.GetWidth();
    const int32_t oldHeight = picture.GetHeight();
    // Plain variables: clang 14 cannot capture structured bindings in the row lambda below.
    const std::array<int32_t, 2> extent = size == RotatedSize::Kept
                                              ? std::array<int32_t, 2>{oldWidth, oldHeight}
                                              : TurnedExtent(oldWidth, oldHeight, degrees);
    const int32_t width = extent[0];
    const int32_t height = extent[1];
    // Negated because the loop maps new pixels back to old positions. Going backwards gives every
    // new pixel a colour, where moving old pixels forward would leave holes.
    const double angle = -degrees * kGeometryRadiansPerDegree;
    const float cosine = static_cast<float>(std::cos(angle));
    const float sine = static_cast<float>(std::sin(angle));
    const Rgb outside = ToRgb(picture.GetOutsideColor());
    const PixelSampler sampler = PixelSampler::Of(picture);
    // Rows are reported over the old height, as the photo pages expect of this operation.
    return BuildFrame(picture, width, height, height, RowProgress(picture, oldHeight),
                      [&](int32_t y, std::vector<uint8_t>& frame) {
                          const float dy = static_cast<float>(y) - 0.5f * static_cast<float>(height);
                          for (int32_t x = 0; x < width; ++x) {
                              const float dx = static_cast<float>(x) - 0.5f * static_cast<float>(width);
                              // Starts as the outside colour, which stands wherever the sampler
                              // leaves it alone.
                              Rgb color = outside;
                              // Both centres coincide: dx = dy = 0 lands on half the old width and
                              // height. For 90 degrees cosine is about 0 and sine -1, so a new
                              // pixel 10 right of the centre reads the old one 10 rows before it,
                              // the same direction as RotateRight.
                              sampler.At(cosine * dx - sine * dy + 0.5f * static_cast<float>(oldWidth),
                                         sine * dx + cosine * dy + 0.5f * static_cast<float>(oldHeight),
                                         color, OutsideSamples::Incoming);
                              WritePixel(&frame[PixelOffset(x, y, width)], color);
                          }
                      });
}

}  // namespace

bool RotateRight(Picture& picture) {
    const int32_t height = picture.GetHeight();
    // Width and height swap. In a picture 3 rows high, (0, 0) goes to (2, 0): the first row
    // becomes the last column.
    return MovePixels(picture, height, picture.GetWidth(),
                      [&](int32_t x, int32_t y) { return Point{height - 1 - y, x}; });
}

bool Rotate180(Picture& picture) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    return MovePixels(picture, width, height,
                      [&](int32_t x, int32_t y) { return Point{width - 1 - x, height - 1 - y}; });
}

bool RotateLeft(Picture& picture) {
    const int32_t width = picture.GetWidth();
    // In a picture 4 pixels wide, (3, 0) goes to (0, 0): the last column becomes the first row.
    // This undoes RotateRight.
    return MovePixels(picture, picture.GetHeight(), width,
                      [&](int32_t x, int32_t y) { return Point{y, width - 1 - x}; });
}

bool MirrorVertical(Picture& picture) {
    const int32_t height = picture.GetHeight();
    return MovePixels(picture, picture.GetWidth(), height,
                      [&](int32_t x, int32_t y) { return Point{x, height - 1 - y}; });
}

bool MirrorHorizontal(Picture& picture) {
    const int32_t width = picture.GetWidth();
    return MovePixels(picture, width, picture.GetHeight(),
                      [&](int32_t x, int32_t y) { return Point{width - 1 - x, y}; });
}

bool RotateByAngle(Picture& picture, float degrees, float secondAngle, RotatedSize size) {
    // Comes before the test for a zero turn, so a picture without pixels gives false even when
    // nothing would have to move.
    if (!std::isfinite(degrees) || !std::isfinite(secondAngle) || EditablePixels(picture).empty()) {
        return false;
    }
    if (degrees == 0 && secondAngle == 0) {
        return true;
    }
    // The comparison is exact, so 90.5, -90 and 360 are all sampled. secondAngle decides only
    // which path is taken: any value but 0 sends even a quarter turn through the sampler.
    if (secondAngle != 0 || (degrees != 90 && degrees != 180 && degrees != 270)) {
        return RotateSampled(picture, degrees, size);
    }
    const int32_t quarterTurn = static_cast<int32_t>(degrees);
    if (size == RotatedSize::Grown) {
        return QuarterTurn(picture, quarterTurn);
    }
    // Read before the turn, because 90 and 270 degrees swap the picture's width and height.
    const int32_t oldWidth = picture.GetWidth();
    const int32_t oldHeight = picture.GetHeight();
    // A copy of its own is needed here, since the turn replaces the picture's pixels before the
    // canvas step can fail.
    const PixelSource original(picture, PixelSource::Copy::Always);
    if (!QuarterTurn(picture, quarterTurn)) {
        return false;
    }
    // Brings the turned picture back to its old size: 300 × 200 turned by 90 degrees is 200 × 300
    // until this step makes it 300 × 200 again.
    if (!CenterOnCanvas(picture, oldWidth, oldHeight, ToRgb(picture.GetOutsideColor()))) {
        // A turn whose canvas step stopped is undone: the picture is as it was.
        const std::span<const uint8_t> bytes = original.Bytes();
        picture.AdoptPixels(std::vector<uint8_t>(bytes.begin(), bytes.end()), oldWidth, oldHeight);
        return false;
    }
    return true;
}

}  // namespace tarveny
