#pragma once

#include <cstdint>

#include "platform/progress_callback.h"

namespace tarveny {

class Picture;

// Effects that fill cells of the picture with their mean colour. Each builds a new frame;
// a stopping hook or a refused argument (a picture without pixels among them) gives false
// with the picture unchanged.

// Blocks of bw × bh pixels from the top-left corner (cut by the picture's edges) take the
// integer mean of their pixels. The hook is asked once a row of blocks, with its first row
// over the height. Refuses blocks below 1 × 1.
bool Mosaic(Picture& picture, int32_t bw, int32_t bh);

// The number of crystals Crystalize sows: amount·W·H / 10000, in 64 bits.
int64_t CrystalSeedCount(int32_t amount, int32_t width, int32_t height);

// Random crystals (seeded with W·H) filled with their mean colour: each pixel belongs to the
// nearest crystal seed found by a ring search over a grid of cells. Before each row the
// callback, when given, receives (row / height, "Applying effect..."), then the hook is
// asked. Refuses an amount that gives no seed.
bool Crystalize(Picture& picture, int32_t amount, const ProgressCallback& callback = {});

}  // namespace tarveny
