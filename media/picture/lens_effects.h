#pragma once

#include <cstdint>

namespace tarveny {

class Picture;

// Lens-like distortions: each output pixel samples the old frame (in the picture's sampling
// mode, the outside colour where no pixel is found). Each reports each output row to
// ReportProgress with the picture's progress text and returns false, the picture unchanged,
// when the hook stops it or an argument is refused (a picture without pixels among them).

// Sine displacement, passes + 1 times: the output pixel (x, y) samples
// (x + ax·sin((y − oy) / py·π), y + ay·sin((x − ox) / px·π)). Nothing happens (true) when
// passes + 1 is 0 or less; px and py 0 are refused. Progress (p·H + y) / ((passes + 1)·H)
// in pass p; a stop keeps the passes already done.
bool Wave(Picture& picture, int32_t px, int32_t py, int32_t ax, int32_t ay, int32_t passes,
          int32_t ox, int32_t oy);

enum class FishEyeMode { Magnifying = 1, Shrinking };

// A logarithmic lens inside the circle of the radius around (cx, cy): magnifying enlarges
// the centre, shrinking reduces it, more so for a larger strength. Pixels farther than the
// radius, and the centre, keep their colour. Refuses a radius below 1 and a strength that
// is not positive.
bool FishEye(Picture& picture, int32_t cx, int32_t cy, int32_t radius, float strength, FishEyeMode mode);

// Lens-shaped drops with light and shade, placed at random (seeded with W·H) without
// overlapping, up to `drops` of them, each between 5 and maxSize pixels across (smaller
// when maxSize is below 5); placing ends early, with true, when a drop finds no free place
// in 100 tries. The hook is asked once a drop. Refuses a maxSize below 2 and a negative
// count.
bool RainDrops(Picture& picture, int32_t maxSize, int32_t drops, float strength);

}  // namespace tarveny
