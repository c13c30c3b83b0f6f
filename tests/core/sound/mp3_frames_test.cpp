/*
 * Checks the two ways of going through MP3 data: WalkMp3Frames adds up frames, bytes and samples,
 * while SplitMp3Frames lists where each frame lies. Both must stop at the same place when a header
 * is invalid or the bytes run out, and count whole frames only.
 */
#include "core/sound/mp3_frames.h"

#include <gtest/gtest.h>

#include "core/sound/mp3_encoder.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

// One MPEG-1 Layer III frame of 128 kbit/s at 44100 Hz without padding: 417 bytes.
std::vector<uint8_t> Mpeg1Frame() {
    // 144 * 128000 / 44100 = 417.96, cut to 417. The zero bytes after the header suffice, as only
    // headers matter for the walk.
    std::vector<uint8_t> frame(417, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB;
    frame[2] = 0x90;
    frame[3] = 0x64;
    return frame;
}

TEST(Mp3FramesTest, WalkStopsAtAnInvalidHeaderAndShortBytes) {
    // Three bytes cannot hold a four-byte header.
    EXPECT_EQ(WalkMp3Frames(std::vector<uint8_t>{0xFF, 0xFB, 0x90}).frames, 0);
    std::vector<uint8_t> bytes = Mpeg1Frame();
    // Enough bytes for another header, but 0x12 does not start with the sync bits.
    bytes.insert(bytes.end(), {0x12, 0x34, 0x56, 0x78, 0x9A});
    const Mp3FrameWalk walk = WalkMp3Frames(bytes);
    EXPECT_EQ(walk.frames, 1);
    EXPECT_EQ(walk.audioBytes, 417);
    EXPECT_EQ(walk.totalSamples, 1152);
    const std::vector<Mp3Frame> frames = SplitMp3Frames(bytes);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].offset, 0u);
    EXPECT_EQ(frames[0].size, 417u);
}

TEST(Mp3FramesTest, SplitAndWalkAgreeAndCountOnlyWholeFrames) {
    Mp3Encoder encoder;
    ASSERT_TRUE(encoder.Open(22050, Mp3ChannelMode::Mono, 32));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encoder.Encode(test::MakeTestTone(22050, 1, 0.2), bytes));
    ASSERT_TRUE(encoder.Finish(bytes));

    const std::vector<Mp3Frame> frames = SplitMp3Frames(bytes);
    const Mp3FrameWalk walk = WalkMp3Frames(bytes);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(walk.frames, static_cast<int64_t>(frames.size()));
    EXPECT_EQ(walk.totalSamples, walk.frames * 576);
    EXPECT_EQ(walk.audioBytes, static_cast<int64_t>(frames.back().offset + frames.back().size));

    // Keeps the first frame and three bytes of the second, one short of a header.
    std::vector<uint8_t> cut(bytes.begin(),
                             bytes.begin() + static_cast<std::ptrdiff_t>(frames[1].offset + 3));
    EXPECT_EQ(SplitMp3Frames(cut).size(), 1u);
    EXPECT_EQ(WalkMp3Frames(cut).audioBytes, static_cast<int64_t>(frames[0].size));
    // Spoils the sync of the first frame, after which nothing whole is left to count.
    cut[0] = 0;
    EXPECT_TRUE(SplitMp3Frames(cut).empty());
    EXPECT_EQ(WalkMp3Frames(cut).audioBytes, 0);
}

}  // namespace
}  // namespace tarveny
