#include "output/video/video_cd_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/output/video/fake_programs.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// vcdimager's stand-in records its arguments, one a line, and makes the image.
constexpr const char* kImager =
    "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$ARGS_FILE\"\n"
    "printf cue > videocd.cue; printf bin > videocd.bin";

class VideoCdWriterTest : public test::TempFolderTest {
  protected:
    VideoCdWriterTest() {
        fs::create_directories(burn_);
        test::WriteTestFile(burn_ + "/movie.mpg", "mpeg");
        setenv("ARGS_FILE", programs_.File("imager-args").c_str(), 1);
        programs_.Add("vcdimager", kImager);
    }

    std::string Read(const std::string& path) const {
        const std::vector<uint8_t> bytes = test::ReadTestFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    test::FakePrograms programs_;
    std::string burn_ = temp_.File("burn-qxx");
    std::string output_ = temp_.File("show.mpg");
    VideoCdWriter writer_{burn_, output_};
};

TEST_F(VideoCdWriterTest, ABurntDiscLeavesTheOutputFolderAlone) {
    programs_.Add("cdrdao", "printf '%s ' \"$@\" > \"$ARGS_FILE.burn\"; exit 0");
    const VideoCdResult result = writer_.Write("Show", false, false);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.message, "Your Video CD is successfully created.");
    EXPECT_EQ(Read(programs_.File("imager-args")), "--iso-volume-label=Show\n--type=vcd2\nmovie.mpg\n");
    EXPECT_EQ(Read(programs_.File("imager-args.burn")), "write videocd.cue ");
    EXPECT_FALSE(fs::exists(output_));
    EXPECT_FALSE(fs::exists(temp_.File("videocd.bin")));
}

TEST_F(VideoCdWriterTest, KeptTemporaryFilesGoToTheOutputFolderReplacingOlderOnes) {
    programs_.Add("cdrdao", "exit 0");
    test::WriteTestFile(temp_.File("videocd.bin"), "older");
    const VideoCdResult result = writer_.Write("Show", true, true, "/dev/sr1");
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(Read(programs_.File("imager-args")), "--iso-volume-label=Show\n--type=svcd\nmovie.mpg\n");
    EXPECT_EQ(Read(output_), "mpeg");
    EXPECT_EQ(Read(temp_.File("videocd.bin")), "bin");
    EXPECT_EQ(Read(temp_.File("videocd.cue")), "cue");
}

TEST_F(VideoCdWriterTest, AFailedBurnKeepsTheVideoAndTheImage) {
    programs_.Add("cdrdao", "exit 1");
    const VideoCdResult result = writer_.Write("Show", false, false);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, "Writing the Video CD failed.\nThe video file and the disc image are "
                              "kept in " + temp_.Path().string() + ".");
    EXPECT_EQ(Read(output_), "mpeg");
    EXPECT_TRUE(fs::exists(temp_.File("videocd.bin")));
    EXPECT_TRUE(fs::exists(temp_.File("videocd.cue")));
}

TEST_F(VideoCdWriterTest, TheNameReachesTheImagerAsOneArgument) {
    programs_.Add("vcdimager",
                  "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$ARGS_FILE\"; exit 1");
    const VideoCdResult result = writer_.Write("My $(x) `show` \"A\"", false, false);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, "Creating Video CD failed!\nFailed to create BIN/CUE files.");
    EXPECT_EQ(Read(programs_.File("imager-args")),
              "--iso-volume-label=My $(x) `show` \"A\"\n--type=vcd2\nmovie.mpg\n");
    EXPECT_EQ(Read(output_), "mpeg") << "the video is kept";
}

}  // namespace
}  // namespace tarveny
