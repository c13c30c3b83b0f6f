/*
 * Checks that timers stay suspended until the last living TimerSuspension is gone, so the end of
 * an inner one does not resume them.
 */
#include "platform/timer_suspension.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarveny {
namespace {

TEST(TimerSuspensionTest, SuspensionsNest) {
    EXPECT_FALSE(TimersSuspended());
    std::optional<TimerSuspension> outer(std::in_place);
    EXPECT_TRUE(TimersSuspended());
    {
        TimerSuspension inner;
        EXPECT_TRUE(TimersSuspended());
    }
    EXPECT_TRUE(TimersSuspended());
    outer.reset();
    EXPECT_FALSE(TimersSuspended());
}

}  // namespace
}  // namespace tarveny
