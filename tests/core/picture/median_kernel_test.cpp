#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/picture/median_kernel.h"
#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

// The median by the rule itself: each channel of the clipped window sorted in full.
Bytes SortedWindowMedian(const Bytes& source, int width, int height, int reach) {
    Bytes target(source.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                Bytes values;
                for (int v = std::max(y - reach, 0); v <= std::min(y + reach, height - 1); ++v) {
                    for (int u = std::max(x - reach, 0); u <= std::min(x + reach, width - 1); ++u) {
                        values.push_back(source[(v * width + u) * 3 + c]);
                    }
                }
                std::sort(values.begin(), values.end());
                target[(y * width + x) * 3 + c] = values[values.size() / 2];
            }
        }
    }
    return target;
}

TEST(MedianKernelTest, RadiusOneCopiesThePixels) {
    const Bytes source = test::NoisePixels(5, 4, 3);
    Bytes target(source.size());
    ASSERT_TRUE(ApplyMedianKernel(source, target, 5, 4, 1));
    EXPECT_EQ(target, source);
}

TEST(MedianKernelTest, RadiusTwoRemovesALonePixelAndKeepsEdges) {
    // 5 × 5 black with one white pixel in the middle and a white right column.
    Bytes source(5 * 5 * 3, 0);
    const auto set = [&](int x, int y, uint8_t value) {
        for (int c = 0; c < 3; ++c) {
            source[(y * 5 + x) * 3 + c] = value;
        }
    };
    set(2, 2, 255);
    for (int y = 0; y < 5; ++y) {
        set(4, y, 255);
    }
    Bytes target(source.size(), 99);
    ASSERT_TRUE(ApplyMedianKernel(source, target, 5, 5, 2));
    Bytes expected(source.size(), 0);
    // At the column the window holds as many white values as black ones (2 of 4 at the
    // corners, 3 of 6 elsewhere); index count / 2 takes the upper one: the column stays.
    for (int y = 0; y < 5; ++y) {
        for (int c = 0; c < 3; ++c) {
            expected[(y * 5 + 4) * 3 + c] = 255;
        }
    }
    EXPECT_EQ(target, expected);
}

TEST(MedianKernelTest, EveryWindowGivesWhatSortingItGives) {
    struct Case {
        int width, height, radius;
    };
    // Narrow and flat pictures have no whole 3 × 3 windows, the others have both kinds.
    for (const Case& c : {Case{40, 30, 2}, Case{3, 3, 2}, Case{7, 2, 2}, Case{2, 7, 2},
                          Case{1, 5, 2}, Case{9, 6, 3}}) {
        const Bytes source = test::NoisePixels(c.width, c.height, 7);
        Bytes target(source.size(), 42);
        ASSERT_TRUE(ApplyMedianKernel(source, target, c.width, c.height, c.radius));
        EXPECT_EQ(target, SortedWindowMedian(source, c.width, c.height, c.radius - 1))
            << c.width << " x " << c.height << " radius " << c.radius;
    }
}

TEST(MedianKernelTest, ChannelsAreSortedOnTheirOwn) {
    // One row of three pixels: the median of each channel comes from a different pixel.
    const Bytes source{10, 200, 7, 20, 100, 9, 30, 150, 8};
    Bytes target(9);
    ASSERT_TRUE(ApplyMedianKernel(source, target, 3, 1, 2));
    EXPECT_EQ(target[3], 20);
    EXPECT_EQ(target[4], 150);
    EXPECT_EQ(target[5], 8);
}

TEST(MedianKernelTest, RefusedArgumentsLeaveTheTargetAlone) {
    const Bytes source = test::NoisePixels(3, 3, 1);
    Bytes target(source.size(), 42);
    EXPECT_FALSE(ApplyMedianKernel(source, target, 3, 3, 0));
    EXPECT_FALSE(ApplyMedianKernel(source, target, 3, 4, 2));
    Bytes shortTarget(5, 42);
    EXPECT_FALSE(ApplyMedianKernel(source, shortTarget, 3, 3, 2));
    EXPECT_FALSE(ApplyMedianKernel(source, target, 0, 3, 2));
    EXPECT_EQ(target, Bytes(source.size(), 42));
}

TEST(MedianKernelTest, HookStopsBeforeARow) {
    const Bytes source = test::NoisePixels(4, 3, 2);
    Bytes target(source.size(), 42);
    std::vector<int32_t> rows;
    EXPECT_FALSE(ApplyMedianKernel(source, target, 4, 3, 1, [&](int32_t row) {
        rows.push_back(row);
        return row < 1;
    }));
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Bytes(target.begin(), target.begin() + 12), Bytes(source.begin(), source.begin() + 12));
    EXPECT_EQ(Bytes(target.begin() + 12, target.end()), Bytes(24, 42));
}

TEST(MedianKernelTest, HugeRadiusTakesTheWholePicture) {
    const Bytes source{1, 1, 1, 5, 5, 5, 9, 9, 9};
    Bytes target(9);
    ASSERT_TRUE(ApplyMedianKernel(source, target, 3, 1, 1'000'000));
    EXPECT_EQ(target, Bytes(9, 5));
}

}  // namespace
}  // namespace tarveny
