/*
 * Overlays a colour on a picture in place, as a grid mask, as bands or as border stripes. MaskGrid
 * decides pixel by pixel, while Bands and StripedBorder decide line by line and paint whole rows
 * or columns through LinePainter. Run lengths depend on the runs before them, so Bands works out
 * its lines serially before painting in parallel, and StripedBorder walks its zones one after
 * another, passing the current kind of run along.
 */
#include "media/picture/patterns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/parallel/parallel_rows.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/frame_builder.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

bool IsOnGrid(int64_t position, int32_t step) {
    // Step 3 selects positions 0, 4, 8 and so on. Testing −1 first also keeps the modulo from
    // dividing by 0.
    return step == -1 || position % (int64_t{step} + 1) == 0;
}

// Paints whole rows or columns of the frame.
class LinePainter {
  public:
    // Borrows the pixels, which must outlive the painter. Lines are not checked against the frame,
    // so callers must pass valid ones. Painting changes no member, so threads can share one
    // painter as long as they paint different lines.
    LinePainter(std::span<uint8_t> pixels, int32_t width, int32_t height, Rgb color)
        : pixels_(pixels), width_(width), height_(height), color_(color) {}

    void PaintColumn(int32_t x) {
        for (int32_t y = 0; y < height_; ++y) {
            WritePixel(&pixels_[PixelOffset(x, y, width_)], color_);
        }
    }
    void PaintRow(int32_t y) {
        for (int32_t x = 0; x < width_; ++x) {
            WritePixel(&pixels_[PixelOffset(x, y, width_)], color_);
        }
    }

  private:
    std::span<uint8_t> pixels_;
    int32_t width_;
    int32_t height_;
    Rgb color_;
};

enum class Run { Skipped = 1, Painted };

// The runs of one zone of StripedBorder, line by line from its inner edge.
class StripeRuns {
  public:
    // Lengths below 0 count as 0, and growths are raised to at least 1. The growth is what lets
    // NextIsPainted end when both lengths start at 0. remaining_ is declared last because it is
    // set from the other members.
    StripeRuns(Run kind, int32_t painted, int32_t skipped, int32_t paintedGrowth, int32_t skippedGrowth)
        : kind_(kind), painted_(std::max<int64_t>(painted, 0)), skipped_(std::max<int64_t>(skipped, 0)),
          paintedGrowth_(std::max(paintedGrowth, 1)), skippedGrowth_(std::max(skippedGrowth, 1)),
          remaining_(kind == Run::Painted ? painted_ : skipped_) {}

    // Whether the next line is painted.
    bool NextIsPainted() {
        // A loop, not a single test, because the next run may have length 0. Starting with a
        // skipped run of 1, painted runs of 2 and growths of 1, the lines come out as 1 skipped, 2
        // painted, 2 skipped, 3 painted.
        while (remaining_ <= 0) {
            if (kind_ == Run::Skipped) {
                skipped_ += skippedGrowth_;
                kind_ = Run::Painted;
                remaining_ = painted_;
            } else {
                painted_ += paintedGrowth_;
                kind_ = Run::Skipped;
                remaining_ = skipped_;
            }
        }
        --remaining_;
        return kind_ == Run::Painted;
    }

    // The kind of the line last handed out: a run that has just used up its length still counts,
    // since the switch waits for the next call.
    Run Kind() const { return kind_; }

  private:
    Run kind_;
    int64_t painted_;
    int64_t skipped_;
    int64_t paintedGrowth_;
    int64_t skippedGrowth_;
    int64_t remaining_;
};

}  // namespace

bool MaskGrid(Picture& picture, int32_t xStep, int32_t yStep, Rgb color) {
    return ChangeRowsInParallel(picture, RowProgress(picture, picture.GetHeight()),
                                [&](int32_t y, std::span<uint8_t> row) {
        const bool rowOnGrid = IsOnGrid(y, yStep);
        for (std::size_t x = 0; x * 3 < row.size(); ++x) {
            // A pixel is kept only when both its row and its column are on the grid: with both
            // steps 1, (0, 0) and (2, 0) stay while (1, 0) and (0, 1) are painted.
            if (!rowOnGrid || !IsOnGrid(static_cast<int64_t>(x), xStep)) {
                WritePixel(&row[x * 3], color);
            }
        }
    });
}

bool Bands(Picture& picture, int32_t pictureBand, int32_t colourBand, int32_t pictureGrowth, int32_t colourGrowth,
           BandDirection direction, Rgb color) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const bool rows = direction == BandDirection::FromTop || direction == BandDirection::FromBottom;
    // From the other three sides the growths are ignored.
    const bool growing = direction == BandDirection::FromTop;
    const int32_t lines = rows ? height : width;
    // Which lines, in band order, are colour.
    std::vector<uint8_t> colourLine(static_cast<std::size_t>(lines));
    int64_t lengths[2] = {int64_t{pictureBand} + 1, int64_t{colourBand} + 1};
    const int64_t growths[2] = {growing ? pictureGrowth : 0, growing ? colourGrowth : 0};
    int kind = 0;
    int64_t remaining = std::max<int64_t>(lengths[0], 1);
    // With pictureBand 1, colourBand 0, pictureGrowth 1 and colourGrowth 0 from the top, the lines
    // run 2 picture, 1 colour, 3 picture, 1 colour, 4 picture. A length that shrinks below 1
    // through a negative growth still gives one line, so the kinds keep alternating.
    for (std::size_t i = 0; i < colourLine.size(); ++i) {
        if (remaining <= 0) {
            lengths[kind] += growths[kind];
            kind = 1 - kind;
            remaining = std::max<int64_t>(lengths[kind], 1);
        }
        colourLine[i] = static_cast<uint8_t>(kind);
        --remaining;
    }
    const bool reversed = direction == BandDirection::FromBottom || direction == BandDirection::FromRight;
    const auto lineAt = [&](int32_t i) { return reversed ? lines - 1 - i : i; };
    LinePainter painter(pixels, width, height, color);
    const RowProgress progress(picture, lines);
    return ParallelRows::Run(lines, int64_t{width} * height, progress, [&](int32_t first, int32_t end) {
        for (int32_t i = first; i < end; ++i) {
            if (colourLine[static_cast<std::size_t>(i)] != 0) {
                rows ? painter.PaintRow(lineAt(i)) : painter.PaintColumn(lineAt(i));
            }
        }
    });
}

bool StripedBorder(Picture& picture, BorderSides zones, const StripedBorderRuns& runs, Rgb color) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    LinePainter painter(pixels, width, height, color);
    const std::string text = picture.GetProgressText();
    // Each zone: its lines from the inner one outward, whether they are columns, its runs.
    struct Zone {
        int64_t inner;
        int64_t outer;
        bool columns;
        int32_t BorderSides::*side;
        double progress;
    };
    // The order matters, because the kind of run carries from one entry to the next. Limits larger
    // than the picture are cut to it: left 200 on a width of 100 starts at column 99. Where zones
    // cross, painted lines add up, since skipped lines restore nothing.
    const Zone order[] = {
        {std::min<int64_t>(zones.left, width - 1), 0, true, &BorderSides::left, 0.25},
        {std::max<int64_t>(int64_t{width} - zones.right - 1, 0), width - 1, true, &BorderSides::right, 0.5},
        {std::min<int64_t>(zones.top, height - 1), 0, false, &BorderSides::top, 0.75},
        {std::max<int64_t>(int64_t{height} - zones.bottom - 1, 0), height - 1, false, &BorderSides::bottom, 0.9},
    };
    Run carried = Run::Skipped;
    for (const Zone& zone : order) {
        if (!ReportProgress(text, zone.progress)) {
            return false;
        }
        const bool bottom = zone.side == &BorderSides::bottom;
        // Only the kind is carried over; the lengths start afresh from this side's own values. The
        // member pointer picks the same side out of all four tables.
        StripeRuns stripes(bottom ? Run::Skipped : carried, runs.firstPainted.*zone.side, runs.firstSkipped.*zone.side,
                           runs.paintedGrowth.*zone.side, runs.skippedGrowth.*zone.side);
        const int64_t step = zone.outer >= zone.inner ? 1 : -1;
        // Ending one step past outer includes the outer line: width 100 with right 5 covers
        // columns 94 to 99, six in all.
        for (int64_t line = zone.inner; line != zone.outer + step; line += step) {
            if (stripes.NextIsPainted()) {
                zone.columns ? painter.PaintColumn(static_cast<int32_t>(line)) : painter.PaintRow(static_cast<int32_t>(line));
            }
        }
        carried = stripes.Kind();
    }
    return true;
}

}  // namespace tarveny
