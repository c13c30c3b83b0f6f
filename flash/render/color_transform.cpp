/*
 * Does the arithmetic of colour transforms: reads them from the movie's records, combines them
 * down the display tree and applies them to single colours. The remaining methods recognise simple
 * cases, an identity, an opacity or a fade, by exact comparison of the factors.
 */
#include "flash/render/color_transform.h"

#include <algorithm>
#include <cmath>

namespace tarveny {

ColorTransform ColorTransform::From(const SwfColorTransform& stored) {
    ColorTransform transform;
    transform.multiply = {stored.redMultiplier.ToDouble(), stored.greenMultiplier.ToDouble(),
                          stored.blueMultiplier.ToDouble(), stored.alphaMultiplier.ToDouble()};
    transform.add = {static_cast<double>(stored.redAddend), static_cast<double>(stored.greenAddend),
                     static_cast<double>(stored.blueAddend),
                     static_cast<double>(stored.alphaAddend)};
    return transform;
}

ColorTransform ColorTransform::After(const ColorTransform& inner) const {
    ColorTransform combined;
    for (std::size_t channel = 0; channel < 4; ++channel) {
        // From m × (m' × c + a') + a: multiply 0.5, add 10 applied after multiply 2, add 20 gives
        // multiply 1, add 20. Nothing is clamped between the two, only in the final result.
        combined.multiply[channel] = multiply[channel] * inner.multiply[channel];
        combined.add[channel] = multiply[channel] * inner.add[channel] + add[channel];
    }
    return combined;
}

SwfRgba ColorTransform::Apply(SwfRgba color) const {
    const std::array<double, 4> channels{static_cast<double>(color.red),
                                         static_cast<double>(color.green),
                                         static_cast<double>(color.blue),
                                         static_cast<double>(color.alpha)};
    std::array<uint8_t, 4> result{};
    for (std::size_t channel = 0; channel < 4; ++channel) {
        const double value = channels[channel] * multiply[channel] + add[channel];
        result[channel] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
    return SwfRgba{result[0], result[1], result[2], result[3]};
}

bool ColorTransform::IsIdentity() const {
    return *this == ColorTransform{};
}

std::optional<ColorTransform::Fade> ColorTransform::AsFade() const {
    const double weight = multiply[0];
    // A fade needs one weight for the three colours and an untouched alpha. A weight of 1 is left
    // out because the division below would be by zero.
    if (multiply[1] != weight || multiply[2] != weight || !(weight >= 0 && weight < 1) ||
        multiply[3] != 1 || add[3] != 0) {
        return std::nullopt;
    }
    // add = (1 − weight) × colour, and the colour must be one: 0..255 in each channel.
    std::array<uint8_t, 3> color{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // With weight 0.75 and add 50, the fade colour's channel is 50 / 0.25 = 200.
        const double value = add[channel] / (1 - weight);
        // Half a step beyond either end is let through, as the division may miss 0 or 255
        // slightly; the clamp brings it back.
        if (value < -0.5 || value > 255.5) {
            return std::nullopt;
        }
        color[channel] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
    return Fade{SwfRgba{color[0], color[1], color[2], 255}, weight};
}

bool ColorTransform::ChangesOnlyOpacity() const {
    return multiply[0] == 1 && multiply[1] == 1 && multiply[2] == 1 && add == std::array<double, 4>{};
}

}  // namespace tarveny
