/*
 * Runs the Video CD writer on a short real MPEG stream and checks its message, the arguments its
 * programs receive and which files end up beside the chosen output. The writer takes the stream
 * from a burn folder, has vcdimager make the BIN/CUE image there, and then hands the cue file to
 * cdrdao. Small shell scripts take the place of programs and report through a file named in the
 * environment. The video and image must reach the output folder when they are asked for, when
 * burning fails and when there is no writer.
 */
#include "output/video/video_cd_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "output/video/mpeg_encoder.h"
#include "tests/support/fake_programs.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// A second of black Video CD stream, with silence.
void WriteShortVideoCdStream(const std::string& path) {
    MpegEncoder encoder;
    // Neither callback writes to the encoder's buffers; they pass them on as they are, which gives
    // the black picture and the silence.
    auto video = [&](int32_t, int32_t& stride, const uint8_t*& pixels) {
        stride = encoder.GetWidth() * 4;
        pixels = encoder.FrameBuffer().data();
        return 0;
    };
    auto audio = [&](int32_t, int32_t& count, int32_t& bytes, const int16_t*& samples) {
        count = encoder.GetSamplesPerBlock();
        bytes = encoder.GetBytesPerBlock();
        samples = encoder.AudioBuffer().data();
        return 0;
    };
    // 25 PAL frames and 44,100 samples both last exactly one second.
    ASSERT_TRUE(encoder.MakeMpegFile(video, audio, MpegKind::VideoCd, true, path, 25, 44100, true,
                                     44100));
}

// The real vcdimager makes the image; cdrdao is a stand-in that records its arguments.
class VideoCdWriterTest : public test::TempFolderTest {
  protected:
    // The members below are already initialised when this body runs, so burn_ can be used here.
    // The writer needs the folder and its movie.mpg in place by the time Write is called.
    VideoCdWriterTest() {
        fs::create_directories(burn_);
        WriteShortVideoCdStream(burn_ + "/movie.mpg");
        // The scripts inherit this variable from the test process, so it has to be set before
        // Write starts them.
        setenv("ARGS_FILE", programs_.File("args").c_str(), 1);
    }

    std::string Read(const std::string& path) const {
        const std::vector<uint8_t> bytes = test::ReadTestFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    test::FakePrograms programs_;
    std::string burn_ = temp_.File("burn-qxx");
    std::string output_ = temp_.File("show.mpg");
    // Must stay declared after burn_ and output_: members are initialised in order of declaration,
    // and the writer is built from both.
    VideoCdWriter writer_{burn_, output_};
};

TEST_F(VideoCdWriterTest, ABurntDiscLeavesTheOutputFolderAlone) {
    // The exit code is that of the last command, so this cdrdao succeeds only if a non-empty
    // videocd.bin lies in its working folder.
    programs_.Add("cdrdao", "printf '%s ' \"$@\" > \"$ARGS_FILE\"; test -s videocd.bin");
    const VideoCdResult result = writer_.Write("Show", false, false, "/dev/sr0");
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.message, "Your Video CD is successfully created.");
    EXPECT_EQ(Read(programs_.File("args")), "write --device /dev/sr0 videocd.cue ");
    EXPECT_FALSE(fs::exists(output_));
    EXPECT_FALSE(fs::exists(temp_.File("videocd.bin")));
}

TEST_F(VideoCdWriterTest, KeptTemporaryFilesGoToTheOutputFolderReplacingOlderOnes) {
    programs_.Add("cdrdao", "exit 0");
    test::WriteTestFile(temp_.File("videocd.bin"), "older");
    // Read before Write, so the comparison does not depend on the burn folder still being there
    // afterwards.
    const std::string stream = Read(burn_ + "/movie.mpg");
    const VideoCdResult result = writer_.Write("Show", false, true, "/dev/sr0");
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(Read(output_), stream);
    // The image wraps the stream in disc sectors and a file system, so it must be larger than the
    // stream; the five bytes of "older" would fail this.
    EXPECT_GT(fs::file_size(temp_.File("videocd.bin")), fs::file_size(output_));
    EXPECT_NE(Read(temp_.File("videocd.cue")).find("videocd.bin"), std::string::npos);
}

TEST_F(VideoCdWriterTest, AFailedBurnKeepsTheVideoAndTheImage) {
    // The arguments are recorded before the failing exit, so the test can still see which device
    // was tried.
    programs_.Add("cdrdao", "printf '%s ' \"$@\" > \"$ARGS_FILE\"; exit 1");
    const VideoCdResult result = writer_.Write("Show", false, false, "/dev/sr1");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, "Writing the Video CD failed.\nThe video file and the disc image are "
                              "kept in " + temp_.Path().string() + ".");
    EXPECT_EQ(Read(programs_.File("args")), "write --device /dev/sr1 videocd.cue ");
    EXPECT_TRUE(fs::exists(output_));
    EXPECT_TRUE(fs::exists(temp_.File("videocd.bin")));
    EXPECT_TRUE(fs::exists(temp_.File("videocd.cue")));
}

// Without a writer the disc image is the drive, as for a data disc: it is made, kept with
// the video whatever the settings say, and the message says where; nothing is burnt.
TEST_F(VideoCdWriterTest, WithoutAWriterTheImageIsKeptAndTheMessageSaysWhere) {
    programs_.Add("cdrdao", "printf 'burnt' > \"$ARGS_FILE\"");
    // An empty device name stands for having no writer.
    const VideoCdResult result = writer_.Write("Show", false, false, "");
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.message, "No disc writer was found.\nThe Video CD's disc image (videocd.cue and "
                              "videocd.bin) and the video file are in " + temp_.Path().string() +
                              ": a disc burning program can write the image to a disc.");
    EXPECT_FALSE(fs::exists(programs_.File("args")));
    EXPECT_TRUE(fs::exists(output_));
    EXPECT_TRUE(fs::exists(temp_.File("videocd.bin")));
    EXPECT_TRUE(fs::exists(temp_.File("videocd.cue")));
}

TEST_F(VideoCdWriterTest, TheNameReachesTheImagerAsOneArgument) {
    // This script replaces the real imager, puts each argument on a line of its own and exits with
    // 0 without making an image. The writer therefore has to notice the missing BIN/CUE files
    // itself.
    programs_.Add("vcdimager",
                  "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$ARGS_FILE\"; exit 0");
    // A shell would expand or strip these characters. Finding them unchanged on one line shows
    // that the name was passed as it is.
    const VideoCdResult result = writer_.Write("My $(x) `show` \"A\"", true, false, "/dev/sr0");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, "Creating Video CD failed!\nFailed to create BIN/CUE files.");
    EXPECT_EQ(Read(programs_.File("args")),
              "--iso-volume-label=My $(x) `show` \"A\"\n--type=svcd\nmovie.mpg\n");
    EXPECT_TRUE(fs::exists(output_)) << "the video is kept";
}

}  // namespace
}  // namespace tarveny
