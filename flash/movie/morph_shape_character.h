#pragma once

#include <cstdint>
#include <vector>

#include "core/swf/swf_records.h"
#include "flash/movie/contour_builder.h"
#include "flash/movie/shape_character.h"

namespace tarveny {

// A style of a morph shape as it stands at the start (ratio 0) and at the end (65535).
// Both ends have the start's fill type, and gradients as many stops at both ends.
struct MorphFillStyle {
    ShapeFillStyle start;
    ShapeFillStyle end;
};

struct MorphLineStyle {
    ShapeLineStyle start;
    ShapeLineStyle end;
};

// One edge at the start and the same edge at the end; the start edge's styles hold for
// every ratio. Either may be straight or curved.
struct MorphEdge {
    ShapeEdge start;
    ShapePoint endFrom;
    ShapeSegment endSegment;
};

// DefineMorphShape and DefineMorphShape2: a shape drawn between its start and end forms
// by the ratio of the place tag. Data only, like every character; ShapeAt makes the shape
// of one ratio.
struct MorphShapeCharacter {
    SwfRect startBounds;
    SwfRect endBounds;
    std::vector<MorphFillStyle> fillStyles;
    std::vector<MorphLineStyle> lineStyles;
    std::vector<MorphEdge> edges;

    // The shape at a ratio (0: the start form, 65535: the end form): edges, styles,
    // gradients and bitmap matrices interpolated, then assembled into contours as a
    // shape tag's are. Costs time in proportion to the edges.
    ShapeCharacter ShapeAt(uint16_t ratio) const;
    SwfRect BoundsAt(uint16_t ratio) const;
};

}  // namespace tarveny
