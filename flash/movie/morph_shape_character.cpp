/*
 * Computes the form of a morph shape at one ratio by blending its start and end values linearly.
 * ShapeAt turns the 16-bit ratio into a fraction t, blends the styles into one group, then feeds
 * the blended edges to a ContourBuilder, which assembles the contours. The point, colour and
 * matrix helpers all come down to MorphInteger, so they round alike. The stored morph is not
 * changed, and each call builds a new shape.
 */
#include "flash/movie/morph_shape_character.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tarveny {
namespace {

// The largest 16-bit ratio, so t runs from exactly 0 to exactly 1.
constexpr double kLastMorphRatio = 65535;

// Every value is interpolated in doubles and rounded once, so that two edges that meet at
// both ends still meet, and the contours close, at every ratio.
int32_t MorphInteger(int32_t start, int32_t end, double t) {
    // Widening to double before subtracting keeps far-apart ends from overflowing 32 bits. From 10
    // to 21 at t = 0.5 the value is 15.5, rounded to 16.
    const double value = start + (static_cast<double>(end) - start) * t;
    return static_cast<int32_t>(std::lround(std::clamp<double>(value, INT32_MIN, INT32_MAX)));
}

uint8_t MorphByte(uint8_t start, uint8_t end, double t) {
    return static_cast<uint8_t>(std::clamp(MorphInteger(start, end, t), 0, 255));
}

ShapePoint MorphPoint(ShapePoint start, ShapePoint end, double t) {
    return ShapePoint{MorphInteger(start.x, end.x, t), MorphInteger(start.y, end.y, t)};
}

SwfRgba MorphColor(SwfRgba start, SwfRgba end, double t) {
    return SwfRgba{MorphByte(start.red, end.red, t), MorphByte(start.green, end.green, t),
                   MorphByte(start.blue, end.blue, t), MorphByte(start.alpha, end.alpha, t)};
}

Fixed16 MorphFixed(Fixed16 start, Fixed16 end, double t) {
    return Fixed16{MorphInteger(start.raw, end.raw, t)};
}

// Each element is blended on its own, not as an angle: a scaleX going from 1 to -1 passes through
// 0 halfway.
SwfMatrix MorphMatrix(const SwfMatrix& start, const SwfMatrix& end, double t) {
    SwfMatrix matrix;
    matrix.scaleX = MorphFixed(start.scaleX, end.scaleX, t);
    matrix.scaleY = MorphFixed(start.scaleY, end.scaleY, t);
    matrix.rotateSkew0 = MorphFixed(start.rotateSkew0, end.rotateSkew0, t);
    matrix.rotateSkew1 = MorphFixed(start.rotateSkew1, end.rotateSkew1, t);
    matrix.translateX.value = MorphInteger(start.translateX.value, end.translateX.value, t);
    matrix.translateY.value = MorphInteger(start.translateY.value, end.translateY.value, t);
    return matrix;
}

ShapeFillStyle MorphFill(const MorphFillStyle& style, double t) {
    // The copy brings what is not blended, such as the type and the bitmap id, and gives the stops
    // array its size for the loop below.
    ShapeFillStyle fill = style.start;
    fill.color = MorphColor(style.start.color, style.end.color, t);
    fill.matrix = MorphMatrix(style.start.matrix, style.end.matrix, t);
    fill.focalPoint = style.start.focalPoint + (style.end.focalPoint - style.start.focalPoint) * t;
    const std::size_t stops = std::min(style.start.stops.size(), style.end.stops.size());
    for (std::size_t index = 0; index < stops; ++index) {
        const GradientStop& from = style.start.stops[index];
        const GradientStop& to = style.end.stops[index];
        fill.stops[index] = GradientStop{MorphByte(from.ratio, to.ratio, t), MorphColor(from.color, to.color, t)};
    }
    return fill;
}

// A straight edge takes part in a curve's morph as the curve through its midpoint.
ShapePoint MorphControlOf(ShapePoint from, const ShapeSegment& segment) {
    if (segment.curved) {
        return segment.control;
    }
    // The sum is taken in 64 bits because two large coordinates can overflow 32. Coordinates 0 and
    // 101 give 50, as the division drops the half.
    return ShapePoint{static_cast<int32_t>((int64_t{from.x} + segment.anchor.x) / 2),
                      static_cast<int32_t>((int64_t{from.y} + segment.anchor.y) / 2)};
}

ShapeEdge MorphEdgeAt(const MorphEdge& edge, double t) {
    // Starting from the whole start edge keeps its style indices.
    ShapeEdge shaped = edge.start;
    const ShapeSegment& start = edge.start.segment;
    const ShapeSegment& end = edge.endSegment;
    shaped.from = MorphPoint(edge.start.from, edge.endFrom, t);
    shaped.segment.anchor = MorphPoint(start.anchor, end.anchor, t);
    // One curved end makes the result curved. A straight start from (0,0) to (100,0) has its
    // control at (50,0); with an end control of (50,40), halfway gives (50,20).
    shaped.segment.curved = start.curved || end.curved;
    shaped.segment.control = shaped.segment.curved
                                 ? MorphPoint(MorphControlOf(edge.start.from, start), MorphControlOf(edge.endFrom, end), t)
                                 : ShapePoint{};
    return shaped;
}

}  // namespace

ShapeCharacter MorphShapeCharacter::ShapeAt(uint16_t ratio) const {
    const double t = ratio / kLastMorphRatio;
    ShapeCharacter shape;
    shape.bounds = BoundsAt(ratio);
    ShapeGroup group;
    group.fillStyles.reserve(fillStyles.size());
    for (const MorphFillStyle& style : fillStyles) {
        group.fillStyles.push_back(MorphFill(style, t));
    }
    group.lineStyles.reserve(lineStyles.size());
    for (const MorphLineStyle& style : lineStyles) {
        // The blended width lies between two 16-bit widths, so the cast loses nothing.
        group.lineStyles.push_back(ShapeLineStyle{
            static_cast<uint16_t>(MorphInteger(style.start.widthTwips, style.end.widthTwips, t)),
            MorphColor(style.start.color, style.end.color, t)});
    }
    ContourBuilder builder;
    for (const MorphEdge& edge : edges) {
        builder.Add(MorphEdgeAt(edge, t));
    }
    // The styles must be in the group by now, because the builder takes the number of fill styles
    // from it.
    builder.BuildInto(group);
    shape.groups.push_back(std::move(group));
    return shape;
}

SwfRect MorphShapeCharacter::BoundsAt(uint16_t ratio) const {
    const double t = ratio / kLastMorphRatio;
    return SwfRect{Twips{MorphInteger(startBounds.xMin.value, endBounds.xMin.value, t)},
                   Twips{MorphInteger(startBounds.xMax.value, endBounds.xMax.value, t)},
                   Twips{MorphInteger(startBounds.yMin.value, endBounds.yMin.value, t)},
                   Twips{MorphInteger(startBounds.yMax.value, endBounds.yMax.value, t)}};
}

}  // namespace tarveny
