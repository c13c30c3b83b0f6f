#pragma once

#include <cstdint>

#include "core/color/color_ref.h"
#include "platform/progress_callback.h"

namespace tarveny {

class Picture;

enum class AspectRatio { Stretched = 1, Kept };
enum class Enlarging { Refused = 1, Allowed };
enum class Smoothing { Bilinear = 1, Bicubic };

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const PictureSize&) const = default;
};

// Scaling by sampling. Each resampler computes its target size, then builds new pixels;
// false, the picture unchanged, without pixels, for a box below 1 pixel, when enlarging is
// needed but refused, or when an animated picture would change size (ResampleAllFrames
// resizes animations).

// The size that fits the box keeping the picture's proportions: the box width by the
// height in proportion (rounded) when the height ratio is the larger one, else the width in
// proportion by the box height; at least 1 × 1.
PictureSize FitKeepingAspect(int32_t boxWidth, int32_t boxHeight, int32_t width, int32_t height);

// Size arithmetic only. With AspectRatio::Kept the box is fitted as above and then, when
// maxWidth and maxHeight are both other than −1, held within them (the width first, then
// the height, the other side truncated in proportion); stretched, the size is the box.
// Without enlarging, a size larger than the source both ways becomes the source size. At
// least 1 × 1.
PictureSize ComputeScaledSize(int32_t sourceWidth, int32_t sourceHeight, int32_t boxWidth,
                              int32_t boxHeight, AspectRatio aspect, Enlarging enlarging,
                              int32_t maxWidth = -1, int32_t maxHeight = -1);

// Scales to the box (or the size fitting it). Output pixel (j, i) samples the source at
// (j · W / w', i · H / h'), positions accumulated from 0, not centred; Bicubic takes the
// cubic B-spline (with black for outside neighbours near the border), Bilinear the
// picture's sampling mode with outside neighbours skipped; black where nothing is found.
// Each row is reported to ReportProgress (row / h'), then to the callback with
// (row / (h' − 1), "Opening photo").
bool Resample(Picture& picture, int32_t width, int32_t height, AspectRatio aspect,
              Enlarging enlarging, Smoothing smoothing, const ProgressCallback& callback = {});

// Nearest-pixel scaling (no progress): output row i reads source row trunc(i · H / h'),
// column j source column trunc(j · W / w'). With AspectRatio::Kept and both maxima other
// than −1 the size is also held within them as ComputeScaledSize does.
bool ResampleNearest(Picture& picture, int32_t width, int32_t height, AspectRatio aspect,
                     Enlarging enlarging, int32_t maxWidth = -1, int32_t maxHeight = -1);

// Samples every frame of an animation (or the pixels of a still picture) as Resample with
// Smoothing::Bilinear does, without progress; the current frame stays current.
bool ResampleAllFrames(Picture& picture, int32_t width, int32_t height, AspectRatio aspect,
                       Enlarging enlarging);

// Replaces the picture (frames, mask and format go) by a still picture of the largest size
// that fits the box keeping its proportions: boxWidth by boxHeight's proportion or the
// reverse, whichever ratio is smaller, rounded, resized with BicubicResizer. False, the
// picture unchanged, for a box below 1 pixel, an empty or packed picture, or when enlarging
// is needed but refused. A target of the same size is still resampled.
bool FitInto(Picture& picture, int32_t boxWidth, int32_t boxHeight, Enlarging enlarging);

// A rectangle of the picture sampled as a picture of width × height: pixel (i, j) at
// (x1 + i × (x2 − x1) / width, y1 + j × (y2 − y1) / height).
struct PictureWindow {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What CropAndScaleFrom to the window (outside colour included) and then FitInto the box
// make, in one bicubic resize straight from the picture's pixels, without the window's own
// frame: the target pixels whose centres fall on the picture are resized from it, the
// others take the outside colour (the cut's blend of the two at the picture's edge becomes
// a plain edge). To the size FitInto gives the window. False, the picture unchanged, for a
// picture not sampled bilinearly or what FitInto refuses.
bool FitWindowInto(Picture& picture, const PictureWindow& window, Rgb outside, int32_t boxWidth,
                   int32_t boxHeight, Enlarging enlarging);

}  // namespace tarveny
