#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

enum class ShadowEdge { Smooth = 1, Noisy };

// Sets the picture on a (W + |dx|) × (H + |dy|) canvas of the background colour over a
// soft shadow of its size moved by (dx, dy): the shadow's colour grows from the background
// at its edge to full at `softness` pixels inside (a noisy edge lowers it at random, seeded
// with W·H, by up to noise). The canvas is blurred blurPasses times before the picture goes
// back on it. Each canvas row reported. False, the picture unchanged, when the hook stops it,
// a blur fails, the softness is below 1, the picture has no pixels or is animated.
bool DropShadow(Picture& picture, int32_t dx, int32_t dy, Rgb shadow, Rgb background, int32_t softness,
                ShadowEdge edge, int32_t blurPasses, float noise);

}  // namespace tarveny
