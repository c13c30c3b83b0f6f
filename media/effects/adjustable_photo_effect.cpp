/*
 * Holds an effect's sliders and keeps stored values in range; the getters and the setter turn the
 * 1-based number k into an array index after checking it.
 */
#include "media/effects/adjustable_photo_effect.h"

#include <algorithm>
#include <utility>

namespace tarveny {

AdjustablePhotoEffect::AdjustablePhotoEffect(int32_t id, std::string name,
                                             std::array<EffectParameter, kParameterCount> parameters)
    : PhotoEffect(id, std::move(name)), parameters_(std::move(parameters)) {}

int32_t AdjustablePhotoEffect::SetParamValue(int32_t k, int32_t value) {
    if (k < 1 || k > kParameterCount) {
        return 0;
    }
    EffectParameter& parameter = parameters_[static_cast<std::size_t>(k - 1)];
    // With a maximum of 25, 30 is stored as 25 and -4 as 0.
    parameter.value = std::clamp(value, 0, parameter.maximum);
    return parameter.value;
}

const EffectParameter& AdjustablePhotoEffect::Parameter(int32_t k) const {
    // Static, so the returned reference stays valid after the call.
    static const EffectParameter kUnknown;
    return k < 1 || k > kParameterCount ? kUnknown : parameters_[static_cast<std::size_t>(k - 1)];
}

}  // namespace tarveny
