#pragma once

#include <cstddef>
#include <vector>

#include "flash/movie/shape_character.h"

namespace tarveny {

// One edge of a shape record stream, with the styles it was drawn with: 1-based indices
// into the group's arrays, 0 for none. fill1 lies to the left of the edge as drawn (in
// twips, y down), fill0 to the right.
struct ShapeEdge {
    ShapePoint from;
    ShapeSegment segment;  // to segment.anchor
    std::size_t fill0 = 0;
    std::size_t fill1 = 0;
    std::size_t line = 0;
};

// Turns the edges of one style group into fill contours and line paths. For each fill
// style, its fill1 edges are taken as drawn and its fill0 edges reversed, so that every
// edge has the style on the same side; the edges are then chained end to start into
// closed contours, which the winding rule fills with their holes left out. Line edges
// join into paths while they follow one another with one style.
class ContourBuilder {
public:
    void Add(const ShapeEdge& edge);
    // The fills in style order and the lines in drawing order, into the group, whose
    // style arrays give the number of fill styles.
    void BuildInto(ShapeGroup& group) const;

private:
    std::vector<ShapeContour> FillContours(std::size_t fillStyle) const;

    std::vector<ShapeEdge> edges_;
};

}  // namespace tarveny
