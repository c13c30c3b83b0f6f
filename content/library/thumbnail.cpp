/*
 * Renders vector art as a small JPEG by painting an opaque white canvas, then a pale vertical
 * gradient over the whole of it, and last the art, fitted within the margin so that it lies on
 * top.
 */
#include "content/library/thumbnail.h"

#include "content/art/art_canvas.h"

namespace tarveny {
namespace {

constexpr int kThumbnailQuality = 88;
constexpr double kThumbnailMargin = 4;

}  // namespace

std::vector<uint8_t> ThumbnailJpeg(const VectorArt& art) {
    ArtCanvas canvas(kThumbnailWidth, kThumbnailHeight, ArtColor::Hex(0xFFFFFF));
    VectorArt backdrop;
    backdrop.Add(ArtPath::Rectangle(0, 0, kThumbnailWidth, kThumbnailHeight),
                 ArtPaint::Linear({0, 0}, {0, kThumbnailHeight},
                                  std::vector<ArtColor>{ArtColor::Hex(0xF3F7FB), ArtColor::Hex(0xD9E4EE)}));
    canvas.Draw(backdrop);
    canvas.DrawFitted(art, kThumbnailMargin);
    return canvas.EncodeJpeg(kThumbnailQuality);
}

}  // namespace tarveny
