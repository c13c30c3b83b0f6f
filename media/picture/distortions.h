#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

// Distortions: each output pixel (x, y) samples the old frame at a computed position
// (SampleAt with the incoming colour, in the picture's sampling mode). Each builds a new
// frame of the same size, reports each row to ReportProgress, and returns false with the
// picture unchanged when the hook stops it or an argument is refused (a picture without
// pixels among them).

// Turns the picture around (cx, cy) by an angle that grows with the distance, measured in
// hundredths of the picture's size: clockwise for a positive amount (amount · 0.001 radians
// a hundredth); amount 0 keeps the picture. Outside: the outside colour.
bool Twist(Picture& picture, int32_t cx, int32_t cy, int32_t amount);

// Circular waves around (cx, cy) inside the radius, of wavelength and height set by the
// amount (1 or more; smaller is refused); pixels at or beyond the radius keep their colour.
// Outside: the outside colour.
bool Ripple(Picture& picture, int32_t cx, int32_t cy, int32_t amount, int32_t radius);

// Maps the picture into polar coordinates around (cx, cy): the source column falls from
// the width at angle 0 (right of the centre) as the angle grows clockwise, the source row
// grows with the distance. Outside: the colour given.
bool Cylinder(Picture& picture, int32_t cx, int32_t cy, Rgb outside);

// The bottom `height` rows (0..picture height, else refused) become a wavy mix of the
// picture and its reflection on the water line; phase (degrees) moves the waves.
bool DipInWater(Picture& picture, int32_t height, float phase);

// Moves the picture by (dx, dy); the uncovered area takes the colour given.
bool Shift(Picture& picture, int32_t dx, int32_t dy, Rgb outside);

}  // namespace tarveny
