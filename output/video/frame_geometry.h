#pragma once

#include <cstdint>

namespace tarveny {

// Where the movie's stage goes in a video frame.
struct FrameArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

enum class FrameFit {
    // AVI: square pixels, the stage as large as the frame holds, centred on black.
    WholeFrame = 1,
    // MPEG: the frame shows 4:3 on a television; the stage fills 85 % of it by that shape,
    // so that a television's overscan cuts nothing and circles stay round.
    TelevisionSafe,
};

// The stage's area in a frame of that size; empty (width 0) for sizes below 1.
FrameArea FitStageIntoFrame(int32_t stageWidth, int32_t stageHeight, int32_t frameWidth,
                            int32_t frameHeight, FrameFit fit);

}  // namespace tarveny
