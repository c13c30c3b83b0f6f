/*
 * Checks rounded a × b / 255 products at chosen pairs, then has four threads construct tables at
 * once and compares their sums.
 */
#include "core/color/mul_div255_table.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tarveny {
namespace {

TEST(MulDiv255TableTest, GivesRoundedProducts) {
    const MulDiv255Table table;
    EXPECT_EQ(table.At(255, 255), 255);
    EXPECT_EQ(table.At(128, 128), 64);
    EXPECT_EQ(table.At(0, 200), 0);
    EXPECT_EQ(table.At(255, 77), 77);
    EXPECT_EQ(table.At(1, 127), 0);
    // 127 / 255 lies just under a half and gives 0, while 128 / 255 lies just over and gives 1.
    EXPECT_EQ(table.At(1, 128), 1);
}

TEST(MulDiv255TableTest, ThreadsBuildingItAtOnceSeeOneTable) {
    std::vector<int> sums(4);
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < sums.size(); ++t) {
        threads.emplace_back([&sums, t] {
            const MulDiv255Table table;
            for (int i = 0; i < 256; ++i) {
                sums[t] += table.At(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i));
            }
        });
    }
    // Destroying a jthread joins it, so the sums are final before they are read.
    threads.clear();
    for (int sum : sums) {
        EXPECT_EQ(sum, sums[0]);
        EXPECT_GT(sum, 0);
    }
}

}  // namespace
}  // namespace tarveny
