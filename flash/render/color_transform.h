#pragma once

#include <array>
#include <optional>

#include "core/swf/swf_records.h"

namespace tarveny {

// A colour transform in effect for a drawing: each channel (red, green, blue, alpha)
// becomes channel × multiply + add, clamped to 0..255. Transforms combine down the
// display tree, the parent's applied after the child's.
struct ColorTransform {
    std::array<double, 4> multiply{1, 1, 1, 1};
    std::array<double, 4> add{0, 0, 0, 0};

    static ColorTransform From(const SwfColorTransform& stored);
    // This transform applied after `inner`.
    ColorTransform After(const ColorTransform& inner) const;
    SwfRgba Apply(SwfRgba color) const;

    bool IsIdentity() const;
    // Only the alpha is multiplied: drawable as an opacity.
    bool ChangesOnlyOpacity() const;

    // A transform that mixes every colour with one colour, the alpha untouched:
    // colour × weight + fade colour × (1 − weight), within 0..255 for every colour.
    struct Fade {
        SwfRgba color;  // opaque
        double weight = 0;
    };
    // The fade the transform is; nothing for any other.
    std::optional<Fade> AsFade() const;

    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace tarveny
