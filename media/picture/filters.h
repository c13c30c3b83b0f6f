#pragma once

#include <cstdint>
#include <span>

#include "core/color/color_ref.h"
#include "platform/progress_callback.h"

namespace tarveny {

class Picture;

// Neighbourhood filters. Unless said otherwise each builds a new frame from the old one,
// reports each output row to ReportProgress with the picture's progress text, and returns
// false with the picture unchanged when the hook stops it or an argument is refused (a
// picture without pixels among them). Callbacks receive progress fractions and texts; their
// answers are ignored.

// Weighted neighbourhood sum with a kernel of kw × kh weights, row by row, centred at
// (kw / 2, kh / 2). Neighbours outside the picture are skipped, weight and all. Each sum is
// divided by the divisor when it is 1 or more, else by the weights of the neighbours that
// took part (not at all where they sum to 0). The callback receives (row / height,
// "Applying effect..."). Refuses kernel sizes below 1 and a kernel shorter than kw × kh.
bool Convolve(Picture& picture, std::span<const float> kernel, int32_t kw, int32_t kh,
              int32_t divisor, const ProgressCallback& callback = {});

// Per-channel median over the square window of side 2 · radius − 1 (radius 1 keeps the
// picture). Refuses a radius below 1.
bool MedianFilter(Picture& picture, int32_t radius);
// MedianFilter with radius 2: the median of each 3 × 3 window.
bool MedianFilter3x3(Picture& picture);

// Convolve with a cone-shaped kernel of side 2 · radius + 1, normalised by the weights
// inside the picture. Refuses a negative radius and one above 1000.
bool Blur(Picture& picture, int32_t radius, const ProgressCallback& callback = {});

// Applies the 3 × 3 kernel (−1 −2 −1 / −2 30 −2 / −1 −2 −1), normalised by the weights
// inside the picture, passes times; stops at the first failing pass (keeping the passes
// before it). True for 0 passes; refuses a negative count.
bool Sharpen(Picture& picture, int32_t passes);

// The 3 × 3 kernel with −1 around 8, divisor 1: black on flat areas, the edges bright.
bool Silhouette(Picture& picture);

// Scales each channel by 1 + edge · amount / 2550, edge being the silhouette's channel.
// Progress goes in two steps (the silhouette, then the scaling); when either fails, the
// picture is restored as it was.
bool EnhanceEdges(Picture& picture, int32_t amount);

// medianPasses times MedianFilter(2), then sharpenPasses times Sharpen(1), each in its own
// progress step; the first failing pass ends it with false, keeping the passes before it.
// Refuses negative counts.
bool OilPaint(Picture& picture, int32_t medianPasses, int32_t sharpenPasses);

// Emboss: each inner channel becomes 128 − P(x − 1, y − 1) + P(x + 1, y + 1); the border
// pixels become (128, 128, 128).
bool StoneEngrave(Picture& picture);

// Each pixel that differs from the key colour becomes the mean (truncated) of its 3 × 3
// neighbours inside the picture, key-coloured ones included. No progress.
bool SmoothExceptColor(Picture& picture, ColorRef key);

// Every byte becomes 255 minus itself, in place; a stopping hook keeps the rows already
// changed (and gives false).
bool Negative(Picture& picture);

}  // namespace tarveny
