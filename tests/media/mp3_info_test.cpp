/*
 * MP3 bytes from the test encoder are measured in two ways, by the info call that also decides
 * whether a file is accepted and by the plain frame walk. Comparing the two with the size of the
 * byte vector shows that both count whole frames only. The encoder output carries no tag, which is
 * why byte counts can be compared exactly.
 */
#include "media/mp3_info.h"

#include <gtest/gtest.h>

#include "core/bytes/byte_order.h"
#include "core/sound/mp3_frames.h"
#include "core/sound/mpeg_audio_header.h"
#include "tests/support/test_sound_files.h"
#include "tests/media/sound_fixtures.h"

namespace tarveny {
namespace {

TEST(Mp3InfoTest, AcceptsTheShowRatesAndRefuses48000) {
    struct Case {
        int rate;
        int channels;
        bool accepted;
    };
    for (const Case& c : {Case{11025, 1, true}, Case{22050, 2, true}, Case{44100, 2, true},
                          Case{48000, 2, false}}) {
        SCOPED_TRACE(c.rate);
        // Half a second of sound; 11025 / 2 is cut to 5512 frames.
        const int frames = c.rate / 2;
        const std::vector<uint8_t> bytes =
            test::EncodeMp3(test::MakeSine(440, c.rate, c.channels, frames), c.rate, c.channels);
        Mp3Info info;
        // An ASSERT, because the fields read below mean nothing when the answer is not the
        // expected one.
        ASSERT_EQ(GetMp3Info(bytes, info), c.accepted);
        if (!c.accepted) {
            continue;
        }
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.audioBytes, static_cast<int64_t>(bytes.size()));
        // The encoder adds its delay and pads the last frame.
        EXPECT_GE(info.totalSamples, frames);
        EXPECT_LT(info.totalSamples, frames + 3 * 1152);
    }
}

TEST(Mp3InfoTest, OurMp3sStartWithAnAudioFrame) {
    const std::vector<uint8_t> bytes = test::EncodeMp3(test::MakeSine(440, 44100, 2, 44100), 44100, 2);
    ASSERT_GE(bytes.size(), 4u);
    MpegAudioHeader header;
    // An MPEG audio header is the first four bytes of a frame, most significant byte first.
    ASSERT_TRUE(header.Decode(ReadBigEndian32(bytes.data())));
    EXPECT_EQ(header.GetSampleRate(), 44100);
    // Every frame counts as music: the walk covers the whole file.
    const Mp3FrameWalk walk = WalkMp3Frames(bytes);
    EXPECT_EQ(walk.audioBytes, static_cast<int64_t>(bytes.size()));
    // 1152 samples per channel is the frame length of MPEG-1 Layer III, which 44100 Hz uses.
    EXPECT_EQ(walk.totalSamples, walk.frames * 1152);
}

TEST(Mp3InfoTest, TruncatedLastFrameIsNotCounted) {
    std::vector<uint8_t> bytes = test::EncodeMp3(test::MakeSine(440, 44100, 2, 44100), 44100, 2);
    const Mp3FrameWalk whole = WalkMp3Frames(bytes);
    // Ten bytes less leave the last frame incomplete, and it then drops out as a whole: one frame
    // and 1152 samples fewer.
    bytes.resize(bytes.size() - 10);
    Mp3Info info;
    ASSERT_TRUE(GetMp3Info(bytes, info));
    EXPECT_EQ(info.totalSamples, whole.totalSamples - 1152);
    // Even the shortened size is larger than the audio, as the rest of the cut frame is not
    // counted.
    EXPECT_LT(info.audioBytes, static_cast<int64_t>(bytes.size()));
    const Mp3FrameWalk walk = WalkMp3Frames(bytes);
    EXPECT_EQ(walk.frames, whole.frames - 1);
}

TEST(Mp3InfoTest, RefusesBytesWithoutAFrame) {
    Mp3Info info;
    // Zero bytes contain no sync pattern, so the search finds nothing to measure.
    EXPECT_FALSE(GetMp3Info(std::vector<uint8_t>(100, 0), info));
}

}  // namespace
}  // namespace tarveny
