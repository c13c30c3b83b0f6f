#pragma once

#include <cstdint>

namespace tarveny {

// The decorate page's scale slider runs 0..1000 and its rotation slider 0..3600.
inline constexpr int32_t kScaleSliderMaximum = 1000;
inline constexpr int32_t kRotationSliderMaximum = 3600;

// Scale in percent of a slider position: positions 0..498 give 0.2 to 99.8 in steps of
// 0.2, positions 499..1000 give 100 to 601.
double ScaleOfSliderPosition(int32_t position);
// The slider position shown for a scale: scale × 5 below 100, else scale + 400,
// truncated. It maps back one position to the right of where a slider was released.
int32_t SliderPositionOfScale(double scale);
// Rotation in degrees (-180 to +180) of a slider position, in tenths of a degree.
double RotationOfSliderPosition(int32_t position);
int32_t SliderPositionOfRotation(double degrees);

}  // namespace tarveny
