#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/art/art_transform.h"

namespace tarveny {

struct ArtColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    // 0xRRGGBB.
    static constexpr ArtColor Hex(uint32_t rgb, uint8_t alpha = 255) {
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                static_cast<uint8_t>(rgb), alpha};
    }
    ArtColor WithAlpha(uint8_t newAlpha) const { return {red, green, blue, newAlpha}; }
    // Mixed with white (amount > 0) or black (amount < 0), amount in -1..1.
    ArtColor Lighter(double amount) const;
    uint32_t Rgb() const { return (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue; }

    friend bool operator==(const ArtColor&, const ArtColor&) = default;
};

struct ArtGradientStop {
    double offset = 0;  // 0 at the gradient's start, 1 at its end
    ArtColor color;
};

// How a piece of art is filled: one colour, or a gradient laid out in its own square
// -1..1 × -1..1 that `placement` maps into the art (SWF lays its gradients out the same
// way, on a square of 32768 twips).
struct ArtPaint {
    enum class Kind : uint8_t { Solid = 1, Linear, Radial };

    Kind kind = Kind::Solid;
    ArtColor color;
    std::vector<ArtGradientStop> stops;
    ArtTransform placement;

    static ArtPaint Solid(ArtColor color);
    // From `from` to `to`, the stops spread evenly when no offsets are given.
    static ArtPaint Linear(ArtPoint from, ArtPoint to, std::vector<ArtGradientStop> stops);
    static ArtPaint Linear(ArtPoint from, ArtPoint to, std::vector<ArtColor> colors);
    // Circles around the centre, elliptic when the radii differ.
    static ArtPaint Radial(ArtPoint center, double radiusX, double radiusY,
                           std::vector<ArtGradientStop> stops);
    static ArtPaint Radial(ArtPoint center, double radius, std::vector<ArtColor> colors);

    ArtPaint Transformed(const ArtTransform& transform) const;
};

struct ArtStroke {
    double width = 2;  // pixels
    ArtColor color;
};

}  // namespace tarveny
