#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/art/vector_art.h"

class QImage;

namespace tarveny {

class Picture;

// The image's pixels as a Picture (RGB rows, top row first).
void CopyImageToPicture(const QImage& image, Picture& picture);

// A bitmap that vector art is painted on, antialiased, as a SWF player draws the same art:
// thumbnails, previews and stills of the content come from here. Painting needs no Qt
// application object.
class ArtCanvas {
public:
    ArtCanvas(int width, int height, ArtColor background);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    int Width() const;
    int Height() const;

    // The art through the transform (art pixels to canvas pixels).
    void Draw(const VectorArt& art, const ArtTransform& transform = {});
    // The art scaled to fit inside the canvas less the margin on every side, centred.
    void DrawFitted(const VectorArt& art, double margin);
    // A copy of another canvas's pixels at a position, with its own alpha ignored.
    void DrawCanvas(const ArtCanvas& other, int left, int top);

    // The pixels as a Picture (RGB rows, top row first).
    void CopyTo(Picture& picture) const;
    // Baseline JPEG of the pixels; quality 0 to 100.
    std::vector<uint8_t> EncodeJpeg(int quality) const;
    bool SavePng(const std::string& path) const;
    // 0xRRGGBB of one pixel.
    uint32_t PixelAt(int x, int y) const;

private:
    std::unique_ptr<QImage> image_;
};

}  // namespace tarveny
