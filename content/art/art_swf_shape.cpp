/*
 * Turns vector art into a SWF shape, with pixels rounded to twips and each layer given styles of
 * its own. The fill is set on one side of the edges only, so contours are first turned until their
 * filled area lies on their right, which also keeps holes open. Gradient placements are rescaled
 * from the ±1 square to SWF's larger one. Gradients with an unsupported number of stops end the
 * conversion with an exception.
 */
#include "content/art/art_swf_shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tarveny {
namespace {

// SWF lays a gradient out on a square of ±16384 twips; ArtPaint on one of ±1.
constexpr double kSwfGradientHalfSize = 16384.0;
constexpr std::size_t kSwf6MaxGradientStops = 8;

Twips ToTwips(double pixels) { return Twips{static_cast<int32_t>(std::lround(pixels * Twips::kPerPixel))}; }

SwfRgba ToSwfColor(ArtColor color) { return {color.red, color.green, color.blue, color.alpha}; }

SwfFillStyle FillStyleOf(const ArtPaint& paint) {
    if (paint.kind == ArtPaint::Kind::Solid) {
        return SwfFillStyle::Solid(ToSwfColor(paint.color));
    }
    // Checked for gradients only; a solid paint has returned by now and may have no stops.
    if (paint.stops.empty() || paint.stops.size() > kSwf6MaxGradientStops) {
        throw std::invalid_argument("SwfShapeOfArt: a gradient needs 1 to 8 stops");
    }
    std::vector<SwfGradientStop> stops;
    for (const ArtGradientStop& stop : paint.stops) {
        // SWF stores stop positions as a byte: offset 0.45 becomes 114.75 and is rounded to 115.
        const double ratio = std::clamp(stop.offset, 0.0, 1.0) * 255.0;
        stops.push_back({static_cast<uint8_t>(std::lround(ratio)), ToSwfColor(stop.color)});
    }
    const SwfFillType type = paint.kind == ArtPaint::Kind::Linear ? SwfFillType::LinearGradient
                                                                  : SwfFillType::RadialGradient;
    return SwfFillStyle::Gradient(type, SwfGradientMatrix(paint.placement), std::move(stops));
}

// The corners of a contour (control points included) as a polygon.
std::vector<ArtPoint> CornersOf(const ArtContour& contour) {
    std::vector<ArtPoint> corners{contour.start};
    for (const ArtContour::Segment& segment : contour.segments) {
        if (segment.control) {
            corners.push_back(*segment.control);
        }
        corners.push_back(segment.to);
    }
    return corners;
}

// Even-odd test: counts the polygon's edges that a ray from the point to the right crosses; an odd
// count means inside.
bool IsInside(ArtPoint point, const std::vector<ArtPoint>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const ArtPoint a = polygon[i];
        const ArtPoint b = polygon[j];
        // Counting only edges with one end strictly below the ray and the other not lets a shared
        // corner count once, and skips horizontal edges, so the division never meets b.y == a.y.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

void AddContour(SwfShape& shape, const ArtContour& contour) {
    const Twips startX = ToTwips(contour.start.x);
    const Twips startY = ToTwips(contour.start.y);
    shape.MoveTo(startX, startY);
    Twips penX = startX;
    Twips penY = startY;
    for (const ArtContour::Segment& segment : contour.segments) {
        // Every point is rounded from its own position in the art, so rounding errors do not add
        // up along the contour.
        penX = ToTwips(segment.to.x);
        penY = ToTwips(segment.to.y);
        if (segment.control) {
            shape.CurveTo(ToTwips(segment.control->x), ToTwips(segment.control->y), penX, penY);
        } else {
            shape.LineTo(penX, penY);
        }
    }
    // Compared in twips after rounding, so an end that differs from the start by less than the
    // grid shows counts as closed and gets no zero-length edge. Otherwise the implicit closing
    // edge is written out, which the stroke needs as well.
    if (penX != startX || penY != startY) {
        shape.LineTo(startX, startY);
    }
}

}  // namespace

SwfMatrix SwfGradientMatrix(const ArtTransform& placement) {
    // A placement of 100 pixels becomes 100 * 20 / 16384 = 0.1221, which takes the square's edge
    // at 16384 to 2000 twips, or 100 pixels again.
    const double scale = Twips::kPerPixel / kSwfGradientHalfSize;
    SwfMatrix matrix;
    matrix.scaleX = Fixed16::FromDouble(placement.a * scale);
    matrix.rotateSkew0 = Fixed16::FromDouble(placement.b * scale);
    matrix.rotateSkew1 = Fixed16::FromDouble(placement.c * scale);
    matrix.scaleY = Fixed16::FromDouble(placement.d * scale);
    // The offset is a position in the shape, not a factor on the square, so it is converted to
    // twips without the scale.
    matrix.translateX = ToTwips(placement.tx);
    matrix.translateY = ToTwips(placement.ty);
    return matrix;
}

// A contour is a hole when it lies inside an odd number of the path's other contours
// (tested at its start point).
std::vector<ArtContour> ContoursFilledOnTheRight(const ArtPath& path) {
    const std::vector<ArtContour>& contours = path.Contours();
    std::vector<std::vector<ArtPoint>> polygons;
    for (const ArtContour& contour : contours) {
        // Control points count as corners, so the nesting test sees curves as polygons, just as
        // DoubleSignedArea does.
        polygons.push_back(CornersOf(contour));
    }
    std::vector<ArtContour> oriented;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        int enclosing = 0;
        for (std::size_t j = 0; j < contours.size(); ++j) {
            enclosing += j != i && IsInside(contours[i].start, polygons[j]) ? 1 : 0;
        }
        // For a ring, the outer contour is enclosed by none and runs clockwise, the inner one by
        // one and runs counter-clockwise. With y down, the right side of a clockwise contour is
        // its inside, so the area between the two is on the right of both.
        const bool wantClockwise = enclosing % 2 == 0;
        const bool isClockwise = contours[i].DoubleSignedArea() > 0;
        oriented.push_back(wantClockwise == isClockwise ? contours[i] : contours[i].Reversed());
    }
    return oriented;
}

SwfShape SwfShapeOfArt(const VectorArt& art) {
    SwfShape shape;
    bool first = true;
    for (const VectorArt::Layer& layer : art.Layers()) {
        if (!first) {
            // Each layer after the first opens a new style group, so its edges are filled on their
            // own and paint over the layers before it.
            shape.BeginNewStyles();
        }
        first = false;
        // Style number 0 means none in SWF, so a layer without a fill or stroke needs no style
        // entry for it.
        const uint16_t fill = layer.fill ? shape.AddFillStyle(FillStyleOf(*layer.fill)) : 0;
        uint16_t line = 0;
        if (layer.stroke) {
            // At least one twip, so that a very thin stroke does not round to 0: 0.01 pixels would
            // be 0.2 twips.
            const double width = std::max(1.0, layer.stroke->width * Twips::kPerPixel);
            line = shape.AddLineStyle({static_cast<uint16_t>(std::lround(width)),
                                       ToSwfColor(layer.stroke->color)});
        }
        // Left side empty, right side filled: this is what makes the orientation of the contours
        // below matter.
        shape.SetStyles(0, fill, line);
        for (const ArtContour& contour : ContoursFilledOnTheRight(layer.path)) {
            AddContour(shape, contour);
        }
    }
    return shape;
}

}  // namespace tarveny
