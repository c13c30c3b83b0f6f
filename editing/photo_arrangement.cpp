/*
 * Works out index changes for removing and moving photos, without touching the photos.
 */
#include "editing/photo_arrangement.h"

namespace tarveny {

PhotoRemovalPlan PlanPhotoRemoval(const std::vector<bool>& marked) {
    PhotoRemovalPlan plan;
    const int32_t count = static_cast<int32_t>(marked.size());
    for (int32_t index = 0; index < count; ++index) {
        const bool isMarked = marked[static_cast<size_t>(index)];
        if (isMarked) {
            plan.removed.push_back(index);
        } else if (!plan.removed.empty()) {
            // Marks at 1 and 3 of five give kept 2 and 4 with shifts 1 and 2; index 0 is omitted
            // because it stays put.
            plan.kept.push_back(index);
            plan.shifts.push_back(static_cast<int32_t>(plan.removed.size()));
        }
    }
    return plan;
}

// Moving 1 to 3 gives (1,2), (2,3), to be applied in order; equal positions give none.
std::vector<std::pair<int32_t, int32_t>> PhotoMoveSwaps(int32_t from, int32_t to) {
    std::vector<std::pair<int32_t, int32_t>> swaps;
    for (int32_t k = from; k < to; ++k) {
        swaps.emplace_back(k, k + 1);
    }
    for (int32_t k = from; k > to; --k) {
        swaps.emplace_back(k, k - 1);
    }
    return swaps;
}

}  // namespace tarveny
