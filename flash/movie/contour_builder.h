#pragma once

#include <cstddef>
#include <vector>

#include "flash/movie/shape_character.h"

namespace tarveny {

class ParseBudget;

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
// join into paths while they follow one another with one style. The edges are sorted out
// by style in one pass, so the work grows with the edges and the styles, not with their
// product.
class ContourBuilder {
public:
    // With a budget, the edges and what is built of them are counted against it.
    explicit ContourBuilder(ParseBudget* budget = nullptr) : budget_(budget) {}
    ContourBuilder(const ContourBuilder&) = delete;
    ContourBuilder& operator=(const ContourBuilder&) = delete;
    ~ContourBuilder();

    void Add(const ShapeEdge& edge);
    // The fills in style order and the lines in drawing order, into the group, whose
    // style arrays give the number of fill styles.
    void BuildInto(ShapeGroup& group) const;
    // Forgets the edges, for the next group.
    void Clear();

private:
    std::vector<ShapeEdge> edges_;
    ParseBudget* budget_;
};

}  // namespace tarveny
