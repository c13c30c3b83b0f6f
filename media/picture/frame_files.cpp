#include "media/picture/frame_files.h"

#include <algorithm>

#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/picture_pixels.h"

namespace tarveny {

bool AppendFrameFromFile(Picture& picture, const std::string& path) {
    if (!picture.HasPixels()) {
        return false;
    }
    // Only the first frame: it is all that is appended, and decoding every frame of a long
    // animation would cost memory for nothing.
    PictureLoadOptions options;
    options.frames = FrameSelection::FirstOnly;
    Picture loaded;
    if (!loaded.LoadFile(path, options)) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    if ((loaded.GetWidth() != width || loaded.GetHeight() != height) &&
        !CenterOnCanvas(loaded, width, height, {255, 255, 255})) {
        return false;
    }
    const PixelSource frame(loaded);
    if (frame.IsEmpty() || !picture.DuplicateLastFrame()) {
        return false;
    }
    const std::span<const uint8_t> bytes = frame.Bytes();
    std::copy(bytes.begin(), bytes.end(), picture.GetFramePixels(picture.GetFrameCount() - 1));
    return true;
}

}  // namespace tarveny
