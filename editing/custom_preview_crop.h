#pragma once

#include <cstdint>

namespace tarveny {

class Picture;

struct PreviewCropSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const PreviewCropSize&) const = default;
};

// The largest region with the proportions 4:3 inside a width x height picture, in whole
// pixels: (4H/3, H) for a picture wider than 4:3, else (W, 3W/4). Zero for an empty
// picture.
PreviewCropSize FourByThreeSize(int32_t width, int32_t height);

// Cuts the picture to that region about its centre. False, the picture unchanged, for a
// picture without pixels.
bool CropToFourByThree(Picture& picture);

}  // namespace tarveny
