/*
 * Checks the arithmetic behind the memory limit for frames: the bytes needed are counted in whole
 * millions, that count is compared with the limit, and the same count goes into the message.
 */
#include "core/picture/picture_memory_limit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tarveny {
namespace {

TEST(PictureMemoryLimitTest, TheLimitCountsWholeMillions) {
    struct Case {
        int64_t frames, width, height;
        int64_t millions;
        bool allowed;
    };
    // Each pixel takes 3 bytes and the remainder is dropped: 100 × 1000 × 333 × 3 is 99,900,000,
    // which counts as 99.
    for (const Case& c : {Case{10, 2000, 2000, 120, false}, Case{10, 1000, 1000, 30, true},
                          Case{10, 3000, 3000, 270, false}, Case{100, 1000, 333, 99, true},
                          // A quotient of 100 passes (100,999,998 bytes), 101 does not.
                          Case{1, 33'666'666, 1, 100, true}, Case{1, 33'666'667, 1, 101, false},
                          Case{2, 5'000'000, 10, 300, false}}) {
        const int64_t millions = FramesMemoryMillions(c.frames, c.width, c.height);
        EXPECT_EQ(millions, c.millions) << c.frames << " x " << c.width << " x " << c.height;
        EXPECT_EQ(IsFramesMemoryAllowed(millions), c.allowed) << millions;
    }
}

TEST(PictureMemoryLimitTest, AProductPast64BitsIsOverTheLimit) {
    const int64_t huge = std::numeric_limits<int32_t>::max();
    // The product is near 2 to the power of 93. The answer is pinned to the largest value, since a
    // wrapped product could come out small and be allowed.
    EXPECT_EQ(FramesMemoryMillions(huge, huge, huge), std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(IsFramesMemoryAllowed(FramesMemoryMillions(huge, huge, huge)));
}

TEST(PictureMemoryLimitTest, MessagesAreTheProgramsOwnTexts) {
    // The texts are compared letter by letter, spelling included; the layouts differ only in line
    // breaks or spaces between sentences.
    EXPECT_EQ(TooBigForEditingMessage(120, MessageLayout::Lines),
              "The picture is too big for editting.\nMemory required to edit this picture is "
              "120!\nYou can increase the maximum limit of memory for editing picture in "
              "View-Prefference menu");
    EXPECT_EQ(TooBigForEditingMessage(270, MessageLayout::OneLine),
              "The picture is too big for editting. Memory required to edit this picture is "
              "270! You can increase the maximum limit of memory for editing picture in "
              "View-Prefference menu");
}

}  // namespace
}  // namespace tarveny
