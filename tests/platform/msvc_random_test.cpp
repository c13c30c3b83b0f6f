#include "platform/msvc_random.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(MsvcRandomTest, ReproducesTheRunTimeSequence) {
    // The first values of the Windows C run time's rand() after srand(1) and srand(42).
    MsvcRandom random;
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
    random.Seed(42);
    EXPECT_EQ(random.Next(), 175);
    EXPECT_EQ(random.Next(), 400);
}

TEST(MsvcRandomTest, StaysWithinItsRange) {
    MsvcRandom random(12345);
    for (int i = 0; i < 10000; ++i) {
        const int value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, MsvcRandom::kMax);
    }
}

}  // namespace
}  // namespace tarveny
