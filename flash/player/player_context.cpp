#include "flash/player/player_context.h"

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

}  // namespace tarveny
