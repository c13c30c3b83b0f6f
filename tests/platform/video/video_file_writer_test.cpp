/*
 * Checks that VideoFileWriter produces readable clips and treats the target path with care. A clip
 * goes through Open, then AddFrame and AddAudio, then Finish; until Finish succeeds, an older file
 * at the path stays untouched, and a failed or abandoned clip leaves nothing behind. The pictures
 * are 16 by 8 pixels, red above blue, so that a flipped image or swapped colour bytes show up when
 * VideoFrameReader reads them back.
 */
#include "platform/video/video_file_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/video_frame_reader.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

constexpr int32_t kWidth = 16;
constexpr int32_t kHeight = 8;

// Uncompressed picture and sound keep the colours exact, which lets the tests compare pixels for
// equality.
VideoEncoding RawAvi() {
    VideoEncoding encoding;
    encoding.container = "avi";
    encoding.videoEncoder = "rawvideo";
    encoding.width = kWidth;
    encoding.height = kHeight;
    encoding.rateNumerator = 15;
    encoding.audioEncoder = "pcm_s16le";
    return encoding;
}

// B,G,R,x rows of a frame whose top half is red and bottom half blue, stored in the order.
std::vector<uint8_t> RedOverBlue(VideoRowOrder order) {
    // Starts at zero, so the green byte and the unused fourth byte need no writing.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    for (int32_t row = 0; row < kHeight; ++row) {
        // For bottom-up storage, row 0 of the buffer is screen row 8 - 1 - 0 = 7 and therefore
        // blue.
        const int32_t screenRow = order == VideoRowOrder::TopDown ? row : kHeight - 1 - row;
        const bool top = screenRow < kHeight / 2;
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t* pixel = &pixels[(static_cast<std::size_t>(row) * kWidth + x) * 4];
            // Byte 0 is blue and byte 2 is red.
            pixel[0] = top ? 0 : 255;
            pixel[2] = top ? 255 : 0;
        }
    }
    return pixels;
}

// The view points into the vector without copying it here, so the pixels must outlive the view.
// The stride is 16 * 4 = 64 bytes, with no padding between rows.
VideoFrameView ViewOf(const std::vector<uint8_t>& pixels, VideoRowOrder order) {
    return VideoFrameView{pixels.data(), kWidth, kHeight, kWidth * 4, VideoPixelLayout::Bgrx32,
                          order};
}

// Writes a whole clip and stops at the first step that fails, so false may come from opening,
// adding or finishing; the writer's Status() tells more.
bool WriteClip(VideoFileWriter& writer, const std::string& path, const VideoEncoding& encoding,
               int frames) {
    if (!writer.Open(path, encoding)) {
        return false;
    }
    const std::vector<uint8_t> pixels = RedOverBlue(VideoRowOrder::TopDown);
    // 2 * 44100 / 15 = 5880 samples, the share of one picture at 15 pictures a second when there
    // are 44100 pairs of samples a second.
    const std::vector<int16_t> silence(2 * 44100 / 15, 0);
    for (int i = 0; i < frames; ++i) {
        if (!writer.AddFrame(ViewOf(pixels, VideoRowOrder::TopDown)) || !writer.AddAudio(silence)) {
            return false;
        }
    }
    return writer.Finish();
}

// Counts hidden files as well, so a leftover temporary file is noticed whatever its name.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

class VideoFileWriterTest : public test::TempFolderTest {};

TEST_F(VideoFileWriterTest, RowsEitherWayUpReadBackRedOnTop) {
    // The same picture is stored both ways up, and each must read back identically. The second
    // pass writes over the clip of the first.
    for (VideoRowOrder order : {VideoRowOrder::TopDown, VideoRowOrder::BottomUp}) {
        const std::string path = temp_.File("clip.avi");
        VideoFileWriter writer;
        ASSERT_TRUE(writer.Open(path, RawAvi()));
        const std::vector<uint8_t> pixels = RedOverBlue(order);
        ASSERT_TRUE(writer.AddFrame(ViewOf(pixels, order)));
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(writer.Status(), VideoWriteStatus::Finished);

        VideoFrameReader reader;
        ASSERT_TRUE(reader.Open(path));
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(reader.ReadNextFrame(rgb));
        // The reader gives R,G,B bytes, so index 0 is red and index 2 is blue, the reverse of the
        // writer's input.
        EXPECT_EQ(rgb[0], 255) << "top-left red";
        EXPECT_EQ(rgb[2], 0);
        // The last row starts at (8 - 1) * 16 * 3 = 336, as the rows come top-down without
        // padding.
        const std::size_t bottomLeft = static_cast<std::size_t>(kHeight - 1) * kWidth * 3;
        EXPECT_EQ(rgb[bottomLeft], 0) << "bottom-left blue";
        EXPECT_EQ(rgb[bottomLeft + 2], 255);
    }
}

TEST_F(VideoFileWriterTest, FullDiscGivesItsOwnStatusAndLeavesTheOlderFileWhole) {
    const std::string path = temp_.File("clip.avi");
    // A recognisable older file at the same path, which the failed write must not touch.
    const std::vector<uint8_t> older(1000, 7);
    test::WriteTestFile(path, older);
    VideoEncoding encoding = RawAvi();
    // Simulates a full disc. The sound for one picture is 5880 * 2 = 11760 bytes, so two pictures'
    // sound already exceeds 20000 and a clip of 100 cannot fit.
    encoding.failWritesAfterBytes = 20000;
    VideoFileWriter writer;
    EXPECT_FALSE(WriteClip(writer, path, encoding, 100));
    EXPECT_EQ(writer.Status(), VideoWriteStatus::DiscFull);
    EXPECT_EQ(test::ReadTestFile(path), older);
    // The one entry is the older clip.
    EXPECT_EQ(EntriesIn(temp_.Path()), 1u) << "no temporary file is left";
}

TEST_F(VideoFileWriterTest, AbandonedAndRefusedWritesLeaveNoFile) {
    const std::string path = temp_.File("clip.avi");
    {
        VideoFileWriter writer;
        ASSERT_TRUE(writer.Open(path, RawAvi()));
        const std::vector<uint8_t> pixels = RedOverBlue(VideoRowOrder::TopDown);
        ASSERT_TRUE(writer.AddFrame(ViewOf(pixels, VideoRowOrder::TopDown)));
        // A 4 by 4 picture with its own correct stride of 16 bytes, so its size is the reason for
        // the refusal.
        std::vector<uint8_t> small(4 * 4 * 4, 0);
        EXPECT_FALSE(writer.AddFrame(
            VideoFrameView{small.data(), 4, 4, 16, VideoPixelLayout::Bgrx32, VideoRowOrder::TopDown}))
            << "a frame of another size";
        // One refused frame fails the whole clip: Finish cannot save the good frame added before
        // it.
        EXPECT_EQ(writer.Status(), VideoWriteStatus::Failed);
        EXPECT_FALSE(writer.Finish());
    }
    {
        VideoFileWriter writer;
        // This writer is destroyed without Finish, which has to discard what Open began.
        ASSERT_TRUE(writer.Open(path, RawAvi()));
    }
    // Both writers are gone here, so their cleanup has run.
    EXPECT_EQ(EntriesIn(temp_.Path()), 0u);

    VideoEncoding unknown = RawAvi();
    unknown.videoEncoder = "no-such-encoder";
    VideoFileWriter writer;
    EXPECT_FALSE(writer.Open(path, unknown));
    // The folder does not exist, and Open reports that instead of creating it.
    EXPECT_FALSE(writer.Open(temp_.File("missing/clip.avi"), RawAvi()));
    EXPECT_EQ(EntriesIn(temp_.Path()), 0u);
}

// A video gets the mode the user's umask gives any new file, as the program's other
// outputs do; a video written over an older one keeps that file's mode.
TEST_F(VideoFileWriterTest, AVideoGetsTheModeOfTheOtherOutputs) {
    // A fixed umask makes the expected mode certain: 0666 without the bits of 022 is 0644.
    const mode_t previous = ::umask(022);
    const std::string path = temp_.File("clip.avi");
    VideoFileWriter writer;
    const bool written = WriteClip(writer, path, RawAvi(), 2);
    const auto modeOf = [](const std::string& file) {
        struct stat status {};
        // A file that cannot be examined gives 0, which matches neither expected mode.
        return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
    };
    const mode_t created = modeOf(path);
    // 0640 differs from the 0644 a new file would get, so the last check can tell a kept mode from
    // a fresh one.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    VideoFileWriter again;
    const bool rewritten = WriteClip(again, path, RawAvi(), 2);
    ::umask(previous);
    ASSERT_TRUE(written);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(created, 0644u);
    EXPECT_EQ(modeOf(path), 0640u);
}

TEST_F(VideoFileWriterTest, KnowsItsLibrariesAndSizes) {
    EXPECT_TRUE(VideoFileWriter::HasMuxer("vcd"));
    EXPECT_TRUE(VideoFileWriter::HasMuxer("svcd"));
    EXPECT_FALSE(VideoFileWriter::HasMuxer("no-such-muxer"));
    EXPECT_TRUE(VideoFileWriter::HasEncoder("mpeg2video"));
    EXPECT_FALSE(VideoFileWriter::HasEncoder("no-such-encoder"));
    EXPECT_TRUE(VideoFileWriter::EncoderAcceptsSize("mpeg4", 64, 48));
    // The height 47 is odd, and the size is refused for that encoder where 48 is accepted.
    EXPECT_FALSE(VideoFileWriter::EncoderAcceptsSize("mpeg4", 64, 47));
    // A width of zero is refused even for uncompressed video.
    EXPECT_FALSE(VideoFileWriter::EncoderAcceptsSize("rawvideo", 0, 48));
}

}  // namespace
}  // namespace tarveny
