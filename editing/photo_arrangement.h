#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tarveny {

// What removing the marked photos does to the others: the photos removed, and each photo
// after the first removed one that stays, with the number of places it moves down.
struct PhotoRemovalPlan {
    std::vector<int32_t> removed;
    std::vector<int32_t> kept;
    std::vector<int32_t> shifts;
    bool operator==(const PhotoRemovalPlan&) const = default;
};
PhotoRemovalPlan PlanPhotoRemoval(const std::vector<bool>& marked);

// The exchanges of neighbours that carry the photo at `from` to the place `to`, one place
// at a time; none when they are equal.
std::vector<std::pair<int32_t, int32_t>> PhotoMoveSwaps(int32_t from, int32_t to);

}  // namespace tarveny
