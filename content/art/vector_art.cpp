/*
 * Keeps a picture as an ordered list of layers and offers ways to append, map and measure them.
 * The adding methods return the art itself so that calls can be chained, while Transformed leaves
 * its source alone and returns a new picture.
 */
#include "content/art/vector_art.h"

#include <algorithm>
#include <limits>

namespace tarveny {

VectorArt& VectorArt::Add(ArtPath path, ArtPaint fill) {
    layers_.push_back({std::move(path), std::move(fill), std::nullopt});
    return *this;
}

VectorArt& VectorArt::Add(ArtPath path, ArtPaint fill, ArtStroke stroke) {
    layers_.push_back({std::move(path), std::move(fill), stroke});
    return *this;
}

VectorArt& VectorArt::Outline(ArtPath path, ArtStroke stroke) {
    layers_.push_back({std::move(path), std::nullopt, stroke});
    return *this;
}

VectorArt& VectorArt::Add(const VectorArt& other, const ArtTransform& transform) {
    // Transformed makes a separate copy, so art can be added to itself without growing the list
    // being walked. Naming the member layers_ directly keeps the temporary alive for the loop.
    for (const Layer& layer : other.Transformed(transform).layers_) {
        layers_.push_back(layer);
    }
    return *this;
}

VectorArt VectorArt::Transformed(const ArtTransform& transform) const {
    VectorArt result;
    const double lengthScale = transform.LengthScale();
    for (const Layer& layer : layers_) {
        Layer mapped{layer.path.Transformed(transform), std::nullopt, layer.stroke};
        if (layer.fill) {
            mapped.fill = layer.fill->Transformed(transform);
        }
        if (mapped.stroke) {
            // A stroke's width is a plain number that mapping the path does not touch, so it is
            // scaled here.
            mapped.stroke->width *= lengthScale;
        }
        result.layers_.push_back(std::move(mapped));
    }
    return result;
}

ArtBounds VectorArt::Bounds() const {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    ArtBounds bounds{kInfinity, kInfinity, -kInfinity, -kInfinity};
    const auto include = [&bounds](ArtPoint point, double margin) {
        bounds.left = std::min(bounds.left, point.x - margin);
        bounds.top = std::min(bounds.top, point.y - margin);
        bounds.right = std::max(bounds.right, point.x + margin);
        bounds.bottom = std::max(bounds.bottom, point.y + margin);
    };
    for (const Layer& layer : layers_) {
        // The margin is the layer's own half stroke width. Control points count too, so the result
        // can be larger than the visible curve, but never cuts it.
        const double margin = layer.stroke ? layer.stroke->width / 2 : 0;
        for (const ArtContour& contour : layer.path.Contours()) {
            include(contour.start, margin);
            for (const ArtContour::Segment& segment : contour.segments) {
                if (segment.control) {
                    include(*segment.control, margin);
                }
                include(segment.to, margin);
            }
        }
    }
    // Without a single point the limits are still infinite and reversed; such art gets zero bounds
    // at the origin.
    return bounds.left > bounds.right ? ArtBounds{} : bounds;
}

}  // namespace tarveny
