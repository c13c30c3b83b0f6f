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

// Signed 8.8 fixed point (FIXED8): 256 stands for 1.0.
struct Fixed8 {
    int16_t raw = 0;

    static constexpr int16_t kOne = 256;
    static Fixed8 FromDouble(double value) {
        return Fixed8{static_cast<int16_t>(std::lround(value * kOne))};
    }
    constexpr double ToDouble() const { return static_cast<double>(raw) / kOne; }
    friend constexpr bool operator==(Fixed8, Fixed8) = default;
};

// Signed 16.16 fixed point (FIXED, and the FB bit field): 65536 stands for 1.0.
struct Fixed16 {
    int32_t raw = 0;

    static constexpr int32_t kOne = 65536;
    static Fixed16 FromDouble(double value) {
        return Fixed16{static_cast<int32_t>(std::lround(value * kOne))};
    }
    constexpr double ToDouble() const { return static_cast<double>(raw) / kOne; }
    friend constexpr bool operator==(Fixed16, Fixed16) = default;
};

}  // namespace tarveny
