/*
 * Checks that the text of a StagePhotoRect keeps its decimal point while the global locale writes
 * a decimal comma.
 */
#include "content/movies/photo_rect.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_locale.h"

namespace tarveny {
namespace {

TEST(PhotoRectTest, TextIsTheShortestFormWhateverTheLocale) {
    // Commas separate the five numbers, so a decimal comma would turn 12.5 into two of them.
    const test::ScopedGlobalLocale german(test::kCommaDecimalLocale);
    ASSERT_TRUE(german.IsActive()) << "scripts/install-deps.sh installs locales-all";
    EXPECT_EQ((StagePhotoRect{146, 30, 440, 330, 0}).Text(), "146,30,440,330,0");
    EXPECT_EQ((StagePhotoRect{166, 40, 400, 300, -3}).Text(), "166,40,400,300,-3");
    EXPECT_EQ((StagePhotoRect{12.5, 0, 1, 2, 0.25}).Text(), "12.5,0,1,2,0.25");
}

}  // namespace
}  // namespace tarveny
