/*
 * Names the fill-style codes by their stored byte values and sorts them into gradient and bitmap
 * fills.
 */
#pragma once

#include <cstdint>

namespace tarveny {

// The fill-style types of the format.
enum class SwfFillType : uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    FocalRadialGradient = 0x13,  // DefineShape4 only
    RepeatingBitmap = 0x40,
    ClippedBitmap = 0x41,
    RepeatingBitmapUnsmoothed = 0x42,
    ClippedBitmapUnsmoothed = 0x43,
};

constexpr bool IsGradientFill(SwfFillType type) {
    return type == SwfFillType::LinearGradient || type == SwfFillType::RadialGradient ||
           type == SwfFillType::FocalRadialGradient;
}

// Relies on the four bitmap codes being contiguous: 0x40 to 0x43 pass, 0x44 does not.
constexpr bool IsBitmapFill(SwfFillType type) {
    return type >= SwfFillType::RepeatingBitmap && type <= SwfFillType::ClippedBitmapUnsmoothed;
}

}  // namespace tarveny
