/*
 * Ties a display object's lifetime to its PlayerContext: the constructor registers it, and the
 * destructor drops its child clip, unregisters it and gives back the claim that ClaimObject
 * granted.
 */
#include "flash/player/display_object.h"

#include "flash/player/movie_clip.h"
#include "flash/player/player_context.h"

namespace tarveny {

DisplayObject::DisplayObject(PlayerContext& context, uint32_t instanceNumber,
                             uint16_t characterId, DisplayKind kind, uint16_t depth,
                             MovieClip* parent)
    : context_(context),
      instanceNumber_(instanceNumber),
      characterId_(characterId),
      kind_(kind),
      depth_(depth),
      parent_(parent) {
    context_.RegisterObject(*this);
}

DisplayObject::~DisplayObject() {
    // The children go first, each giving back its own claim.
    clip_.reset();
    // FindObject must stop finding the object before its memory goes.
    context_.UnregisterObject(*this);
    context_.ReleaseObject();
}

void DisplayObject::SetClip(std::unique_ptr<MovieClip> clip) {
    clip_ = std::move(clip);
}

}  // namespace tarveny
