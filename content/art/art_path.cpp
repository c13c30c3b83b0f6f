/*
 * Builds outlines from straight and quadratic segments. The shape makers compute points and feed
 * them to the same pen calls that callers use, and several go through Polygon. Pen calls extend
 * the last contour, so MoveTo has to come first. Contours are closed implicitly: no closing
 * segment is stored, and code that walks one has to add the edge back to the start itself.
 */
#include "content/art/art_path.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tarveny {
namespace {

ArtPoint Midpoint(ArtPoint a, ArtPoint b) { return (a + b) * 0.5; }

// Angles start at the top and grow clockwise on screen, because y points down: 0 gives the point
// above the centre, a quarter turn the one to its right.
ArtPoint OnCircle(ArtPoint center, double radiusX, double radiusY, double radians) {
    return {center.x + radiusX * std::sin(radians), center.y - radiusY * std::cos(radians)};
}

}  // namespace

double ArtContour::DoubleSignedArea() const {
    double area = 0;
    ArtPoint from = start;
    const auto addEdge = [&](ArtPoint to) {
        // Shoelace formula: the cross products of successive corners add up to twice the area. The
        // unit square (0, 0), (1, 0), (1, 1), (0, 1) gives 0 + 1 + 1 + 0 = 2, positive as it runs
        // clockwise.
        area += from.x * to.y - to.x * from.y;
        from = to;
    };
    for (const Segment& segment : segments) {
        if (segment.control) {
            addEdge(*segment.control);
        }
        addEdge(segment.to);
    }
    // The implicit closing edge counts as well; when the last segment already ends at the start it
    // adds nothing.
    addEdge(start);
    return area;
}

ArtContour ArtContour::Reversed() const {
    ArtContour reversed;
    // The old end becomes the new start. A contour A, B, C turns into C, B, A, and its implicit
    // closing edge runs from A to C instead of C to A.
    reversed.start = segments.empty() ? start : segments.back().to;
    // Walking back, each segment ends where the previous one started.
    for (std::size_t i = segments.size(); i-- > 0;) {
        const ArtPoint to = i == 0 ? start : segments[i - 1].to;
        // A quadratic curve has the same control point in both directions, so only the end points
        // shift by one.
        reversed.segments.push_back({segments[i].control, to});
    }
    return reversed;
}

ArtPath& ArtPath::MoveTo(ArtPoint point) {
    contours_.push_back(ArtContour{point, {}});
    return *this;
}

ArtPath& ArtPath::LineTo(ArtPoint point) {
    // There is no contour to extend yet, and back() on an empty vector would be undefined.
    if (contours_.empty()) {
        throw std::logic_error("ArtPath: LineTo before MoveTo");
    }
    contours_.back().segments.push_back({std::nullopt, point});
    return *this;
}

ArtPath& ArtPath::QuadTo(ArtPoint control, ArtPoint to) {
    if (contours_.empty()) {
        throw std::logic_error("ArtPath: QuadTo before MoveTo");
    }
    contours_.back().segments.push_back({control, to});
    return *this;
}

ArtPath& ArtPath::Append(const ArtPath& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

ArtPath ArtPath::Rectangle(double x, double y, double width, double height) {
    return Polygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

ArtPath ArtPath::RoundedRectangle(double x, double y, double width, double height,
                                  double radius) {
    // At most half the shorter side, so that opposite corners never overlap: 10 × 4 with radius 5
    // uses 2, and the short sides shrink to nothing.
    const double r = std::min(radius, std::min(width, height) / 2);
    const double right = x + width;
    const double bottom = y + height;
    ArtPath path;
    path.MoveTo({x + r, y})
        .LineTo({right - r, y})
        .QuadTo({right, y}, {right, y + r})
        .LineTo({right, bottom - r})
        .QuadTo({right, bottom}, {right - r, bottom})
        .LineTo({x + r, bottom})
        .QuadTo({x, bottom}, {x, bottom - r})
        .LineTo({x, y + r})
        .QuadTo({x, y}, {x + r, y});
    return path;
}

ArtPath ArtPath::Ellipse(ArtPoint center, double radiusX, double radiusY) {
    // Eight quadratic arcs: each control point lies on the tangents of its arc's ends, at
    // 1 / cos(22.5°) of the radius, which keeps the outline within 0.1 % of the ellipse.
    constexpr int kArcs = 8;
    constexpr double kStep = 2 * std::numbers::pi / kArcs;
    // On a circle of radius 100 the first control point lies at 108.24 and 22.5°, which is (41.42,
    // -100): level with the top, so neighbouring arcs meet without a kink.
    const double controlScale = 1 / std::cos(kStep / 2);
    ArtPath path;
    path.MoveTo(OnCircle(center, radiusX, radiusY, 0));
    for (int arc = 0; arc < kArcs; ++arc) {
        const double middle = (arc + 0.5) * kStep;
        path.QuadTo(OnCircle(center, radiusX * controlScale, radiusY * controlScale, middle),
                    OnCircle(center, radiusX, radiusY, (arc + 1) * kStep));
    }
    return path;
}

ArtPath ArtPath::Polygon(const std::vector<ArtPoint>& corners) {
    ArtPath path;
    if (corners.empty()) {
        return path;
    }
    path.MoveTo(corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i) {
        path.LineTo(corners[i]);
    }
    return path;
}

ArtPath ArtPath::Star(ArtPoint center, double outerRadius, double innerRadius, int points,
                      double degrees) {
    std::vector<ArtPoint> corners;
    const double start = degrees * std::numbers::pi / 180.0;
    // Tips and notches alternate, tips at even i. Five points make ten corners, 36° apart.
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(OnCircle(center, radius, radius, start + i * std::numbers::pi / points));
    }
    return Polygon(corners);
}

ArtPath ArtPath::Heart(ArtPoint center, double width, double height) {
    const double w = width / 2;
    const double top = center.y - height / 2;
    const double bottom = center.y + height / 2;
    // The notch between the lobes lies 22 % of the height below the top.
    const double dip = top + height * 0.22;
    ArtPath path;
    // Runs from the bottom tip up the left side, through the notch and down the right side. The
    // right half mirrors the left, so a changed factor has to change in both halves to keep the
    // heart symmetrical.
    path.MoveTo({center.x, bottom})
        .QuadTo({center.x - w * 0.55, bottom - height * 0.32}, {center.x - w, top + height * 0.36})
        .QuadTo({center.x - w * 1.08, top - height * 0.02}, {center.x - w * 0.5, top})
        .QuadTo({center.x - w * 0.08, top + height * 0.01}, {center.x, dip})
        .QuadTo({center.x + w * 0.08, top + height * 0.01}, {center.x + w * 0.5, top})
        .QuadTo({center.x + w * 1.08, top - height * 0.02}, {center.x + w, top + height * 0.36})
        .QuadTo({center.x + w * 0.55, bottom - height * 0.32}, {center.x, bottom});
    return path;
}

ArtPath ArtPath::SmoothClosed(const std::vector<ArtPoint>& points) {
    ArtPath path;
    // Fewer than three points enclose no area; the result is then an empty path, not an error.
    if (points.size() < 3) {
        return path;
    }
    const std::size_t n = points.size();
    // The given points serve as control points, so the outline passes through the midpoints and
    // not through the points. For the square (0, 0), (10, 0), (10, 10), (0, 10) it starts at (0,
    // 5) and bends around (0, 0) to (5, 0).
    path.MoveTo(Midpoint(points[n - 1], points[0]));
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo takes the last curve back to the midpoint where the outline started. Curves
        // meet on a side's line, along which both are tangent, so the joins are smooth.
        path.QuadTo(points[i], Midpoint(points[i], points[(i + 1) % n]));
    }
    return path;
}

ArtPath ArtPath::Band(const std::vector<ArtPoint>& points, double width) {
    ArtPath path;
    if (points.size() < 2) {
        return path;
    }
    const auto unit = [](ArtPoint vector) {
        const double length = std::hypot(vector.x, vector.y);
        // Coinciding points have no direction; a zero vector avoids the division by zero, and the
        // band narrows to the point itself there.
        return length > 0 ? vector * (1 / length) : ArtPoint{0, 0};
    };
    const double half = width / 2;
    // Each point moves out along the normal of its neighbours' direction, to both sides.
    std::vector<ArtPoint> left;
    std::vector<ArtPoint> right;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The end points have one neighbour only and stand in for the other, so their normal
        // follows the first or last piece.
        const ArtPoint previous = points[i == 0 ? 0 : i - 1];
        const ArtPoint next = points[i + 1 == points.size() ? i : i + 1];
        const ArtPoint direction = unit(next - previous);
        const ArtPoint normal{-direction.y, direction.x};
        left.push_back(points[i] + normal * half);
        right.push_back(points[i] - normal * half);
    }
    const ArtPoint endDirection = unit(points.back() - points[points.size() - 2]);
    const ArtPoint startDirection = unit(points[1] - points.front());
    path.MoveTo(left.front());
    for (std::size_t i = 1; i < left.size(); ++i) {
        path.LineTo(left[i]);
    }
    // The cap's control point lies a full width beyond the end, and the curve reaches half of
    // that. For (0, 0) to (10, 0) with width 4 it runs from (10, 2) around (14, 0) to (10, -2) and
    // peaks at x = 12.
    path.QuadTo(points.back() + endDirection * width, right.back());
    // The cap has already reached right.back(), so the way back begins at the point before it and
    // ends at right.front(), where the second cap starts.
    for (std::size_t i = right.size() - 1; i-- > 0;) {
        path.LineTo(right[i]);
    }
    path.QuadTo(points.front() - startDirection * width, left.front());
    return path;
}

ArtPath ArtPath::Transformed(const ArtTransform& transform) const {
    ArtPath result;
    for (const ArtContour& contour : contours_) {
        ArtContour mapped{transform.Map(contour.start), {}};
        for (const ArtContour::Segment& segment : contour.segments) {
            // Mapping the control points is enough: an affine transform of a quadratic curve is
            // the curve of its transformed points.
            mapped.segments.push_back(
                {segment.control ? std::optional(transform.Map(*segment.control)) : std::nullopt,
                 transform.Map(segment.to)});
        }
        result.contours_.push_back(std::move(mapped));
    }
    return result;
}

}  // namespace tarveny
