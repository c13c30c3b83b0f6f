#pragma once

#include <cmath>
#include <cstdint>

namespace tarveny {

// Lengths in SWF records are twips, a twentieth of a pixel.
struct Twips {
    int32_t value = 0;

    static constexpr int32_t kPerPixel = 20;
    static constexpr Twips FromPixels(int32_t pixels) { return Twips{pixels * kPerPixel}; }
    constexpr double ToPixels() const { return static_cast<double>(value) / kPerPixel; }
    friend constexpr bool operator==(Twips, Twips) = default;
};

// Signed fixed point with FractionBits bits after the point, held as its raw integer.
template <typename Raw, int FractionBits>
struct FixedPoint {
    Raw raw = 0;

    static constexpr Raw kOne = Raw{1} << FractionBits;
    static FixedPoint FromDouble(double value) {
        return FixedPoint{static_cast<Raw>(std::lround(value * kOne))};
    }
    constexpr double ToDouble() const { return static_cast<double>(raw) / kOne; }
    friend constexpr bool operator==(FixedPoint, FixedPoint) = default;
};

// FIXED8: 256 stands for 1.0.
using Fixed8 = FixedPoint<int16_t, 8>;
// FIXED and the FB bit field: 65536 stands for 1.0.
using Fixed16 = FixedPoint<int32_t, 16>;

}  // namespace tarveny
