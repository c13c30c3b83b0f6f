#pragma once

#include <cstdint>
#include <memory>

#include "flash/movie/movie_model.h"

namespace tarveny {

// Display objects nest at most this deep (a sprite that places itself stops here), and a
// player holds at most this many at once (a sprite that places itself twice would
// otherwise double at every level).
inline constexpr int kMaxDisplayNesting = 64;
inline constexpr int64_t kMaxDisplayObjects = 20000;

// What the clips of one player share while they change their display lists: the movie,
// the instance numbers and the limits.
class PlayerContext {
public:
    // Instance numbers go on from `firstInstanceNumber`, so that a player never gives a
    // number twice, also across movies.
    PlayerContext(std::shared_ptr<const MovieModel> model, uint32_t firstInstanceNumber);

    const MovieModel& Model() const { return *model_; }
    // Movies from version 7 on compare names with case.
    bool CaseSensitive() const;

    // A new instance number for an object that may be made at a nesting level (1 for
    // the root's children); nothing, counted as a limit refusal, past the limits.
    std::optional<uint32_t> ClaimObject(int nestingLevel);
    void ReleaseObject();
    uint32_t NextInstanceNumber() const { return nextInstanceNumber_; }

    int64_t LimitRefusals() const { return limitRefusals_; }

private:
    std::shared_ptr<const MovieModel> model_;
    uint32_t nextInstanceNumber_;
    int64_t liveObjects_ = 0;
    int64_t limitRefusals_ = 0;
};

}  // namespace tarveny
