/*
 * Checks a mixer that turns a movie's sounds into one block of interleaved stereo samples per
 * movie frame. MixerOf builds a movie around a single flat-level sound and MixLeft collects one
 * channel, so a test can read voices, gain and end points straight from the sample values. Mixing
 * or skipping a frame moves the mixer on, so the order of the calls decides what comes out, and a
 * test that compares two results uses two mixers.
 */
#include "flash/sound/sound_mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "authoring/swf/swf_sound_tags.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

// Low enough that two voices add up to 16384 and still fit in int16_t, while four would reach
// 32768 and clip.
constexpr int16_t kLevel = 8192;

// A mixer of a movie at a frame rate whose sound 1 is a constant level, `frames` long at
// 44100 Hz.
SoundMixer MixerOf(int64_t frames, double framesPerSecond = 12) {
    const std::vector<int16_t> pcm(static_cast<std::size_t>(frames), kLevel);
    auto model = MovieModel::Parse(test::MovieOfFrames(
        {{DefineSoundPcm(1, {44100, false, true}, pcm)}},
        {.version = 6, .widthPixels = 10, .heightPixels = 10, .framesPerSecond = framesPerSecond}));
    // An ASSERT cannot stand here: it returns without a value, and this function has to return a
    // mixer.
    EXPECT_NE(model, nullptr);
    return SoundMixer(std::move(model));
}

// The left channel of the next frames.
std::vector<int16_t> MixLeft(SoundMixer& mixer, int frames, int channel = 0) {
    std::vector<int16_t> left;
    for (int frame = 0; frame < frames; ++frame) {
        const std::vector<int16_t> mixed = mixer.MixFrame();
        // Left and right samples alternate, so channel 0 reads indexes 0, 2, 4 and channel 1 reads
        // 1, 3, 5.
        for (std::size_t index = static_cast<std::size_t>(channel); index < mixed.size(); index += 2) {
            left.push_back(mixed[index]);
        }
    }
    return left;
}

TEST(SoundMixerTest, EachFrameGetsItsShareOfTheRateAndNothingDrifts) {
    // At 24 frames a second the share is 1837.5: the first frame gets 1837, and the lost halves
    // must come back for 96 frames to reach 176400.
    const struct {
        double framesPerSecond;
        int64_t firstFrame;
    } cases[] = {{12, 3675}, {24, 1837}, {30, 1470}, {7.5, 5880}, {25, 1764}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesPerSecond);
        SoundMixer mixer = MixerOf(10, c.framesPerSecond);
        EXPECT_EQ(std::ssize(mixer.MixFrame()), 2 * c.firstFrame);
        int64_t total = 2 * c.firstFrame;
        // The first frame is already counted, hence one less: at 7.5 frames a second 29 of 30
        // remain.
        const int frames = static_cast<int>(c.framesPerSecond * 4) - 1;  // four seconds in all
        for (int frame = 0; frame < frames; ++frame) {
            total += std::ssize(mixer.MixFrame());
        }
        EXPECT_EQ(total, 2 * 4 * 44100);
    }
}

TEST(SoundMixerTest, SkippedFramesMoveTheSoundOnAsMixedOnesDo) {
    // Three frames use up 11025 of the 11125 samples, so the fourth holds the last 100 and then
    // silence.
    SoundMixer mixed = MixerOf(3675 * 3 + 100);
    SoundMixer skipped = MixerOf(3675 * 3 + 100);
    mixed.StartSound(1, SwfSoundInfo{});
    skipped.StartSound(1, SwfSoundInfo{});
    MixLeft(mixed, 3);
    skipped.SkipFrame();
    skipped.SkipFrame();
    skipped.SkipFrame();
    const std::vector<int16_t> fourth = MixLeft(skipped, 1);
    EXPECT_EQ(fourth, MixLeft(mixed, 1));
    EXPECT_EQ(std::count(fourth.begin(), fourth.end(), kLevel), 100);
}

TEST(SoundMixerTest, InAndOutPointsLimitTheSound) {
    SoundMixer mixer = MixerOf(10000);
    mixer.StartSound(1, SwfSoundInfo{.inPoint = 1000, .outPoint = 3000});
    const std::vector<int16_t> left = MixLeft(mixer, 1);
    // The out point itself is not played: 3000 - 1000 = 2000 samples, at indexes 0 to 1999.
    EXPECT_EQ(std::count(left.begin(), left.end(), kLevel), 2000);
    EXPECT_EQ(left[1999], kLevel);
    EXPECT_EQ(left[2000], 0);
}

TEST(SoundMixerTest, TheEnvelopeShapesEachChannel) {
    SoundMixer mixer = MixerOf(10000);
    // Each point is a position, a left level and a right level, with 32768 as full.
    mixer.StartSound(1, SwfSoundInfo{.envelope = {{0, 32768, 0}, {4410, 0, 32768}}});
    const std::vector<int16_t> left = MixLeft(mixer, 1, 0);
    SoundMixer again = MixerOf(10000);
    again.StartSound(1, SwfSoundInfo{.envelope = {{0, 32768, 0}, {4410, 0, 32768}}});
    const std::vector<int16_t> right = MixLeft(again, 1, 1);
    EXPECT_EQ(left[0], kLevel);
    EXPECT_EQ(right[0], 0);
    EXPECT_NEAR(left[2205], kLevel / 2, 2);
    EXPECT_NEAR(right[2205], kLevel / 2, 2);
    // The frame ends before the ramp does: 8192 * 736 / 4410 rounds to 1367.
    EXPECT_EQ(left[3675 - 1], std::lround(kLevel * (4410.0 - 3674) / 4410));
}

TEST(SoundMixerTest, SyncNoMultipleKeepsOneVoiceOfASound) {
    for (const bool noMultiple : {false, true}) {
        SoundMixer mixer = MixerOf(10000);
        mixer.StartSound(1, SwfSoundInfo{});
        mixer.StartSound(1, SwfSoundInfo{.syncNoMultiple = noMultiple});
        EXPECT_EQ(MixLeft(mixer, 1)[100], noMultiple ? kLevel : 2 * kLevel) << noMultiple;
    }
}

TEST(SoundMixerTest, LoudVoicesAreClippedAndTooManyAreRefused) {
    SoundMixer mixer = MixerOf(10000);
    // Runs kMaxVoices + 1 times, so just the last start is refused.
    for (std::size_t voice = 0; voice <= SoundMixer::kMaxVoices; ++voice) {
        mixer.StartSound(1, SwfSoundInfo{});
    }
    EXPECT_EQ(MixLeft(mixer, 1)[0], 32767);
    EXPECT_EQ(mixer.Diagnostics().limitRefusals, 1);
}

TEST(SoundMixerTest, CutSoundInfoIsSkipped) {
    SoundMixer mixer = MixerOf(10000);
    // A SOUNDINFO that says it has an in point and stops short, and a button sound table
    // cut inside its second entry.
    mixer.StartSound(1, std::vector<uint8_t>{0x01, 0x10});
    mixer.StartButtonSound(std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00, 0x04}, 1);
    mixer.StartButtonSound(std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00, 0x00}, 1);
    // Only the whole button entry plays.
    const std::vector<int16_t> left = MixLeft(mixer, 1);
    // Two voices would give 16384 and none would give 0, so a frame full of kLevel means that one
    // voice plays.
    EXPECT_EQ(std::count(left.begin(), left.end(), kLevel), std::ssize(left));
}

}  // namespace
}  // namespace tarveny
