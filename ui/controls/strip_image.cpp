/*
 * Cuts rectangles out of a picture, turns them if asked and draws them through a CDC. A StripImage
 * holds its own copy of the pixels, so the source picture may go once the cutting is done. An
 * empty image stands for failure throughout: cutting and turning return it, and drawing skips it.
 */
#include "ui/controls/strip_image.h"

#include <algorithm>

#include "core/picture/picture.h"
#include "media/picture/geometry.h"
#include "platform/drawing/cdc.h"

namespace tarveny {

void StripImage::Draw(CDC& dc, const PixelRect& rect) const {
    if (!IsEmpty()) {
        dc.StretchRgbRows(rect, rgb, width, height);
    }
}

void StripImage::DrawAt(CDC& dc, PixelPoint topLeft) const {
    Draw(dc, PixelRect::FromSize(topLeft.x, topLeft.y, width, height));
}

void StripImage::DrawAtOverBackground(CDC& dc, PixelPoint topLeft) const {
    if (!IsEmpty()) {
        // Packed with red in the lowest byte, then green and blue: 255, 0, 128 becomes 0x8000FF.
        const uint32_t surround = rgb[0] | static_cast<uint32_t>(rgb[1]) << 8 | static_cast<uint32_t>(rgb[2]) << 16;
        dc.TransparentRgbRows(PixelRect::FromSize(topLeft.x, topLeft.y, width, height), rgb, width, height, surround);
    }
}

StripImage CutStripImage(const Picture& source, const art::ArtRect& rect) {
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, source.GetWidth());
    const int32_t bottom = std::min(rect.bottom, source.GetHeight());
    const std::vector<uint8_t> pixels = source.GetUnpackedPixels();
    StripImage image;
    if (right <= left || bottom <= top || pixels.empty()) {
        return image;
    }
    image.width = right - left;
    image.height = bottom - top;
    image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    for (int32_t row = 0; row < image.height; ++row) {
        // Rows are taken as 3 bytes a pixel without padding. In a picture 100 wide, row 2 and
        // column 10 start at (200 + 10) * 3 = 630.
        const size_t from =
            (static_cast<size_t>(top + row) * static_cast<size_t>(source.GetWidth()) +
             static_cast<size_t>(left)) * 3;
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    image.rgb.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    return image;
}

std::vector<StripImage> CutEqualParts(const Picture& source, int32_t count) {
    std::vector<StripImage> parts;
    // The division drops the remainder: 100 pixels in 3 parts give 33 each, and the last column is
    // left out. A count of 0 or less gives an empty list.
    const int32_t width = count > 0 ? source.GetWidth() / count : 0;
    for (int32_t index = 0; index < count; ++index) {
        parts.push_back(CutStripImage(
            source, {index * width, 0, (index + 1) * width, source.GetHeight()}));
    }
    return parts;
}

StripImage TurnedLeft(const StripImage& image) {
    if (image.IsEmpty()) {
        return image;
    }
    Picture picture;
    picture.SetPixels(image.rgb, image.width, image.height);
    // A quarter turn swaps width and height, so both are read back from the picture afterwards.
    if (!RotateLeft(picture)) {
        return {};
    }
    return {picture.GetUnpackedPixels(), picture.GetWidth(), picture.GetHeight()};
}

}  // namespace tarveny
