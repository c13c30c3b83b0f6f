/*
 * Converts between slider positions and the scale or rotation they stand for, with one formula for
 * scales below 100 and another from 100 up.
 */
#include "editing/decorate/decoration_sliders.h"

namespace tarveny {
namespace {

constexpr int32_t kSliderSmallScaleEnd = 500;
constexpr int32_t kSliderScaleOffset = 400;
constexpr int32_t kSliderRotationCentre = 1800;

}  // namespace

double ScaleOfSliderPosition(int32_t position) {
    // The branches meet at position 499: value 500 gives 500 - 400 = 100, while position 498 gives
    // 499 × 0.2 = 99.8.
    const int32_t value = position + 1;
    if (value < kSliderSmallScaleEnd) {
        return value * 0.2;
    }
    return value - kSliderScaleOffset;
}

int32_t SliderPositionOfScale(double scale) {
    if (scale < 100) {
        return static_cast<int32_t>(scale * 5);
    }
    return static_cast<int32_t>(scale + kSliderScaleOffset);
}

double RotationOfSliderPosition(int32_t position) {
    return (position - kSliderRotationCentre) * 0.1;
}

int32_t SliderPositionOfRotation(double degrees) {
    // -180 degrees gives 0, 0 gives 1800 and 180 gives 3600.
    return static_cast<int32_t>(degrees * 10 + kSliderRotationCentre);
}

}  // namespace tarveny
