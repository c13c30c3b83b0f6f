/*
 * Checks how progress reports reach a callback that lives as long as its ScopedProgressHook. The
 * hook's answer is passed back to the reporter, and with no hook on the thread the answer is true.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/progress_hooks.h"

namespace tarveny {
namespace {

TEST(ProgressHooksTest, AnswerTrueWithoutAHook) {
    EXPECT_TRUE(ReportProgress("Rotating", 0.5));
    EXPECT_TRUE(ReportProgressSimple());
}

TEST(ProgressHooksTest, AScopedHookAnswersOnItsThreadOnly) {
    std::string seenText;
    // A value that no report here sends, so 0.25 below must come from the hook.
    double seenFraction = -1;
    {
        ScopedProgressHook hook([&](std::string_view text, double fraction) {
            seenText = text;
            seenFraction = fraction;
            return false;
        });
        EXPECT_FALSE(ReportProgress("Rotating", 0.25));
        bool otherThread = false;
        // The join has to come before otherThread is read.
        std::thread([&] { otherThread = ReportProgress("elsewhere", 1.0); }).join();
        EXPECT_TRUE(otherThread);
    }
    EXPECT_EQ(seenText, "Rotating");
    EXPECT_EQ(seenFraction, 0.25);
    EXPECT_TRUE(ReportProgress("Rotating", 0.5));
}

TEST(ProgressHooksTest, HooksNest) {
    ScopedProgressHook outer([](std::string_view, double) { return false; });
    {
        ScopedProgressHook inner([](std::string_view, double) { return true; });
        EXPECT_TRUE(ReportProgress("", 0));
    }
    // Destroying the inner hook brings the outer one back.
    EXPECT_FALSE(ReportProgress("", 0));
}

}  // namespace
}  // namespace tarveny
