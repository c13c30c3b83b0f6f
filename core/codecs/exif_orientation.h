#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// How a camera stored a photo's pixels, as the EXIF Orientation tag (0x0112) says: where
// the stored first row and first column lie in the upright picture. Cameras hold the
// sensor's rows and set the tag instead of turning the pixels.
enum class ExifOrientation : int32_t {
    TopLeft = 1,      // upright as stored
    TopRight = 2,     // mirrored left to right
    BottomRight = 3,  // turned half round
    BottomLeft = 4,   // mirrored top to bottom
    LeftTop = 5,      // mirrored along the diagonal from the top-left corner
    RightTop = 6,     // to be turned a quarter clockwise
    RightBottom = 7,  // mirrored along the other diagonal
    LeftBottom = 8,   // to be turned a quarter counter-clockwise
};

// The orientation in the EXIF block (APP1 "Exif") of a JPEG file, read from the markers
// before the first scan; TopLeft when the file has none, or a damaged or unknown value.
// Every offset and count is checked against the bytes present.
ExifOrientation ReadJpegExifOrientation(std::span<const uint8_t> file);

// True for the orientations whose upright picture is as wide as the stored one is high.
bool SwapsSides(ExifOrientation orientation);

// The stored pixels turned upright: width × height RGB rows (3 bytes a pixel, top row
// first) in; rows of the upright size out (height × width when SwapsSides). Empty when the
// rows are shorter than the size says.
std::vector<uint8_t> OrientPixels(std::span<const uint8_t> rgb, int32_t width, int32_t height,
                                  ExifOrientation orientation);

}  // namespace tarveny
