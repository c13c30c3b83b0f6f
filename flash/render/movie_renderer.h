#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

#include "flash/player/swf_player.h"
#include "flash/render/painter_backend.h"
#include "platform/imaging/imaging_service.h"

namespace tarveny {

// Draws what a player shows with QPainter: the stage in its view (scale mode, letterbox
// and zoom), shapes, bitmaps, texts, colour transforms and masks. Drawing never steps the
// player. The renderer keeps the paths, decoded images and text layouts of the movie it
// drew last, and holds the imaging services (the installed stand-ins of the Windows font
// names) while it lives. One renderer is used from one thread at a time.
class MovieRenderer {
public:
    MovieRenderer() = default;
    MovieRenderer(const MovieRenderer&) = delete;
    MovieRenderer& operator=(const MovieRenderer&) = delete;

    // Draws into the image at its size.
    void Render(const SwfPlayer& player, QImage& image);
    // A new image of that size with the frame drawn (RGB32).
    QImage RenderFrame(const SwfPlayer& player, int32_t width, int32_t height);

private:
    ImagingSession imaging_;
    std::shared_ptr<const MovieModel> model_;
    RenderCaches caches_;
};

}  // namespace tarveny
