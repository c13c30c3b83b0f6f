/*
 * Writes small clips with AviWriter and checks them from outside, by probing the streams or by
 * reading the frames back. The writer is used in the order Open, then AddFrame and AddAudio in
 * turn, then Close, and WriteClip in the fixture runs that whole path for the tests that need a
 * finished file. The refusal tests drive the writer directly and also check that no file is left
 * behind. The tests write to the same path_, which lies in the fixture's temporary folder.
 */
#include "output/video/avi_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "output/video/fourcc.h"
#include "platform/video_frame_reader.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;

// A bottom-up 24-bit DIB frame: the top half red, the bottom half of the shade given.
std::vector<uint8_t> DibFrame(uint8_t shade) {
    const auto info = MakeBitmapInfo(kWidth, kHeight, BitmapKind::Rgb24);
    // DIB rows are padded to a multiple of 4 bytes. At 64 pixels a row is 192 bytes, already such
    // a multiple, so no padding is added; another kWidth could need it.
    const std::size_t stride = static_cast<std::size_t>(kWidth) * 3;
    std::vector<uint8_t> pixels(stride * kHeight, shade);
    // Rows are stored from the bottom up, so the second half of the buffer is the upper half of
    // the picture. Pixels are in the order blue, green, red, which is why index 2 holds the 255.
    for (int32_t row = kHeight / 2; row < kHeight; ++row) {
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t* pixel = &pixels[row * stride + static_cast<std::size_t>(x) * 3];
            pixel[0] = 0;
            pixel[1] = 0;
            pixel[2] = 255;
        }
    }
    return pixels;
}

class AviWriterTest : public test::TempFolderTest {
  protected:
    bool WriteClip(uint32_t compressor, int32_t frames, float fps) {
        const auto format = MakeBitmapInfo(kWidth, kHeight, BitmapKind::Rgb24);
        AviWriter writer;
        if (!writer.Open(path_, *format, frames, fps, compressor, 9000, 15, 10,
                         AviAudioFormat{})) {
            return false;
        }
        const std::vector<int16_t> tone = test::MakeTestTone(44100, 2, frames / fps);
        // Dividing by 2 and multiplying again makes the share even, so a slice holds whole left
        // and right pairs and the next one starts on the left channel: a share of 2943 would
        // become 2942. The few samples left over at the end are not written.
        const std::size_t perFrame = tone.size() / static_cast<std::size_t>(frames) / 2 * 2;
        for (int32_t i = 0; i < frames; ++i) {
            // The lower half gets a different shade in successive frames: 0, 20, 40 and so on. Up
            // to 13 frames the product still fits in a byte.
            const std::vector<uint8_t> pixels = DibFrame(static_cast<uint8_t>(i * 20));
            if (!writer.AddFrame(pixels.data()) ||
                !writer.AddAudio({tone.data() + perFrame * i, perFrame})) {
                return false;
            }
        }
        // The result of Close is part of the answer, so a clip that fails while being finished
        // counts as not written.
        return writer.Close();
    }

    // temp_ belongs to the base class, which is constructed first, so it can be used in this
    // initializer.
    std::string path_ = temp_.File("clip.avi");
};

TEST_F(AviWriterTest, EachCompressorWritesItsCodecBesidePcmSound) {
    struct Case {
        uint32_t fourcc;
        const char* codec;
        const char* tag;
    };
    const Case cases[] = {
        {kFourccUncompressed, "rawvideo", "[0][0][0][0]"},
        {kFourccXvid, "mpeg4", "XVID"},
        {kFourccMotionJpeg, "mjpeg", "MJPG"},
        {kFourccCinepak, "cinepak", "cvid"},
    };
    for (const Case& item : cases) {
        // The cases share one path, so each clip replaces the one before. The assertion stops the
        // test on a failed write, since the probe would have no valid clip to describe.
        ASSERT_TRUE(WriteClip(item.fourcc, 6, 29.970029f)) << item.codec;
        const auto streams = test::ProbeStreams(
            path_, "codec_type,codec_name,codec_tag_string,width,height,nb_frames,avg_frame_rate,"
                   "sample_rate,channels");
        EXPECT_TRUE(test::HasStream(streams, {{"codec_type", "video"},
                                              {"codec_name", item.codec},
                                              {"codec_tag_string", item.tag},
                                              {"width", "64"},
                                              {"height", "48"},
                                              {"nb_frames", "6"}}))
            << test::DescribeStreams(streams);
        // The declared rate: 29.970029 cut to thousandths.
        EXPECT_DOUBLE_EQ(test::FieldValue(test::StreamOfType(streams, "video"), "avg_frame_rate"),
                         29.970)
            << test::DescribeStreams(streams);
        EXPECT_TRUE(test::HasStream(streams, {{"codec_type", "audio"},
                                              {"codec_name", "pcm_s16le"},
                                              {"sample_rate", "44100"},
                                              {"channels", "2"}}))
            << item.codec;
    }
}

TEST_F(AviWriterTest, UncompressedFramesReadBackRedOnTop) {
    ASSERT_TRUE(WriteClip(kFourccUncompressed, 2, 15));
    VideoFrameReader reader;
    ASSERT_TRUE(reader.Open(path_));
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(reader.ReadNextFrame(rgb));
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 0);
    // The reader gives rows from the top down, so this is the first byte of the last row: 47 × 64
    // × 3 = 9024.
    const std::size_t bottom = static_cast<std::size_t>(kHeight - 1) * kWidth * 3;
    EXPECT_EQ(rgb[bottom], 0) << "the bottom half keeps frame 0's black";
}

TEST_F(AviWriterTest, RefusesFramesPastTheAnnouncedCount) {
    const auto format = MakeBitmapInfo(kWidth, kHeight, BitmapKind::Rgb24);
    AviWriter writer;
    // Three frames are announced and no audio format is passed, so the file has no sound stream.
    // The fourth frame fails, which closes the writer and removes the unfinished file.
    ASSERT_TRUE(writer.Open(path_, *format, 3, 15, kFourccUncompressed, -1, -1, -1));
    const std::vector<uint8_t> pixels = DibFrame(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(writer.AddFrame(pixels.data()));
    }
    EXPECT_FALSE(writer.AddFrame(pixels.data()));
    EXPECT_FALSE(writer.AddAudio(std::vector<int16_t>(4, 0))) << "no sound stream";
    EXPECT_FALSE(writer.IsOpen()) << "a failed write closes the writer";
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(AviWriterTest, RefusesWhatItCannotWrite) {
    const auto format = MakeBitmapInfo(kWidth, kHeight, BitmapKind::Rgb24);
    const auto grey = MakeBitmapInfo(kWidth, kHeight, BitmapKind::Grey8);
    // 49 rows, an odd height. It is tried with Xvid, an MPEG-4 codec whose pictures carry colour
    // at half the height.
    const auto odd = MakeBitmapInfo(kWidth, kHeight + 1, BitmapKind::Rgb24);
    // One writer serves the five refused calls, so a failed Open must leave it closed, and Close
    // must then report false.
    AviWriter writer;
    EXPECT_FALSE(writer.Open(path_, *grey, 3, 15, kFourccUncompressed, -1, -1, -1));
    EXPECT_FALSE(writer.Open(path_, *odd, 3, 15, kFourccXvid, -1, -1, -1));
    EXPECT_FALSE(writer.Open(path_, *format, 3, 15, MakeFourcc('Z', 'Z', 'Z', 'Z'), -1, -1, -1));
    EXPECT_FALSE(writer.Open(path_, *format, 3, 0, kFourccUncompressed, -1, -1, -1));
    EXPECT_FALSE(writer.Open(path_, *format, 3, 15, kFourccUncompressed, -1, -1, -1,
                             AviAudioFormat{22050, 1, 16}));
    EXPECT_FALSE(writer.Close()) << "never opened";
    EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace tarveny
