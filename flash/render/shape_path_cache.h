#pragma once

#include <QPainterPath>

#include <unordered_map>
#include <vector>

#include "flash/movie/shape_character.h"

namespace tarveny {

// The QPainterPaths of a shape's contours, in the shape's twips, one for each fill (winding
// rule) and each line of each group, in the shape's order.
struct ShapePaths {
    struct Group {
        std::vector<QPainterPath> fills;
        std::vector<QPainterPath> lines;
    };
    std::vector<Group> groups;
    QPainterPath allFills;  // every fill at once, for masks
};

// Makes each shape's paths once and keeps them for the shapes of one movie.
class ShapePathCache {
public:
    const ShapePaths& PathsOf(const ShapeCharacter& shape);
    // Drops the paths of a shape about to die.
    void Forget(const ShapeCharacter& shape) { paths_.erase(&shape); }
    void Clear() { paths_.clear(); }

private:
    std::unordered_map<const ShapeCharacter*, ShapePaths> paths_;
};

}  // namespace tarveny
