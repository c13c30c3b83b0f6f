/*
 * Derives the gradients and outline colours of the shared look from one base colour and the bounds
 * of the form. AddGlossy ties them together: it measures the path, fits the fill to those bounds
 * and adds both to the art as one layer.
 */
#include "content/art/art_style.h"

#include <algorithm>

namespace tarveny::art {

ArtPaint Glossy(ArtColor base, const ArtBounds& bounds) {
    const double radius = std::max(bounds.Width(), bounds.Height()) * 0.85;
    // In a box of 100 × 100 at the origin the light sits at (35, 30) with radius 85, so the lower
    // right corner, about 95 away, gets the darkest shade.
    const ArtPoint light{bounds.left + bounds.Width() * 0.35, bounds.top + bounds.Height() * 0.3};
    return ArtPaint::Radial(light, radius, radius,
                            {{0.0, base.Lighter(0.55)}, {0.45, base}, {1.0, base.Lighter(-0.35)}});
}

ArtPaint Shaded(ArtColor base, const ArtBounds& bounds) {
    // Naming the vector type selects the overload that spreads the colours evenly, which puts the
    // base at mid-height.
    return ArtPaint::Linear({bounds.Center().x, bounds.top}, {bounds.Center().x, bounds.bottom},
                            std::vector<ArtColor>{base.Lighter(0.3), base, base.Lighter(-0.25)});
}

ArtStroke OutlineOf(ArtColor base, double width) {
    return {width, base.Lighter(-0.55)};
}

ArtPaint Shine(const ArtBounds& bounds) {
    // Both stops are white and only the alpha falls, so the highlight fades out at the edge of the
    // ellipse without a visible rim.
    return ArtPaint::Radial(bounds.Center(), bounds.Width() / 2, bounds.Height() / 2,
                            {{0.0, ArtColor::Hex(0xFFFFFF, 200)}, {1.0, ArtColor::Hex(0xFFFFFF, 0)}});
}

ArtBounds BoundsOf(const ArtPath& path) {
    // A throwaway art does the measuring; the paint is there only because a layer needs one.
    VectorArt art;
    art.Add(path, ArtPaint::Solid({}));
    return art.Bounds();
}

void AddGlossy(VectorArt& art, const ArtPath& path, ArtColor base, double outline) {
    // Zero or a negative width means no outline at all, not a thinnest one.
    if (outline > 0) {
        art.Add(path, Glossy(base, BoundsOf(path)), OutlineOf(base, outline));
    } else {
        art.Add(path, Glossy(base, BoundsOf(path)));
    }
}

}  // namespace tarveny::art
