/*
 * Mixes clips of one constant sample value, so that each expected mix follows from simple
 * arithmetic. The tests that mix add their clips first, then call FindPeak, and only then MixBlock
 * or WriteRaw. Lengths and starts are counted in frames, while the mixed output is interleaved
 * stereo with two samples per frame.
 */
#include "media/sound_track.h"

#include <gtest/gtest.h>

#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class SoundTrackTest : public test::TempFolderTest {
protected:
    std::unique_ptr<SoundClip> ConstantClip(int16_t value, int64_t frames, int64_t start, int channels = 2) {
        const std::string source = temp_.File("source" + std::to_string(count_) + ".wav");
        test::WriteWav(source, 44100, channels, 16,
                       test::ToBytes(std::vector<int16_t>(static_cast<size_t>(frames * channels), value)));
        // The number goes up only here, so a source and its clip share it: the first call uses
        // source0.wav and clip0.wav. Tests rely on these names.
        return std::make_unique<SoundClip>(44100, channels, 2, start, frames, ClipRepeat::Once, source,
                                           temp_.File("clip" + std::to_string(count_++) + ".wav"),
                                           static_cast<uint64_t>(frames * channels * 2));
    }

    int count_ = 0;
};

TEST_F(SoundTrackTest, TwoClipsAtTheLimitAreScaledByAboutAHalf) {
    SoundTrack track;
    ASSERT_TRUE(track.AddClip(ConstantClip(32765, 100, 0)));
    ASSERT_TRUE(track.AddClip(ConstantClip(32765, 100, 0)));
    ASSERT_TRUE(track.FindPeak());
    // The sum, 65530, does not fit in 16 bits. Scaling by about a half brings it back to 32765,
    // give or take one for rounding.
    EXPECT_EQ(track.GetMaximum(), 2 * 32765);
    const std::vector<int16_t> mix = test::ToSamples(track.MixBlock(100));
    ASSERT_EQ(mix.size(), 200u);
    for (const int16_t sample : mix) {
        ASSERT_NEAR(sample, 32765, 1);
    }
}

TEST_F(SoundTrackTest, OneClipIsNeverScaledButLimited) {
    SoundTrack track;
    ASSERT_TRUE(track.AddClip(ConstantClip(32767, 10, 0)));
    ASSERT_TRUE(track.AddClip(ConstantClip(-32768, 10, 10)));
    ASSERT_TRUE(track.FindPeak());
    // The clips do not overlap, so each block of 10 frames (20 samples) holds one of them. The
    // second call goes on where the first ended.
    EXPECT_EQ(test::ToSamples(track.MixBlock(10)), std::vector<int16_t>(20, 32765));
    EXPECT_EQ(test::ToSamples(track.MixBlock(10)), std::vector<int16_t>(20, -32765));
}

TEST_F(SoundTrackTest, MonoClipIsConvertedToTheTracksFormat) {
    SoundTrack track;
    ASSERT_TRUE(track.AddClip(ConstantClip(1000, 50, 10, 1)));
    // The clip starts at frame 10 and lasts 50.
    EXPECT_EQ(track.UpdateLength(), 60);
    ASSERT_TRUE(track.FindPeak());
    const std::vector<int16_t> mix = test::ToSamples(track.MixBlock(60));
    EXPECT_EQ(mix[0], 0);
    // Samples 20 and 21 are the left and right of frame 10, the clip's first; the mono value goes
    // to both.
    EXPECT_EQ(mix[20], 1000);
    EXPECT_EQ(mix[21], 1000);
}

TEST_F(SoundTrackTest, WriteRawWritesFourBytesPerFrame) {
    SoundTrack track;
    ASSERT_TRUE(track.AddClip(ConstantClip(5, 5000, 3000)));
    ASSERT_TRUE(track.FindPeak());
    const std::string raw = temp_.File("mix.raw");
    ASSERT_TRUE(track.WriteRaw(raw));
    EXPECT_EQ(track.GetLength(), 8000);
    const std::vector<uint8_t> bytes = test::ReadTestFile(raw);
    ASSERT_EQ(bytes.size(), 8000u * 4);
    // Sample 6000 is the left one of frame 3000, where the clip begins after the silence.
    EXPECT_EQ(test::ToSamples(bytes)[2 * 3000], 5);
    EXPECT_FALSE(track.WriteRaw(temp_.File("no-folder/mix.raw")));
}

TEST_F(SoundTrackTest, ClipsThatCannotBeConvertedAreDiscarded) {
    SoundTrack track;
    EXPECT_FALSE(track.AddClip(ConstantClip(1, 10, 0, 3)));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("clip0.wav")));
    EXPECT_EQ(track.UpdateLength(), 0);
    // With no clips UpdateLength returns 0, yet GetLength reports 1.
    EXPECT_EQ(track.GetLength(), 1);
    ASSERT_TRUE(track.AddClip(ConstantClip(1, 10, 0)));
    track.Clear();
    // The refused clip used up number 0, so this one is clip1.wav.
    EXPECT_FALSE(std::filesystem::exists(temp_.File("clip1.wav")));
    EXPECT_EQ(track.UpdateLength(), 0);
}

}  // namespace
}  // namespace tarveny
