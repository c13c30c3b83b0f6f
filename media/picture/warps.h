#pragma once

#include <cstdint>

namespace tarveny {

class Picture;

// Warps that change the picture's size: each builds a new frame, samples the old one in the
// picture's sampling mode (the outside colour where no pixel is found), and returns false
// with the picture unchanged when the hook stops it, an argument is refused, the picture
// has no pixels or is animated (its frames block would keep the old size).

// Every row squeezed or stretched to a width that changes linearly from topWidth to
// bottomWidth (each at least 1), centred on a line from topCentre to bottomCentre; the
// result is cropped to the columns the picture reaches. Each row reported.
bool TrapezoidHorizontal(Picture& picture, int32_t topWidth, int32_t bottomWidth, int32_t topCentre,
                         int32_t bottomCentre);
// The same with columns, from leftHeight to rightHeight (each 1 or more), centred on a line
// from leftCentre to rightCentre; each column reported.
bool TrapezoidVertical(Picture& picture, int32_t leftHeight, int32_t rightHeight, int32_t leftCentre,
                       int32_t rightCentre);
// A horizontal shear by dx over the height (the picture grows by |dx|), then a vertical one
// by dy over the new width (it grows by |dy|). Progress: 0.5·row / H, then 0.5·column / W' + 0.5.
bool Skew(Picture& picture, int32_t dx, int32_t dy);

}  // namespace tarveny
