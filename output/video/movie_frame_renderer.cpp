/*
 * Draws a player's current picture into a black B,G,R,x frame. Render takes a frame from
 * BlackFrame, has FitStageIntoFrame place the stage in it, and lets the movie renderer paint that
 * rectangle directly in the frame's own memory. What lies outside the rectangle stays black, and
 * the player is left in exact-fit mode afterwards.
 */
#include "output/video/movie_frame_renderer.h"

#include <QImage>

#include <climits>

#include "flash/player/swf_player.h"

namespace tarveny {
namespace {

constexpr uint8_t kOpaque = 255;

}  // namespace

MovieFrameRenderer::MovieFrameRenderer(int32_t frameWidth, int32_t frameHeight, FrameFit fit)
    : frameWidth_(frameWidth), frameHeight_(frameHeight), fit_(fit) {}

RenderedFrame MovieFrameRenderer::BlackFrame() const {
    RenderedFrame frame;
    frame.width = frameWidth_;
    frame.height = frameHeight_;
    frame.pixels.assign(static_cast<std::size_t>(frameWidth_) * frameHeight_ * 4, 0);
    // The fourth byte of a pixel starts at offset 3: a frame of 2 × 1 pixels has 8 bytes and gets
    // 255 at offsets 3 and 7.
    for (std::size_t alpha = 3; alpha < frame.pixels.size(); alpha += 4) {
        frame.pixels[alpha] = kOpaque;
    }
    return frame;
}

RenderedFrame MovieFrameRenderer::Render(SwfPlayer& player) {
    RenderedFrame frame = BlackFrame();
    if (!player.HasMovie()) {
        return frame;
    }
    const SwfRect& stage = player.Model()->Stage();
    // The edges are widened before the subtraction because their distance can exceed 32 bits. The
    // division drops part pixels, so a stage smaller than one pixel gives a black frame.
    const int64_t stageWidth = (int64_t{stage.xMax.value} - stage.xMin.value) / Twips::kPerPixel;
    const int64_t stageHeight = (int64_t{stage.yMax.value} - stage.yMin.value) / Twips::kPerPixel;
    if (stageWidth < 1 || stageHeight < 1 || stageWidth > INT32_MAX || stageHeight > INT32_MAX) {
        return frame;
    }
    const FrameArea area = FitStageIntoFrame(static_cast<int32_t>(stageWidth),
                                             static_cast<int32_t>(stageHeight), frameWidth_,
                                             frameHeight_, fit_);
    if (area.width < 1) {
        return frame;
    }
    // The area already has the stage's shape on screen; the player fills it exactly.
    player.SetScaleMode(ScaleMode::ExactFit);
    const int32_t stride = frameWidth_ * 4;
    // The image borrows the frame's memory. Its stride is the whole frame's row, not the area's:
    // in a frame 352 wide, an area at x 10, y 2 begins at byte 2 × 1408 + 40 = 2856.
    QImage view(frame.pixels.data() + static_cast<std::ptrdiff_t>(area.y) * stride + area.x * 4,
                area.width, area.height, stride, QImage::Format_RGB32);
    renderer_.Render(player, view);
    return frame;
}

}  // namespace tarveny
