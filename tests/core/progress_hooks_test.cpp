#include "core/progress_hooks.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(ProgressHooksTest, PictureOperationsAreNeverCancelled) {
    EXPECT_TRUE(ReportProgress("Resampling...", 0.0));
    EXPECT_TRUE(ReportProgress("Resampling...", 1.0));
    EXPECT_TRUE(ReportProgressSimple());
}

}  // namespace
}  // namespace tarveny
