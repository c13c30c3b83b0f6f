/*
 * Pins down the index a dragged show lands on. The drop names a gap, and a gap beyond the show's
 * old place moves down by one once the show is taken out: from 5, a drop after 7 is gap 8 and
 * gives 7.
 */
#include "ui/lists/show_reorder.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(ShowReorderTest, TargetsOfADropBesideAShow) {
    struct Case {
        int32_t dropIndex;
        bool after;
        std::optional<int32_t> target;
    };
    // A show picked up at 5 of ten.
    const Case cases[] = {
        {2, false, 2}, {2, true, 3},  {7, true, 7},         {7, false, 6},
        {5, false, std::nullopt},     {5, true, std::nullopt}, {-1, false, std::nullopt},
        {0, false, 0}, {9, true, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReorderTarget(5, c.dropIndex, c.after, 10), c.target) << c.dropIndex << (c.after ? " after" : "");
    }
    // The near side of a neighbour gives the show's own index, not an empty result.
    EXPECT_EQ(ReorderTarget(0, 1, false, 2), 0);
    EXPECT_EQ(ReorderTarget(1, 0, true, 2), 1);
}

}  // namespace
}  // namespace tarveny
