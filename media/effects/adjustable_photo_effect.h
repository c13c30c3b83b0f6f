#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "media/effects/photo_effect.h"

namespace tarveny {

// One slider of an effect: its name, its maximum (the minimum is 0) and its default.
struct EffectParameter {
    std::string name;
    int32_t maximum = 1;
    int32_t value = 0;
    bool enabled = false;
};

// A photo effect with up to three integer parameters, numbered 1 to 3.
class AdjustablePhotoEffect : public PhotoEffect {
  public:
    static constexpr int32_t kParameterCount = 3;

    // Parameter k (1..3); an unknown k reads as a disabled parameter of maximum 1 and value 0.
    bool IsParamEnabled(int32_t k) const { return Parameter(k).enabled; }
    std::string GetParamName(int32_t k) const { return Parameter(k).name; }
    int32_t GetParamMax(int32_t k) const { return Parameter(k).maximum; }
    int32_t GetParamValue(int32_t k) const { return Parameter(k).value; }
    // Stores the value held to 0..maximum and returns what was stored (0 for an unknown k).
    int32_t SetParamValue(int32_t k, int32_t value);

  protected:
    // An effect of the catalogue: its id, name and parameters; a parameter without a name
    // that is not enabled is unused.
    AdjustablePhotoEffect(int32_t id, std::string name,
                          std::array<EffectParameter, kParameterCount> parameters = {});

  private:
    const EffectParameter& Parameter(int32_t k) const;

    std::array<EffectParameter, kParameterCount> parameters_;
};

}  // namespace tarveny
