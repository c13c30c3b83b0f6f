#include "flash/movie/contour_builder.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "flash/movie/movie_budget.h"

namespace tarveny {
namespace {

// An edge of one fill, directed so that the fill lies on its left.
struct DirectedEdge {
    ShapePoint from;
    ShapeSegment segment;
};

// The most that building can hold for one edge: as two directed edges with their chaining
// indices, as two contour segments each in a contour of its own, and as a line path.
constexpr int64_t kMostBuiltBytesPerEdge =
    2 * static_cast<int64_t>(sizeof(DirectedEdge) + 2 * sizeof(std::size_t) + sizeof(ShapeSegment) +
                             sizeof(ShapeContour)) +
    static_cast<int64_t>(sizeof(ShapeLine) + sizeof(ShapeSegment));

DirectedEdge Reversed(const ShapeEdge& edge) {
    return DirectedEdge{edge.segment.anchor,
                        ShapeSegment{edge.segment.curved, edge.segment.control, edge.from}};
}

// Chains directed edges into contours: from each unused edge, the walk takes an unused
// edge that starts where the last one ended (the earliest drawn first) until it is back
// at its start or no edge continues it. The edges are sorted by their start once; each
// start keeps a cursor past its used edges, so the walk costs a search per edge.
std::vector<ShapeContour> ChainEdges(std::span<const DirectedEdge> edges) {
    std::vector<std::size_t> byStart(edges.size());
    std::iota(byStart.begin(), byStart.end(), std::size_t{0});
    std::stable_sort(byStart.begin(), byStart.end(), [&](std::size_t left, std::size_t right) {
        return edges[left].from < edges[right].from;
    });
    std::vector<std::size_t> cursor(byStart.size());
    std::iota(cursor.begin(), cursor.end(), std::size_t{0});
    std::vector<bool> used(edges.size(), false);
    const auto takeEdgeFrom = [&](const ShapePoint& point) -> const DirectedEdge* {
        const auto first = std::lower_bound(byStart.begin(), byStart.end(), point,
                                            [&](std::size_t index, const ShapePoint& wanted) {
                                                return edges[index].from < wanted;
                                            });
        const auto group = static_cast<std::size_t>(first - byStart.begin());
        std::size_t position = group < cursor.size() ? cursor[group] : group;
        while (position < byStart.size() && edges[byStart[position]].from == point &&
               used[byStart[position]]) {
            ++position;
        }
        if (position >= byStart.size() || edges[byStart[position]].from != point) {
            if (group < cursor.size()) {
                cursor[group] = position;
            }
            return nullptr;
        }
        used[byStart[position]] = true;
        cursor[group] = position + 1;
        return &edges[byStart[position]];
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

int64_t BuiltBytes(const ShapeGroup& group) {
    int64_t bytes = 0;
    for (const ShapeFill& fill : group.fills) {
        bytes += static_cast<int64_t>(sizeof(ShapeFill));
        for (const ShapeContour& contour : fill.contours) {
            bytes += static_cast<int64_t>(sizeof(ShapeContour) + contour.segments.size() * sizeof(ShapeSegment));
        }
    }
    for (const ShapeLine& line : group.lines) {
        bytes += static_cast<int64_t>(sizeof(ShapeLine) + line.path.segments.size() * sizeof(ShapeSegment));
    }
    return bytes;
}

}  // namespace

ContourBuilder::~ContourBuilder() {
    Clear();
}

void ContourBuilder::Clear() {
    if (budget_ != nullptr) {
        budget_->Release(static_cast<int64_t>(edges_.size() * sizeof(ShapeEdge)));
    }
    edges_.clear();
}

void ContourBuilder::Add(const ShapeEdge& edge) {
    if (budget_ != nullptr) {
        budget_->Charge(sizeof(ShapeEdge));
    }
    edges_.push_back(edge);
}

void ContourBuilder::BuildInto(ShapeGroup& group) const {
    const std::size_t styles = group.fillStyles.size();
    const int64_t builtBefore = BuiltBytes(group);
    const int64_t mostBuilt = static_cast<int64_t>(edges_.size()) * kMostBuiltBytesPerEdge +
                              static_cast<int64_t>((styles + 1) * sizeof(std::size_t));
    if (budget_ != nullptr) {
        budget_->Charge(mostBuilt);
    }
    // Each edge goes to the styles on its sides, in drawing order: counted, then placed.
    // An edge with one style on both sides bounds nothing.
    const auto bounds = [styles](const ShapeEdge& edge, std::size_t style) {
        return edge.fill0 != edge.fill1 && style >= 1 && style <= styles;
    };
    std::vector<std::size_t> firstOfStyle(styles + 2, 0);
    for (const ShapeEdge& edge : edges_) {
        if (bounds(edge, edge.fill1)) {
            ++firstOfStyle[edge.fill1 + 1];
        }
        if (bounds(edge, edge.fill0)) {
            ++firstOfStyle[edge.fill0 + 1];
        }
    }
    std::partial_sum(firstOfStyle.begin(), firstOfStyle.end(), firstOfStyle.begin());
    std::vector<DirectedEdge> directed(firstOfStyle.back());
    std::vector<std::size_t> next(firstOfStyle.begin(), firstOfStyle.end() - 1);
    for (const ShapeEdge& edge : edges_) {
        if (bounds(edge, edge.fill1)) {
            directed[next[edge.fill1]++] = DirectedEdge{edge.from, edge.segment};
        }
        if (bounds(edge, edge.fill0)) {
            directed[next[edge.fill0]++] = Reversed(edge);
        }
    }
    for (std::size_t style = 1; style <= styles; ++style) {
        const std::span<const DirectedEdge> ofStyle(directed.data() + firstOfStyle[style],
                                                    firstOfStyle[style + 1] - firstOfStyle[style]);
        if (!ofStyle.empty()) {
            group.fills.push_back(ShapeFill{style - 1, ChainEdges(ofStyle)});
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
    if (budget_ != nullptr) {
        budget_->Release(mostBuilt - (BuiltBytes(group) - builtBefore));
    }
}

}  // namespace tarveny
