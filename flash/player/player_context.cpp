/*
 * Hands out instance numbers, counts live objects against the display limits, and keeps a lookup
 * from number to object, so that later work can name an object by number and find it gone.
 */
#include "flash/player/player_context.h"

#include "flash/player/display_object.h"

namespace tarveny {
namespace {

constexpr uint8_t kFirstCaseSensitiveVersion = 7;

}  // namespace

PlayerContext::PlayerContext(std::shared_ptr<const MovieModel> model, uint32_t firstInstanceNumber)
    : model_(std::move(model)), nextInstanceNumber_(firstInstanceNumber) {}

bool PlayerContext::CaseSensitive() const {
    return model_->Version() >= kFirstCaseSensitiveVersion;
}

std::optional<uint32_t> PlayerContext::ClaimObject(int nestingLevel) {
    // Both limits are tested before anything changes, so a refusal uses up no instance number.
    // Level 64 still passes, 65 is refused.
    if (nestingLevel > kMaxDisplayNesting || liveObjects_ >= kMaxDisplayObjects) {
        ++limitRefusals_;
        return std::nullopt;
    }
    ++liveObjects_;
    return nextInstanceNumber_++;
}

void PlayerContext::ReleaseObject() {
    --liveObjects_;
}

void PlayerContext::RegisterObject(DisplayObject& object) {
    objects_[object.InstanceNumber()] = &object;
}

void PlayerContext::UnregisterObject(const DisplayObject& object) {
    objects_.erase(object.InstanceNumber());
}

DisplayObject* PlayerContext::FindObject(uint32_t instanceNumber) const {
    const auto found = objects_.find(instanceNumber);
    return found == objects_.end() ? nullptr : found->second;
}

std::vector<QueuedScript> PlayerContext::TakeQueuedScripts() {
    std::vector<QueuedScript> scripts;
    // The swap empties queue_ before the caller runs anything, so scripts queued meanwhile land in
    // a fresh queue.
    scripts.swap(queue_);
    return scripts;
}

}  // namespace tarveny
