#pragma once

#include <cstdint>

class QImage;

namespace tarveny {

class Picture;

enum class PrintPictureResult {
    Ready = 1,
    // The photo's picture could not be prepared or read: its box stays empty.
    Blank,
    // No memory for the picture: the run stops.
    Failed,
};

// Where a print run gets the picture of each photo: with decorations a still of the photo
// as the show plays it, kept as a file for the visit; otherwise the photo slot's
// rendering.
class PrintPictureSource {
public:
    virtual ~PrintPictureSource() = default;

    // Makes ready what the photo's picture needs (its still). False when it cannot: the
    // photo is then left blank.
    virtual bool Prepare(int32_t photo) = 0;
    virtual PrintPictureResult Take(int32_t photo, Picture& picture) = 0;
    // The same picture as an image to draw (RGB32); Ready with a null image when there was
    // no memory for it. This one converts Take's picture; a source that can make the image
    // without the picture in between does so.
    virtual PrintPictureResult TakeImage(int32_t photo, QImage& image);
};

}  // namespace tarveny
