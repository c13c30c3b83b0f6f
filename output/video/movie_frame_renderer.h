#pragma once

#include <cstdint>

#include "flash/render/movie_renderer.h"
#include "output/video/bounded_frame_queue.h"
#include "output/video/frame_geometry.h"

namespace tarveny {

class SwfPlayer;

// Draws what a player shows into video frames of one size: the stage fitted into its area
// (FitStageIntoFrame) on black. One renderer serves one thread.
class MovieFrameRenderer {
  public:
    MovieFrameRenderer(int32_t frameWidth, int32_t frameHeight, FrameFit fit);

    // A new frame of the player's picture; a black frame without a movie.
    RenderedFrame Render(SwfPlayer& player);
    // A black frame.
    RenderedFrame BlackFrame() const;

  private:
    MovieRenderer renderer_;
    int32_t frameWidth_;
    int32_t frameHeight_;
    FrameFit fit_;
};

}  // namespace tarveny
