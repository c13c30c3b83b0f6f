#pragma once

#include <cstdint>
#include <optional>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// The decoration movie's stage, in stage units.
inline constexpr int32_t kDecorationStageWidth = 732;
inline constexpr int32_t kDecorationStageHeight = 549;

struct StagePoint {
    double x = 0;
    double y = 0;

    bool operator==(const StagePoint&) const = default;
};

struct ShownMovieSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const ShownMovieSize&) const = default;
};

// The size at which a control of that size shows the whole stage, letterboxed: one side
// fills the control, the other is cut to the stage's proportions (truncated). Zero for an
// empty control.
ShownMovieSize ShownMovieSizeIn(int32_t controlWidth, int32_t controlHeight);

// The stage point under a point of the control's rectangle (both in the same logical
// pixels), as the player centres the letterboxed stage in the control. Nothing for a
// control of zero width or height.
std::optional<StagePoint> MapControlPointToStage(const PixelRect& control, PixelPoint point);

// True for a point of the stage, edges included.
bool IsOnStage(const StagePoint& point);

// Where a decoration dropped at the point lands on the stage: nothing when the point lies
// outside the control, in its letterbox band, or the control is empty.
std::optional<StagePoint> DropPointOnStage(const PixelRect& control, PixelPoint point);

}  // namespace tarveny
