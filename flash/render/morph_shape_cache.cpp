/*
 * Makes a morph's shape at a ratio on first request and marks it as drawn. EndFrame belongs after
 * a frame's drawing: it drops the unmarked shapes and clears the other marks for the next frame.
 */
#include "flash/render/morph_shape_cache.h"

namespace tarveny {

const ShapeCharacter& MorphShapeCache::ShapeAt(const MorphShapeCharacter& morph, uint16_t ratio) {
    Entry& entry = entries_[{&morph, ratio}];
    if (!entry.shape) {
        entry.shape = std::make_unique<const ShapeCharacter>(morph.ShapeAt(ratio));
    }
    entry.drawnThisFrame = true;
    return *entry.shape;
}

void MorphShapeCache::EndFrame(ShapePathCache& paths) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Forget needs the shape still alive, so it precedes the erase.
        if (!it->second.drawnThisFrame) {
            // The path cache keys by address, which a later shape may take.
            paths.Forget(*it->second.shape);
            it = entries_.erase(it);
            continue;
        }
        it->second.drawnThisFrame = false;
        ++it;
    }
}

}  // namespace tarveny
