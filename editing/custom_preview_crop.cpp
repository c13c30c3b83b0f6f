/*
 * Works out the largest 4:3 area that fits in a picture and cuts the picture down to it.
 */
#include "editing/custom_preview_crop.h"

#include "core/picture/picture.h"
#include "media/picture/canvas.h"

namespace tarveny {

PreviewCropSize FourByThreeSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    // Compared in 64 bits: 3W > 4H means wider than 4:3.
    if (3 * static_cast<int64_t>(width) > 4 * static_cast<int64_t>(height)) {
        // For 1920 x 1080, 5760 > 4320, so the width shrinks to 1440.
        return {static_cast<int32_t>(4 * static_cast<int64_t>(height) / 3), height};
    }
    // For 600 x 800 the width stays and the height becomes 450.
    return {width, static_cast<int32_t>(3 * static_cast<int64_t>(width) / 4)};
}

bool CropToFourByThree(Picture& picture) {
    const PreviewCropSize size = FourByThreeSize(picture.GetWidth(), picture.GetHeight());
    // Rounding down can also end here: 1 x 5 gives 1 x 0.
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    return CenterOnCanvas(picture, size.width, size.height, Rgb{});
}

}  // namespace tarveny
