#include "flash/movie/contour_builder.h"

#include <map>

namespace tarveny {
namespace {

// An edge of one fill, directed so that the fill lies on its left.
struct DirectedEdge {
    ShapePoint from;
    ShapeSegment segment;
};

DirectedEdge Reversed(const ShapeEdge& edge) {
    return DirectedEdge{edge.segment.anchor,
                        ShapeSegment{edge.segment.curved, edge.segment.control, edge.from}};
}

// Chains directed edges into contours: from each unused edge, the walk takes an unused
// edge that starts where the last one ended (the earliest drawn first) until it is back
// at its start or no edge continues it.
std::vector<ShapeContour> ChainEdges(const std::vector<DirectedEdge>& edges) {
    std::multimap<ShapePoint, std::size_t> startingAt;
    for (std::size_t index = 0; index < edges.size(); ++index) {
        startingAt.emplace(edges[index].from, index);
    }
    std::vector<bool> used(edges.size(), false);
    const auto takeEdgeFrom = [&](const ShapePoint& point) -> const DirectedEdge* {
        auto [first, last] = startingAt.equal_range(point);
        for (auto it = first; it != last; ++it) {
            if (!used[it->second]) {
                used[it->second] = true;
                const DirectedEdge* edge = &edges[it->second];
                startingAt.erase(it);
                return edge;
            }
        }
        return nullptr;
    };
    std::vector<ShapeContour> contours;
    for (std::size_t index = 0; index < edges.size(); ++index) {
        if (used[index]) {
            continue;
        }
        ShapeContour contour{edges[index].from, {}};
        const DirectedEdge* edge = takeEdgeFrom(edges[index].from);
        while (edge != nullptr) {
            contour.segments.push_back(edge->segment);
            if (edge->segment.anchor == contour.start) {
                break;
            }
            edge = takeEdgeFrom(edge->segment.anchor);
        }
        contours.push_back(std::move(contour));
    }
    return contours;
}

}  // namespace

void ContourBuilder::Add(const ShapeEdge& edge) {
    edges_.push_back(edge);
}

std::vector<ShapeContour> ContourBuilder::FillContours(std::size_t fillStyle) const {
    std::vector<DirectedEdge> directed;
    for (const ShapeEdge& edge : edges_) {
        // An edge with the style on both sides bounds nothing.
        if (edge.fill0 == edge.fill1) {
            continue;
        }
        if (edge.fill1 == fillStyle) {
            directed.push_back(DirectedEdge{edge.from, edge.segment});
        } else if (edge.fill0 == fillStyle) {
            directed.push_back(Reversed(edge));
        }
    }
    return ChainEdges(directed);
}

void ContourBuilder::BuildInto(ShapeGroup& group) const {
    for (std::size_t style = 1; style <= group.fillStyles.size(); ++style) {
        std::vector<ShapeContour> contours = FillContours(style);
        if (!contours.empty()) {
            group.fills.push_back(ShapeFill{style - 1, std::move(contours)});
        }
    }
    const ShapeEdge* previous = nullptr;
    for (const ShapeEdge& edge : edges_) {
        if (edge.line == 0 || edge.line > group.lineStyles.size()) {
            previous = nullptr;
            continue;
        }
        const bool continues = previous != nullptr && previous->line == edge.line &&
                               previous->segment.anchor == edge.from;
        if (!continues) {
            group.lines.push_back(ShapeLine{edge.line - 1, ShapeContour{edge.from, {}}});
        }
        group.lines.back().path.segments.push_back(edge.segment);
        previous = &edge;
    }
}

}  // namespace tarveny
