#pragma once

#include <optional>
#include <vector>

#include "content/art/art_transform.h"

namespace tarveny {

// One closed outline: straight and quadratic segments from a start point back to it.
// Outlines are filled by the even-odd rule within their path, so an outline inside
// another one cuts a hole.
struct ArtContour {
    struct Segment {
        std::optional<ArtPoint> control;  // a quadratic curve's control point
        ArtPoint to;
    };

    ArtPoint start;
    std::vector<Segment> segments;

    // Twice the signed area, counting control points as corners: positive when the outline
    // runs clockwise on screen (y down).
    double DoubleSignedArea() const;
    ArtContour Reversed() const;
};

// The outline of one piece of art: contours in pixels, built with a pen (MoveTo, LineTo,
// QuadTo; each MoveTo starts a new contour, closed implicitly) or from the shape makers.
class ArtPath {
public:
    ArtPath& MoveTo(ArtPoint point);
    ArtPath& LineTo(ArtPoint point);
    ArtPath& QuadTo(ArtPoint control, ArtPoint to);
    // Adds all contours of another path.
    ArtPath& Append(const ArtPath& other);

    static ArtPath Rectangle(double x, double y, double width, double height);
    static ArtPath RoundedRectangle(double x, double y, double width, double height,
                                    double radius);
    static ArtPath Ellipse(ArtPoint center, double radiusX, double radiusY);
    static ArtPath Circle(ArtPoint center, double radius) { return Ellipse(center, radius, radius); }
    static ArtPath Polygon(const std::vector<ArtPoint>& corners);
    // A star of `points` tips; the first tip points up, turned by `degrees` clockwise.
    static ArtPath Star(ArtPoint center, double outerRadius, double innerRadius, int points,
                        double degrees = 0);
    // A heart whose bounding box is width × height, centred on the point.
    static ArtPath Heart(ArtPoint center, double width, double height);
    // An outline through the points whose corners are rounded with quadratic curves through
    // the midpoints of the sides: a smooth closed blob.
    static ArtPath SmoothClosed(const std::vector<ArtPoint>& points);
    // A band of the given width around an open polyline, with round-ish ends.
    static ArtPath Band(const std::vector<ArtPoint>& points, double width);

    ArtPath Transformed(const ArtTransform& transform) const;
    const std::vector<ArtContour>& Contours() const { return contours_; }
    bool IsEmpty() const { return contours_.empty(); }

private:
    std::vector<ArtContour> contours_;
};

}  // namespace tarveny
