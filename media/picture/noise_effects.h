#pragma once

#include <cstdint>

#include "platform/progress_callback.h"

namespace tarveny {

class Picture;

// Each output pixel is the old pixel at a random offset (seeded with the seed): dx =
// rand mod 2·ax − ax when ax ≥ 1 (else 0), then dy likewise; the outside colour where
// that lies outside the picture. Before each row the hook, then the callback when given
// with (row / height, "Applying effect... "). False, the picture unchanged, when the hook
// stops it or without pixels.
bool AddNoise(Picture& picture, int32_t ax, int32_t ay, uint32_t seed, const ProgressCallback& callback = {});

// AddNoise(ax, ay, seed 0) then Blur(blurRadius), each given the callback; false at the
// first that fails (a failed blur leaves the noise).
bool FrostedGlass(Picture& picture, int32_t ax, int32_t ay, int32_t blurRadius,
                  const ProgressCallback& callback = {});

}  // namespace tarveny
