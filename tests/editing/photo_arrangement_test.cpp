/*
 * Checks two planners that work on photo positions alone: one for closing the gaps after a
 * removal, one for moving a photo by swaps.
 */
#include "editing/photo_arrangement.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

// A plan holds the removed positions, the kept positions that move, and how far down each moves.
// With 1 and 3 removed, photo 2 goes down 1 to place 1 and photo 4 down 2 to place 2.
TEST(PhotoArrangementTest, RemovalPlansShiftTheKeptPhotosDown) {
    const struct {
        const char* what;
        std::vector<bool> marked;
        PhotoRemovalPlan plan;
    } cases[] = {
        {"the first of three", {true, false, false}, {{0}, {1, 2}, {1, 1}}},
        {"the last", {false, false, true}, {{2}, {}, {}}},
        {"two apart", {false, true, false, true, false}, {{1, 3}, {2, 4}, {1, 2}}},
        {"a run", {true, true, false}, {{0, 1}, {2}, {2}}},
        {"none", {false, false}, {{}, {}, {}}},
        {"all", {true, true}, {{0, 1}, {}, {}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlanPhotoRemoval(c.marked), c.plan) << c.what;
    }
}

TEST(PhotoArrangementTest, AMoveIsAChainOfNeighbourSwaps) {
    using Swaps = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(PhotoMoveSwaps(0, 3), (Swaps{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(PhotoMoveSwaps(4, 1), (Swaps{{4, 3}, {3, 2}, {2, 1}}));
    EXPECT_EQ(PhotoMoveSwaps(2, 2), Swaps{});
}

}  // namespace
}  // namespace tarveny
