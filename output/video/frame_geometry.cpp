/*
 * Computes a centred rectangle for the stage, measuring in shown units so that non-square pixels
 * do not distort it.
 */
#include "output/video/frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace tarveny {
namespace {

constexpr double kTelevisionAspect = 4.0 / 3.0;
constexpr double kSafeShare = 0.85;

}  // namespace

FrameArea FitStageIntoFrame(int32_t stageWidth, int32_t stageHeight, int32_t frameWidth,
                            int32_t frameHeight, FrameFit fit) {
    if (stageWidth < 1 || stageHeight < 1 || frameWidth < 1 || frameHeight < 1) {
        return {};
    }
    const bool television = fit == FrameFit::TelevisionSafe;
    const double share = television ? kSafeShare : 1.0;
    // How wide one pixel shows, in units of its height.
    const double pixelAspect =
        television ? kTelevisionAspect * frameHeight / frameWidth : 1.0;
    const double boxWidth = frameWidth * share * pixelAspect;  // in shown units
    const double boxHeight = frameHeight * share;
    const double stageAspect = static_cast<double>(stageWidth) / stageHeight;
    // The tighter of the two limits wins. A 640 × 480 stage in a 720 × 480 television frame has
    // pixelAspect 0.889 and a box of 544 × 408, so shownWidth is 544 and the area 612 × 408 at
    // (54, 36).
    const double shownWidth = std::min(boxWidth, boxHeight * stageAspect);
    FrameArea area;
    // A very thin stage could round to 0, so each side keeps at least one pixel.
    area.width = std::clamp(static_cast<int32_t>(std::lround(shownWidth / pixelAspect)), 1,
                            frameWidth);
    area.height = std::clamp(static_cast<int32_t>(std::lround(shownWidth / stageAspect)), 1,
                             frameHeight);
    area.x = (frameWidth - area.width) / 2;
    area.y = (frameHeight - area.height) / 2;
    return area;
}

}  // namespace tarveny
