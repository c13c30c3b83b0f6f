/*
 * Turns a shape's contours into Qt paths on the first request and hands back the kept ones
 * afterwards. PathsOf looks the shape up by address, and on a miss MakePaths walks its groups
 * while AddContour traces each contour. Groups, fills and lines keep the shape's order, so an
 * index into the paths also finds the matching entry in the shape.
 */
#include "flash/render/shape_path_cache.h"

namespace tarveny {
namespace {

QPointF PointOf(const ShapePoint& point) {
    return QPointF(point.x, point.y);
}

void AddContour(QPainterPath& path, const ShapeContour& contour, bool close) {
    path.moveTo(PointOf(contour.start));
    for (const ShapeSegment& segment : contour.segments) {
        if (segment.curved) {
            path.quadTo(PointOf(segment.control), PointOf(segment.anchor));
        } else {
            path.lineTo(PointOf(segment.anchor));
        }
    }
    if (close) {
        path.closeSubpath();
    }
}

ShapePaths MakePaths(const ShapeCharacter& shape) {
    ShapePaths paths;
    paths.allFills.setFillRule(Qt::WindingFill);
    for (const ShapeGroup& group : shape.groups) {
        ShapePaths::Group groupPaths;
        for (const ShapeFill& fill : group.fills) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (const ShapeContour& contour : fill.contours) {
                AddContour(path, contour, true);
            }
            // Must come before the move below, which gives the path's contents away.
            paths.allFills.addPath(path);
            groupPaths.fills.push_back(std::move(path));
        }
        for (const ShapeLine& line : group.lines) {
            QPainterPath path;
            AddContour(path, line.path, false);
            groupPaths.lines.push_back(std::move(path));
        }
        paths.groups.push_back(std::move(groupPaths));
    }
    return paths;
}

}  // namespace

const ShapePaths& ShapePathCache::PathsOf(const ShapeCharacter& shape) {
    auto found = paths_.find(&shape);
    if (found == paths_.end()) {
        // The returned reference survives later insertions, since an unordered_map does not move
        // its elements; Forget or Clear ends it.
        found = paths_.emplace(&shape, MakePaths(shape)).first;
    }
    return found->second;
}

}  // namespace tarveny
