/*
 * Pins how required and free kilobytes are compared, what the user is told when the drive is too
 * full, and that space can be measured for a path that does not exist yet.
 */
#include "output/video/free_space.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

TEST(FreeSpaceTest, VerdictAndCheckCompareRequiredWithFree) {
    EXPECT_FALSE(IsEnoughFreeSpace(5'000'000, 4'000'000));
    EXPECT_TRUE(IsEnoughFreeSpace(4'000'000, 4'000'000));
    std::string message;
    EXPECT_FALSE(CheckFreeSpace(5'000'000, 4'000'000, message));
    EXPECT_EQ(message,
              "Free space of 5001MB is required! There is not enough space in the target drive "
              "for processing.");
    // The margin counts on top of the 1,000 required, which makes 11,000: 10,999 is one kilobyte
    // short. The string is reused, so success also has to clear it.
    EXPECT_FALSE(CheckFreeSpace(1'000, 10'999, message)) << "a margin of 10,000 kilobytes";
    EXPECT_TRUE(CheckFreeSpace(1'000, 11'000, message));
    EXPECT_EQ(message, "");
}

TEST(FreeSpaceTest, MeasuresTheNearestExistingFolder) {
    test::TempFolder temp;
    const int64_t folder = FreeKilobytes(temp.Path().string());
    EXPECT_GT(folder, 0);
    const int64_t notYetMade = FreeKilobytes(temp.File("new/deeper/movie.mpg"));
    EXPECT_GT(notYetMade, 0);
    EXPECT_LT(std::llabs(notYetMade - folder), 100'000) << "the same file system";
}

}  // namespace
}  // namespace tarveny
