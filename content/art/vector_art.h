#pragma once

#include <optional>
#include <vector>

#include "content/art/art_paint.h"
#include "content/art/art_path.h"

namespace tarveny {

// The bounds of some art, in pixels.
struct ArtBounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    ArtPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// A picture made of layers, drawn in order: each an outline with an optional fill and an
// optional stroke. The same art becomes a SWF shape (SwfShapeOfArt) and a bitmap
// (ArtRenderer), so thumbnails show exactly what the movies draw.
class VectorArt {
public:
    struct Layer {
        ArtPath path;
        std::optional<ArtPaint> fill;
        std::optional<ArtStroke> stroke;
    };

    VectorArt& Add(ArtPath path, ArtPaint fill);
    VectorArt& Add(ArtPath path, ArtPaint fill, ArtStroke stroke);
    VectorArt& Outline(ArtPath path, ArtStroke stroke);
    // The other art's layers on top, moved by the transform.
    VectorArt& Add(const VectorArt& other, const ArtTransform& transform = {});

    VectorArt Transformed(const ArtTransform& transform) const;
    const std::vector<Layer>& Layers() const { return layers_; }
    bool IsEmpty() const { return layers_.empty(); }
    // The bounds of every point and control point, widened by half the widest stroke.
    ArtBounds Bounds() const;

private:
    std::vector<Layer> layers_;
};

}  // namespace tarveny
