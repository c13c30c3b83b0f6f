#include "content/sound/music_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarveny {
namespace {

SongStyle ShortSong(uint32_t seed) {
    SongStyle style;
    style.seed = seed;
    style.tempo = 120;
    style.sections = 1;
    return style;
}

// The loudest sample and the root mean square over a stretch of interleaved samples.
struct Level {
    int peak = 0;
    double rms = 0;
};

Level LevelOf(const std::vector<int16_t>& pcm, std::size_t from, std::size_t to) {
    Level level;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        level.peak = std::max(level.peak, std::abs(static_cast<int>(pcm[i])));
        sum += static_cast<double>(pcm[i]) * pcm[i];
    }
    level.rms = std::sqrt(sum / static_cast<double>(to - from));
    return level;
}

TEST(MusicSynthTest, LastsItsBarsAndTwoSecondsOfRinging) {
    // An intro of 2 bars, one section of 8 and an ending of 2: 12 bars of 2 s at 120 bpm.
    const MusicSynth synth(ShortSong(1));
    EXPECT_DOUBLE_EQ(synth.Seconds(), 26.0);
    EXPECT_EQ(synth.RenderPcm().size(), static_cast<std::size_t>(26.0 * 44100) * 2);
    SongStyle waltz = ShortSong(1);
    waltz.beatsPerBar = 3;
    waltz.sections = 3;
    EXPECT_DOUBLE_EQ(MusicSynth(waltz).Seconds(), (2 + 24 + 2) * 1.5 + 2);
}

TEST(MusicSynthTest, TheSameSeedMakesTheSameSongAndAnotherSeedAnotherOne) {
    const std::vector<int16_t> first = MusicSynth(ShortSong(7)).RenderPcm();
    EXPECT_EQ(MusicSynth(ShortSong(7)).RenderPcm(), first);
    EXPECT_NE(MusicSynth(ShortSong(8)).RenderPcm(), first);
}

TEST(MusicSynthTest, PlaysLoudlyWithoutClippingAndFadesOut) {
    const std::vector<int16_t> pcm = MusicSynth(ShortSong(3)).RenderPcm();
    const Level whole = LevelOf(pcm, 0, pcm.size());
    EXPECT_NEAR(whole.peak, 0.89 * 32767, 2);
    // The section (bars 2 to 10) carries the music; the last half second is faded away.
    const std::size_t bar = 2 * 44100 * 2;
    EXPECT_GT(LevelOf(pcm, 2 * bar, 10 * bar).rms, 1500);
    EXPECT_LT(LevelOf(pcm, pcm.size() - 44100, pcm.size()).peak, 500);
}

}  // namespace
}  // namespace tarveny
