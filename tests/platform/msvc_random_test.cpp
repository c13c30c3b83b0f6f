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

TEST(MsvcRandomTest, DiscardSkipsAsManyDraws) {
    for (const uint64_t n : {0ull, 1ull, 2ull, 7ull, 1000ull, 123457ull}) {
        MsvcRandom drawn(99);
        for (uint64_t i = 0; i < n; ++i) {
            drawn.Next();
        }
        MsvcRandom skipped(99);
        skipped.Discard(n);
        EXPECT_EQ(skipped.Next(), drawn.Next()) << n;
    }
    // The state has period 2^32: skipping a whole period lands where it started.
    MsvcRandom start(5);
    MsvcRandom around(5);
    around.Discard(uint64_t{1} << 32);
    EXPECT_EQ(around.Next(), start.Next());
}

}  // namespace
}  // namespace tarveny
