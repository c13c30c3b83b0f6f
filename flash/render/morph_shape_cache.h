#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "flash/movie/morph_shape_character.h"
#include "flash/render/shape_path_cache.h"

namespace tarveny {

// The shapes of morph shapes at the ratios that frames draw, made when first drawn and
// kept while frames go on drawing them: a morph that stands still is interpolated once, a
// tween once a frame. What a frame did not draw is dropped when it ends, so what is kept
// is what is on screen.
class MorphShapeCache {
public:
    // The shape of the morph at the ratio, marked as drawn in this frame; it stays valid
    // until the end of the frame after the last that drew it.
    const ShapeCharacter& ShapeAt(const MorphShapeCharacter& morph, uint16_t ratio);
    // Drops the shapes this frame did not draw, with their paths in the path cache.
    void EndFrame(ShapePathCache& paths);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::unique_ptr<const ShapeCharacter> shape;
        bool drawnThisFrame = false;
    };
    std::map<std::pair<const MorphShapeCharacter*, uint16_t>, Entry> entries_;
};

}  // namespace tarveny
