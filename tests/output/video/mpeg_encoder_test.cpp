/*
 * Encodes forty frames of a moving pattern with a tone and judges the files from outside, with a
 * stream probe, a frame reader and the real vcdimager. One helper supplies the video and audio
 * callbacks, through which the encoder pulls pictures and sound blocks while MakeMpegFile runs.
 * Frame and block sizes are read inside the callbacks, because the kind and television standard
 * reach the encoder through that call. Further tests compare two row orders byte for byte and
 * check that an aborted or refused job leaves nothing behind.
 */
#include "output/video/mpeg_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/files/file_bytes.h"
#include "platform/process.h"
#include "platform/video_frame_reader.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

constexpr int32_t kFrames = 40;

// The encoder's self-test pattern: bits of x ^ y in blue, green and red, bottom row first.
void DrawPattern(MpegEncoder& encoder, int32_t frame) {
    std::vector<uint8_t>& pixels = encoder.FrameBuffer();
    const int32_t width = encoder.GetWidth();
    for (int32_t y = 0; y < encoder.GetHeight(); ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Adding the frame number shifts the pattern from one picture to the next. At x = 20,
            // y = 4, frame 0 the bits are 20 ^ 4 = 16, so blue is 255 and green and red are 0.
            const int32_t bits = (x + frame) ^ y;
            pixel[0] = (bits & 16) != 0 ? 255 : 0;
            pixel[1] = (bits & 32) != 0 ? 255 : 0;
            pixel[2] = (bits & 64) != 0 ? 255 : 0;
            pixel[3] = 255;
        }
    }
}

// A triangle tone, the same on both channels.
int16_t Triangle(int64_t sample) {
    // Rises from -15000 at sample 0 to 15000 at sample 50 and is back at sample 100: 441 Hz at
    // 44,100 samples a second.
    const int64_t phase = sample % 100;
    return static_cast<int16_t>((phase < 50 ? phase : 100 - phase) * 600 - 15000);
}

// One entry for each call of the audio callback, in call order. Encode appends without clearing,
// so an object used twice holds the blocks of both runs.
struct Pulled {
    std::vector<int32_t> blockSamples;
    std::vector<int32_t> blockBytes;
};

// How the video callback hands the pattern over: the encoder's buffer, bottom row first,
// or rows of its own stored top row first, given by the last with a negative stride.
enum class Rows { BottomUpBuffer = 1, TopDownUpwards };

// Encodes the pattern and tone; the video callback aborts at frame abortAt.
bool Encode(MpegEncoder& encoder, MpegKind kind, bool pal, const std::string& path,
            Pulled& pulled, int32_t abortAt = -1, Rows rows = Rows::BottomUpBuffer) {
    // Declared outside the callback because pixels still points into it after the callback has
    // returned.
    std::vector<uint8_t> topDown;
    const double fps = pal ? 25.0 : 30000.0 / 1001.0;
    // The sound lasts as long as the pictures: 44100 * 40 / 25 = 70,560 samples for PAL, and
    // 58,858.8 cut to 58,858 for NTSC.
    const auto samples = static_cast<int64_t>(44100 * kFrames / fps);
    // Carried from block to block, so the tone runs on without a jump where blocks meet.
    int64_t nextSample = 0;
    auto video = [&](int32_t frame, int32_t& stride, const uint8_t*& pixels) {
        if (frame == abortAt) {
            return MpegEncoder::kAbortStatus;
        }
        DrawPattern(encoder, frame);
        stride = encoder.GetWidth() * 4;
        pixels = encoder.FrameBuffer().data();
        if (rows == Rows::TopDownUpwards) {
            const std::vector<uint8_t>& bottomUp = encoder.FrameBuffer();
            const auto rowBytes = static_cast<std::size_t>(stride);
            const auto height = static_cast<std::size_t>(encoder.GetHeight());
            topDown.resize(bottomUp.size());
            for (std::size_t row = 0; row < height; ++row) {
                // Turns the picture over: row 0 of the buffer, the bottom one, lands in the last
                // row of topDown.
                std::copy_n(&bottomUp[row * rowBytes], rowBytes,
                            &topDown[(height - 1 - row) * rowBytes]);
            }
            // The pointer goes to the last stored row, the picture's bottom, and the negative
            // stride steps back towards the top. For 352 x 288 that is byte 287 * 1408 = 404,096
            // with a stride of -1408, so the rows are met in the same order as in the encoder's
            // own buffer.
            stride = -stride;
            pixels = topDown.data() + (height - 1) * rowBytes;
        }
        return 0;
    };
    auto audio = [&](int32_t, int32_t& count, int32_t& bytes, const int16_t*& buffer) {
        std::vector<int16_t>& block = encoder.AudioBuffer();
        count = encoder.GetSamplesPerBlock();
        bytes = encoder.GetBytesPerBlock();
        for (int32_t i = 0; i < count; ++i) {
            block[static_cast<std::size_t>(i) * 2] = Triangle(nextSample + i);
            block[static_cast<std::size_t>(i) * 2 + 1] = Triangle(nextSample + i);
        }
        nextSample += count;
        pulled.blockSamples.push_back(count);
        pulled.blockBytes.push_back(bytes);
        buffer = block.data();
        return 0;
    };
    return encoder.MakeMpegFile(video, audio, kind, pal, path, kFrames, 44100, true, samples);
}

class MpegEncoderTest : public test::TempFolderTest {};

TEST_F(MpegEncoderTest, LibrariesHoldTheEncodersAndMuxers) {
    EXPECT_TRUE(LoadMpegEncoder());
}

TEST_F(MpegEncoderTest, WritesEachStandardsStreams) {
    struct Case {
        MpegKind kind;
        bool pal;
        const char* codec;
        const char* width;
        const char* height;
        const char* rate;
        const char* type;
    };
    const Case cases[] = {
        {MpegKind::VideoCd, true, "mpeg1video", "352", "288", "25/1", "vcd2"},
        {MpegKind::VideoCd, false, "mpeg1video", "352", "240", "30000/1001", "vcd2"},
        {MpegKind::SuperVideoCd, true, "mpeg2video", "480", "576", "25/1", "svcd"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.codec + std::string(" ") + item.height);
        // The three cases share this path, so the second and third encodes also have to replace an
        // existing file.
        const std::string path = temp_.File("movie.mpg");
        MpegEncoder encoder;
        Pulled pulled;
        ASSERT_TRUE(Encode(encoder, item.kind, item.pal, path, pulled));
        const auto streams = test::ProbeStreams(
            path, "codec_type,codec_name,width,height,r_frame_rate,display_aspect_ratio,"
                  "sample_rate,channels,bit_rate,duration");
        EXPECT_TRUE(test::HasStream(streams, {{"codec_type", "video"},
                                              {"codec_name", item.codec},
                                              {"width", item.width},
                                              {"height", item.height},
                                              {"r_frame_rate", item.rate}}))
            << test::DescribeStreams(streams);
        EXPECT_TRUE(test::HasStream(streams, {{"codec_type", "audio"},
                                              {"codec_name", "mp2"},
                                              {"sample_rate", "44100"},
                                              {"channels", "2"},
                                              {"bit_rate", "224000"}}))
            << test::DescribeStreams(streams);
        VideoFrameReader reader;
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(reader.CountFrames(1000), kFrames);
        // MPEG-1 keeps pixel shapes from a table: 4:3 is met within 2 %.
        EXPECT_NEAR(test::FieldValue(test::StreamOfType(streams, "video"), "display_aspect_ratio"),
                    4.0 / 3.0, 4.0 / 3.0 * 0.02);
        const double fps = item.pal ? 25.0 : 30000.0 / 1001.0;
        // For PAL this expects 40 / 25 = 1.6 seconds of sound, give or take one frame of 0.04.
        EXPECT_NEAR(test::FieldValue(test::StreamOfType(streams, "audio"), "duration"),
                    kFrames / fps, 1 / fps);

        ProcessRequest image;
        image.program = "vcdimager";
        image.arguments = {"--iso-volume-label=Show", std::string("--type=") + item.type,
                           "movie.mpg"};
        // The bare name movie.mpg is looked up here, and the image files land in the temporary
        // folder too.
        image.workingFolder = temp_.Path().string();
        image.output = ProcessOutput::CaptureWithErrors;
        const ProcessResult result = RunProcess(image);
        ASSERT_TRUE(result.started) << "vcdimager is missing: scripts/install-deps.sh installs it";
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        const std::string said = result.standardOutput + result.standardError;
        // An exit code of 0 is not enough: a stream that is accepted but raises this question
        // fails as well. Both outputs are searched, so it does not matter which one carries it.
        EXPECT_EQ(said.find("are we creating a X(S)VCD?"), std::string::npos) << said;
    }
}

// Rows stored top row first and read upwards make the very stream of the same picture in
// the encoder's buffer.
TEST_F(MpegEncoderTest, TopDownRowsGivenUpwardsMakeTheSameStream) {
    const std::string bottomUpPath = temp_.File("bottom-up.mpg");
    const std::string topDownPath = temp_.File("top-down.mpg");
    // One encoder makes both files, so anything the first run left behind in it would show up as a
    // difference.
    MpegEncoder encoder;
    Pulled pulled;
    ASSERT_TRUE(Encode(encoder, MpegKind::VideoCd, true, bottomUpPath, pulled));
    ASSERT_TRUE(Encode(encoder, MpegKind::VideoCd, true, topDownPath, pulled, -1,
                       Rows::TopDownUpwards));
    const auto bottomUp = ReadFileBytes(bottomUpPath, 1 << 26);
    const auto topDown = ReadFileBytes(topDownPath, 1 << 26);
    ASSERT_TRUE(bottomUp && topDown);
    // Keeps two empty or tiny files from passing as equal.
    EXPECT_GT(bottomUp->size(), 10000U);
    // Compared as a plain bool, so a mismatch does not print two whole files.
    EXPECT_TRUE(*bottomUp == *topDown);
}

TEST_F(MpegEncoderTest, NtscVideoCdPullsBlocksOf1520Samples) {
    MpegEncoder encoder;
    Pulled pulled;
    ASSERT_TRUE(Encode(encoder, MpegKind::VideoCd, false, temp_.File("movie.mpg"), pulled));
    EXPECT_EQ(encoder.GetWidth(), 352);
    EXPECT_EQ(encoder.GetHeight(), 240);
    // 1,520 samples of two channels at two bytes each make 6,080 bytes. An NTSC frame lasts about
    // 1,471.5 samples, so a block is slightly longer than a frame.
    EXPECT_EQ(encoder.GetSamplesPerBlock(), 1520);
    EXPECT_EQ(encoder.GetBytesPerBlock(), 6080);
    ASSERT_FALSE(pulled.blockSamples.empty());
    EXPECT_EQ(pulled.blockSamples.front(), 1520);
    EXPECT_EQ(pulled.blockBytes.front(), 6080);
}

TEST_F(MpegEncoderTest, AbortAndRefusalLeaveNoFile) {
    const std::string path = temp_.File("movie.mpg");
    MpegEncoder encoder;
    Pulled pulled;
    EXPECT_FALSE(Encode(encoder, MpegKind::VideoCd, true, path, pulled, 20));
    EXPECT_EQ(encoder.GetStatus(), VideoWriteStatus::Failed);
    // Generic, so one object fits both callback signatures. It sets no outputs: the requests below
    // are meant to be refused on their arguments alone.
    auto never = [](auto&&...) { return 0; };
    EXPECT_FALSE(encoder.MakeMpegFile(never, never, MpegKind::VideoCd, true, path, kFrames, 48000,
                                      true, 100))
        << "48,000 Hz";
    EXPECT_FALSE(encoder.MakeMpegFile(never, never, MpegKind::VideoCd, true, path, kFrames, 44100,
                                      false, 100))
        << "mono";
    EXPECT_FALSE(encoder.MakeMpegFile(never, never, static_cast<MpegKind>(7), true, path, kFrames,
                                      44100, true, 100));
    // Covers the aborted run and the three refusals together: not even a partial file may remain.
    EXPECT_TRUE(std::filesystem::is_empty(temp_.Path()));
}

}  // namespace
}  // namespace tarveny
