#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/swf/swf_fill_type.h"
#include "core/swf/swf_records.h"

namespace tarveny {

// A point of a shape, in twips of the shape's own space.
struct ShapePoint {
    int32_t x = 0;
    int32_t y = 0;
    friend auto operator<=>(const ShapePoint&, const ShapePoint&) = default;
};

// One piece of a contour, from the end of the piece before it: a straight line to
// `anchor`, or a quadratic curve through `control` to `anchor`.
struct ShapeSegment {
    bool curved = false;
    ShapePoint control;
    ShapePoint anchor;
    friend bool operator==(const ShapeSegment&, const ShapeSegment&) = default;
};

// A path from `start` through its segments. Fill contours are closed (they end where they
// start, or are closed by the renderer when damaged data leaves them open); line paths
// may be open.
struct ShapeContour {
    ShapePoint start;
    std::vector<ShapeSegment> segments;
    friend bool operator==(const ShapeContour&, const ShapeContour&) = default;
};

struct GradientStop {
    uint8_t ratio = 0;  // 0 at the start, 255 at the end
    SwfRgba color;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

struct ShapeFillStyle {
    SwfFillType type = SwfFillType::Solid;
    SwfRgba color;                    // solid
    SwfMatrix matrix;                 // gradient or bitmap: its space to the shape's
    std::vector<GradientStop> stops;  // gradient, 1 to 15
    double focalPoint = 0;            // focal gradient, -1 to 1 along the x axis
    uint16_t bitmapId = 0;            // bitmap
};

struct ShapeLineStyle {
    uint16_t widthTwips = 0;
    SwfRgba color;
};

// The contours of one fill style, oriented so that the winding rule fills what the
// style covers: holes wind the other way.
struct ShapeFill {
    std::size_t styleIndex = 0;  // into ShapeGroup::fillStyles
    std::vector<ShapeContour> contours;
};

// One connected run of edges drawn with a line style.
struct ShapeLine {
    std::size_t styleIndex = 0;  // into ShapeGroup::lineStyles
    ShapeContour path;
};

// The part of a shape drawn with one set of style arrays: its fills in style order, then
// its lines in drawing order.
struct ShapeGroup {
    std::vector<ShapeFillStyle> fillStyles;
    std::vector<ShapeLineStyle> lineStyles;
    std::vector<ShapeFill> fills;
    std::vector<ShapeLine> lines;
};

// DefineShape, DefineShape2, DefineShape3 (DefineShape4 read as 3), and font glyphs. The
// edges are assembled into contours once, when the shape is read.
struct ShapeCharacter {
    SwfRect bounds;
    std::vector<ShapeGroup> groups;
};

}  // namespace tarveny
