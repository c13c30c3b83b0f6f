/*
 * Builds the closing picture of a video on a black frame. The bundled picture is extracted to a
 * scratch file, decoded, stretched to the area that FitStageIntoFrame gives and copied in by
 * Place. A failure on the way returns the black frame, so the result has the requested size either
 * way.
 */
#include "output/video/separator_frame.h"

#include <algorithm>
#include <cstdio>

#include "core/files/bundle_resource_file.h"
#include "core/picture/picture.h"
#include "media/picture/resampling.h"
#include "output/video/movie_frame_renderer.h"

namespace tarveny {
namespace {

constexpr int kSeparatorResource = 748;

// Copies the R,G,B picture into the frame's B,G,R,x rows at the area.
void Place(const Picture& picture, const FrameArea& area, RenderedFrame& frame) {
    const uint8_t* source = picture.GetPixels();
    // The smaller of the two sizes is used, so the loops stay within both the picture and the
    // area.
    const int32_t width = std::min(picture.GetWidth(), area.width);
    const int32_t height = std::min(picture.GetHeight(), area.height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* from = source + (static_cast<std::size_t>(y) * picture.GetWidth() + x) * 3;
            // In a frame 720 wide, the first pixel of an area at x 8, y 60 lies at byte (60 × 720
            // + 8) × 4 = 172,832. Its fourth byte is not written and keeps the 255 from
            // BlackFrame.
            uint8_t* to = &frame.pixels[(static_cast<std::size_t>(area.y + y) * frame.width +
                                         area.x + x) * 4];
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
}

}  // namespace

RenderedFrame MakeSeparatorFrame(int32_t frameWidth, int32_t frameHeight, FrameFit fit,
                                 const std::string& scratchFolder) {
    RenderedFrame frame = MovieFrameRenderer(frameWidth, frameHeight, fit).BlackFrame();
    const std::string path = scratchFolder + "/separator.jpg";
    Picture picture;
    const bool loaded = ExtractBundleResource(kSeparatorResource, path) && picture.LoadFile(path);
    // The file is removed before the result is looked at, so a picture that fails to decode leaves
    // nothing behind either.
    std::remove(path.c_str());
    // A picture that reports itself as packed is not drawn, as Place reads three plain bytes for
    // each pixel.
    if (!loaded || picture.IsPacked() || picture.GetWidth() < 1) {
        return frame;
    }
    const FrameArea area =
        FitStageIntoFrame(picture.GetWidth(), picture.GetHeight(), frameWidth, frameHeight, fit);
    // The picture takes the area's size exactly, whatever its pixels' shape.
    if (area.width > 0 && Resample(picture, area.width, area.height, AspectRatio::Stretched,
                                       Enlarging::Allowed, Smoothing::Bilinear)) {
        Place(picture, area, frame);
    }
    return frame;
}

}  // namespace tarveny
