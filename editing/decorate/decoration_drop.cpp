/*
 * Converts a point in the movie control to stage units and refuses drops beside the stage.
 * DropPointOnStage first tests the control's rectangle, then maps through the letterboxed size,
 * then tests the stage's edges.
 */
#include "editing/decorate/decoration_drop.h"

namespace tarveny {

ShownMovieSize ShownMovieSizeIn(int32_t controlWidth, int32_t controlHeight) {
    if (controlWidth <= 0 || controlHeight <= 0) {
        return {};
    }
    // Compared in floating point: integer ratios would make the shown movie too wide.
    const double widthRatio = static_cast<double>(kDecorationStageWidth) / controlWidth;
    // The larger ratio marks the tighter side. A 366 by 400 control gives 2 and about 1.37, so the
    // width is filled and the height is 549 / 2, cut to 274.
    const double heightRatio = static_cast<double>(kDecorationStageHeight) / controlHeight;
    if (widthRatio > heightRatio) {
        return {controlWidth, static_cast<int32_t>(kDecorationStageHeight / widthRatio)};
    }
    return {static_cast<int32_t>(kDecorationStageWidth / heightRatio), controlHeight};
}

std::optional<StagePoint> MapControlPointToStage(const PixelRect& control, PixelPoint point) {
    const ShownMovieSize shown = ShownMovieSizeIn(control.Width(), control.Height());
    // Truncation can give zero even for a control that is not empty: 1 by 1 gives a height of 0.
    // Returning here prevents a division by zero below.
    if (shown.width <= 0 || shown.height <= 0) {
        return std::nullopt;
    }
    // The halves are integer divisions, truncated toward zero.
    const int64_t centreX = (static_cast<int64_t>(control.left) + control.right) / 2;
    const int64_t centreY = (static_cast<int64_t>(control.top) + control.bottom) / 2;
    const int64_t offsetX = point.x + shown.width / 2 - centreX;
    const int64_t offsetY = point.y + shown.height / 2 - centreY;
    return StagePoint{static_cast<double>(offsetX) * kDecorationStageWidth / shown.width,
                      static_cast<double>(offsetY) * kDecorationStageHeight / shown.height};
}

bool IsOnStage(const StagePoint& point) {
    return point.x >= 0 && point.x <= kDecorationStageWidth && point.y >= 0 &&
           point.y <= kDecorationStageHeight;
}

std::optional<StagePoint> DropPointOnStage(const PixelRect& control, PixelPoint point) {
    if (!control.Contains(point)) {
        return std::nullopt;
    }
    const std::optional<StagePoint> stage = MapControlPointToStage(control, point);
    // In an 800 by 549 control at the origin, x = 10 gives 10 + 366 - 400 = -24, which lies in the
    // left band.
    if (!stage || !IsOnStage(*stage)) {
        return std::nullopt;
    }
    return stage;
}

}  // namespace tarveny
