/*
 * Checks that loading the empty movie clears out the movie shown before it: its frames, its
 * variables and the menu setting, with nothing left in the scratch folder.
 */
#include "flash/widget/empty_movie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/program_folders.h"
#include "flash/widget/shockwave_flash.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class EmptyMovieTest : public test::EnvironmentTest {
protected:
    bool ScratchIsEmpty() const { return fs::is_empty(GetScratchFolder()); }

    CShockwaveFlash flash_;
};

TEST_F(EmptyMovieTest, ReplacesTheShownMovieAndLeavesNoFile) {
    const std::string path = environment_.Root() / "movie.swf";
    // Five frames, so that a total of 1 afterwards can only come from the new movie.
    test::WriteTestFile(path, test::MovieOfFrames(std::vector<test::FrameTags>(5)));
    flash_.put_Movie(QString::fromStdString(path));
    flash_.SetVariable("_root.movie", "5");
    // Switched on first, so that the false read below shows a change.
    flash_.put_Menu(true);

    EXPECT_TRUE(LoadEmptyMovie(flash_));
    EXPECT_TRUE(flash_.Player().HasMovie());
    EXPECT_EQ(flash_.Player().TotalFrames(), 1);
    EXPECT_EQ(flash_.GetVariable("_root.movie"), "") << "the old movie's variables went";
    EXPECT_FALSE(flash_.get_Menu());
    EXPECT_TRUE(ScratchIsEmpty());
}

}  // namespace
}  // namespace tarveny
