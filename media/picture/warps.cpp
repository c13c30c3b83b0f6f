/*
 * Resizes a still picture by moving pixels along its rows or columns. Both warps walk the output
 * line by line, work out a fractional source position for each pixel and ask a PixelSampler for
 * the colour, while BuildFrameInBands splits the lines into bands and takes the finished frame.
 * The trapezoid first computes its geometry in a plan, searches that plan for the range to keep,
 * then draws it. The skew runs two shears in turn, the second working on the result of the first,
 * so it keeps a copy of the pixels to put back if the second one fails.
 */
#include "media/picture/warps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/parallel/parallel_rows.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_sampler.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

// Rows means that x varies along a line and y numbers the lines; Columns swaps the two. The same
// warp code serves both directions through this value.
enum class Axis { Rows = 1, Columns };

// The pixel of a frame of that width at position `along` of line `line`: lines are rows
// (along is x) or columns (along is y).
std::size_t OffsetOnLine(Axis axis, int64_t along, int32_t line, int32_t width) {
    return axis == Axis::Rows ? PixelOffset(static_cast<int32_t>(along), line, width)
                              : PixelOffset(line, static_cast<int32_t>(along), width);
}

// A trapezoid warp: each line (row or column) takes a length and an offset that change
// linearly from the first line to the last; the values are accumulated line by line, as the
// warp was tuned, and replayed from line 0 wherever a band starts.
class TrapezoidPlan {
  public:
    // Both lengths must be at least 1, because ForEachPixel divides by the interpolated length;
    // the two public functions see to that before building a plan.
    TrapezoidPlan(Axis axis, const Picture& picture, int32_t firstLength, int32_t lastLength,
                  int32_t firstCentre, int32_t lastCentre)
        : axis_(axis),
          extent_(axis == Axis::Rows ? picture.GetWidth() : picture.GetHeight()),
          lines_(axis == Axis::Rows ? picture.GetHeight() : picture.GetWidth()) {
        // The near edges of the first and last line, in 64 bits so that extreme centres and
        // lengths cannot overflow. With lengths 100 and 50 and both centres at 50 they are 0 and
        // 25.
        const int64_t s1 = int64_t{firstCentre} - firstLength / 2;
        const int64_t s2 = int64_t{lastCentre} - lastLength / 2;
        const int64_t m = std::min(s1, s2);
        // Spans from the smaller near edge to the larger far edge, plus one. The example gives
        // max(100, 75) − 0 + 1 = 101.
        newExtent_ = std::max(s1 + firstLength, s2 + lastLength) - m + 1;
        firstLength_ = static_cast<float>(firstLength);
        // Dividing by the number of lines leaves the last line one step short of lastLength: 100
        // to 50 over 10 lines steps by −5 and ends at 55.
        lengthStep_ = static_cast<float>(int64_t{lastLength} - firstLength) / static_cast<float>(lines_);
        // Centres are stored relative to the near edge m, so that position 0 of the new line is
        // the leftmost or topmost point either end line needs.
        firstOffset_ = static_cast<float>(firstCentre - m);
        offsetStep_ = static_cast<float>(int64_t{lastCentre} - firstCentre) / static_cast<float>(lines_);
    }

    int64_t NewExtent() const { return newExtent_; }
    int32_t Lines() const { return lines_; }

    // Calls visit(line, i, along) for lines first .. end − 1 and i = 0 .. newExtent − 1,
    // with along the source position on the line.
    template <typename Visit>
    void ForEachPixel(int32_t first, int32_t end, const Visit& visit) const {
        float length = firstLength_;
        float offset = firstOffset_;
        // Skipped lines still pass through the two additions. Computing line × step directly would
        // round differently, and the result would then depend on where the bands start.
        for (int32_t line = 0; line < end; ++line, length += lengthStep_, offset += offsetStep_) {
            if (line < first) {
                continue;
            }
            for (int64_t i = 0; i < newExtent_; ++i) {
                // The line's centre maps to the middle of the source. With extent 200, length 100
                // and offset 50, i = 0 gives −50 · 200 / 100 + 100 = 0 and i = 50 gives 100.
                visit(line, i, (static_cast<float>(i) - offset) * static_cast<float>(extent_) / length +
                                   0.5f * static_cast<float>(extent_));
            }
        }
    }

    // The kept positions: from the smallest source position of 0 or more (truncated) to
    // the largest whose rounded value is on the picture (rounded). All when none is.
    void FindKeptRange(int64_t& first, int64_t& end) const {
        const int32_t bands = ParallelRows::BandCount(lines_, newExtent_ * lines_);
        // Each band writes its own slot, so no lock is needed. The infinities are neutral for min
        // and max, and a band that finds nothing leaves them in place.
        std::vector<float> smallest(static_cast<std::size_t>(bands), INFINITY);
        std::vector<float> largest(static_cast<std::size_t>(bands), -INFINITY);
        ParallelRows::RunBands(bands, [&](int32_t band) {
            float& low = smallest[static_cast<std::size_t>(band)];
            float& high = largest[static_cast<std::size_t>(band)];
            ForEachPixel(ParallelRows::BandStart(band, bands, lines_), ParallelRows::BandStart(band + 1, bands, lines_),
                         [&](int32_t, int64_t, float along) {
                             if (along >= 0) {
                                 low = std::min(low, along);
                             }
                             if (std::round(along) <= static_cast<float>(extent_ - 1)) {
                                 high = std::max(high, along);
                             }
                         });
        });
        const float low = *std::min_element(smallest.begin(), smallest.end());
        const float high = *std::max_element(largest.begin(), largest.end());
        first = 0;
        end = newExtent_;
        // An infinity left here means that no position passed one of the tests. The checks inside
        // also reject a reversed range or one reaching past newExtent_, so the caller gets at
        // least one position and no more than newExtent_.
        if (std::isfinite(low) && std::isfinite(high)) {
            const auto keptFirst = static_cast<int64_t>(low);
            const auto keptLast = static_cast<int64_t>(std::round(high));
            if (keptFirst >= 0 && keptFirst <= keptLast && keptLast < newExtent_) {
                first = keptFirst;
                end = keptLast + 1;
            }
        }
    }

  private:
    Axis axis_;
    int32_t extent_;
    int32_t lines_;
    int64_t newExtent_ = 0;
    float firstLength_ = 0, lengthStep_ = 0, firstOffset_ = 0, offsetStep_ = 0;
};

template <typename BeforeLine>
bool Trapezoid(Picture& picture, Axis axis, const TrapezoidPlan& plan, const BeforeLine& beforeLine) {
    // The size is checked for the whole new extent, before the range search. The kept length can
    // only be equal or smaller, which is why narrowing it to 32 bits below loses nothing.
    if (picture.GetFrameCount() > 1 || EditablePixels(picture).empty() ||
        !CanTakeSize(picture, plan.NewExtent(), plan.Lines())) {
        return false;
    }
    int64_t keptFirst = 0;
    int64_t keptEnd = 0;
    plan.FindKeptRange(keptFirst, keptEnd);
    const auto kept = static_cast<int32_t>(keptEnd - keptFirst);
    const int32_t width = axis == Axis::Rows ? kept : picture.GetWidth();
    const int32_t height = axis == Axis::Rows ? picture.GetHeight() : kept;
    const PixelSampler sampler = PixelSampler::Of(picture);
    const Rgb outside = ToRgb(picture.GetOutsideColor());
    return BuildFrameInBands(picture, width, height, plan.Lines(), beforeLine,
                             [&](int32_t first, int32_t end, std::span<uint8_t> frame) {
        // The line numbers are those of the whole picture, and so are the offsets into the frame.
        // Bands of columns therefore write interleaved pixels of the same rows, but no two bands
        // write the same pixel.
        plan.ForEachPixel(first, end, [&](int32_t line, int64_t i, float along) {
            if (i < keptFirst || i >= keptEnd) {
                return;
            }
            // Set afresh for each pixel, so that a sample which finds nothing shows the outside
            // colour and not the previous pixel's.
            Rgb color = outside;
            const auto across = static_cast<float>(line);
            sampler.At(axis == Axis::Rows ? along : across, axis == Axis::Rows ? across : along, color,
                       OutsideSamples::Incoming);
            // Shifts the kept range to the start of the line: with keptFirst 20, position 20 is
            // written at 0.
            WritePixel(&frame[OffsetOnLine(axis, i - keptFirst, line, width)], color);
        });
    });
}

// One shear of Skew: line (row or column) k samples its pixels moved along the line by a
// start that begins at −amount (for a positive amount) and grows by amount / lines a line.
template <typename BeforeLine>
bool Shear(Picture& picture, Axis axis, int32_t amount, const BeforeLine& beforeLine) {
    const int32_t oldWidth = picture.GetWidth();
    const int32_t oldHeight = picture.GetHeight();
    // Widened before taking the absolute value, since the most negative 32-bit number has no
    // positive counterpart. The new sizes stay in 64 bits until CanTakeSize has accepted them.
    const int64_t grown = std::abs(int64_t{amount});
    const int64_t width = axis == Axis::Rows ? oldWidth + grown : oldWidth;
    const int64_t height = axis == Axis::Rows ? oldHeight : oldHeight + grown;
    if (!CanTakeSize(picture, width, height)) {
        return false;
    }
    const int32_t lines = axis == Axis::Rows ? oldHeight : static_cast<int32_t>(width);
    const int64_t lineLength = axis == Axis::Rows ? width : height;
    const float startOfFirst = amount >= 0 ? -static_cast<float>(amount) : 0.0f;
    const float step = static_cast<float>(amount) / static_cast<float>(lines);
    const PixelSampler sampler = PixelSampler::Of(picture);
    const Rgb outside = ToRgb(picture.GetOutsideColor());
    return BuildFrameInBands(picture, static_cast<int32_t>(width), static_cast<int32_t>(height), lines, beforeLine,
                             [&](int32_t first, int32_t end, std::span<uint8_t> frame) {
        float start = startOfFirst;
        for (int32_t line = 0; line < end; ++line, start += step) {
            if (line < first) {
                continue;
            }
            for (int64_t i = 0; i < lineLength; ++i) {
                Rgb color = outside;
                const float along = static_cast<float>(i) + start;
                const auto across = static_cast<float>(line);
                sampler.At(axis == Axis::Rows ? along : across, axis == Axis::Rows ? across : along, color,
                           OutsideSamples::Incoming);
                WritePixel(&frame[OffsetOnLine(axis, i, line, static_cast<int32_t>(width))], color);
            }
        }
    });
}

}  // namespace

bool TrapezoidHorizontal(Picture& picture, int32_t topWidth, int32_t bottomWidth, int32_t topCentre,
                         int32_t bottomCentre) {
    // Widths below 1 are raised to 1 here, whereas the vertical warp refuses them.
    const TrapezoidPlan plan(Axis::Rows, picture, std::max(topWidth, 1), std::max(bottomWidth, 1), topCentre,
                             bottomCentre);
    return Trapezoid(picture, Axis::Rows, plan, RowProgress(picture, picture.GetHeight()));
}

bool TrapezoidVertical(Picture& picture, int32_t leftHeight, int32_t rightHeight, int32_t leftCentre,
                       int32_t rightCentre) {
    // Must come before the plan is built, as a length of 0 would end up as a divisor.
    if (leftHeight < 1 || rightHeight < 1) {
        return false;
    }
    const TrapezoidPlan plan(Axis::Columns, picture, leftHeight, rightHeight, leftCentre, rightCentre);
    return Trapezoid(picture, Axis::Columns, plan, RowProgress(picture, picture.GetWidth()));
}

bool Skew(Picture& picture, int32_t dx, int32_t dy) {
    const std::span<const uint8_t> pixels = EditablePixels(picture);
    if (picture.GetFrameCount() > 1 || pixels.empty()) {
        return false;
    }
    // The first shear replaces the picture's pixels, so they are copied beforehand along with the
    // old size. The span must not be used after that shear.
    std::vector<uint8_t> original(pixels.begin(), pixels.end());
    const int32_t oldWidth = picture.GetWidth();
    const int32_t oldHeight = picture.GetHeight();
    // Rows over twice the height: the first shear reports up to 0.5.
    if (!Shear(picture, Axis::Rows, dx, RowProgress(picture, 2 * oldHeight))) {
        return false;
    }
    const std::string text = picture.GetProgressText();
    // Read after the first shear, so this is the grown width, which is also the number of columns
    // the second shear visits. Column 100 of 200 reports 0.75.
    const auto width = static_cast<double>(picture.GetWidth());
    const auto beforeColumn = [&](int32_t column) { return ReportProgress(text, 0.5 * column / width + 0.5); };
    if (!Shear(picture, Axis::Columns, dy, beforeColumn)) {
        // The first shear has already taken effect, so a stop or refusal in the second one has to
        // restore both the pixels and the old size.
        picture.AdoptPixels(std::move(original), oldWidth, oldHeight);
        return false;
    }
    return true;
}

}  // namespace tarveny
