#pragma once

#include <cstdint>

namespace tarveny {

// How Picture::Draw sizes the picture in its rectangle; either way it is centred.
enum class DrawFit {
    ShrinkToFit = 1,  // shrunk to fit with its proportions kept, never enlarged
    Stretch,          // stretched over the whole rectangle
};

// What Picture::DrawZoomed shows of an untiled picture, and whether it is selected.
struct ZoomedView {
    // A 5-pixel frame just inside the rectangle.
    bool selected = false;
    // Drawn `zoom` times its size with picture point (panX, panY) at the rectangle's centre,
    // but never leaving a gap at the left or top edge; otherwise drawn at natural size,
    // centred, or at the left and top edges when larger than the rectangle.
    bool zoomed = false;
    // A zoom that is not positive and finite counts as 1.
    float zoom = 1;
    int32_t panX = 0;
    int32_t panY = 0;
};

}  // namespace tarveny
