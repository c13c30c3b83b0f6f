/*
 * Checks the conversion of 16-bit sound to another sample rate, both in one call with
 * ResamplePcm16 and piece by piece with PcmResampler. Sine waves are used because their pitch and
 * shape can be predicted at the new rate. The factor is the new rate divided by the old, and both
 * ways must give identical samples.
 */
#include "core/sound/pcm_resampler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/sine_signal.h"

namespace tarveny {
namespace {

std::vector<int16_t> ResampleWhole(double factor, const std::vector<int16_t>& input, int channels) {
    // Leaves room for four frames beyond the rounded-up length. The resampler returns frames, not
    // samples, hence the multiplication by channels when the vector is trimmed.
    std::vector<int16_t> output(static_cast<size_t>(std::ceil(input.size() * factor)) + 4 * channels);
    const int64_t frames = ResamplePcm16(factor, input, output, channels);
    output.resize(static_cast<size_t>(frames * channels));
    return output;
}

TEST(PcmResamplerTest, FactorOneCopiesTheInputExactly) {
    // Lengths around the window: a pass of 4076 frames after a first fill of 4086.
    for (int frames : {1, 100, 4085, 4086, 4087, 8161, 8162, 8192, 12000}) {
        SCOPED_TRACE(frames);
        const std::vector<int16_t> input = test::MakeSine(1000, 44100, 2, frames, 30000);
        EXPECT_EQ(ResampleWhole(1.0, input, 2), input);
    }
}

TEST(PcmResamplerTest, HalfFactorHalvesTheFrames) {
    const std::vector<int16_t> input = test::MakeSine(500, 44100, 1, 8192);
    const std::vector<int16_t> output = ResampleWhole(0.5, input, 1);
    EXPECT_NEAR(static_cast<double>(output.size()), 4096.0, 2.0);
    // Half the samples played at half the rate keep the pitch of 500 Hz.
    EXPECT_NEAR(test::MeasureFrequency(output, 1, 22050), 500.0, 2.0);
}

TEST(PcmResamplerTest, OutputIsLimitedToTheMaximum) {
    const std::vector<int16_t> input = test::MakeSine(500, 22050, 1, 5000);
    std::vector<int16_t> output(3000);
    // Doubling 5000 frames would give 10000, but the output has room for 3000.
    EXPECT_EQ(ResamplePcm16(2.0, input, output, 1), 3000);
}

TEST(PcmResamplerTest, PiecesGiveTheSameSoundAsTheWholeInput) {
    struct Case {
        int from;
        int to;
        int channels;
    };
    for (const Case& c : {Case{22050, 44100, 2}, Case{48000, 44100, 2}, Case{48000, 44100, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const std::vector<int16_t> input = test::MakeSine(440, c.from, c.channels, c.from * 2);
        const double factor = static_cast<double>(c.to) / c.from;
        PcmResampler resampler(factor, c.channels);
        ASSERT_TRUE(resampler.IsValid());
        std::vector<int16_t> pieces;
        // 2048 samples are 1024 stereo frames; the even number keeps left and right together in
        // each piece.
        constexpr size_t kPieceSamples = 4096 / 2;
        for (size_t at = 0; at < input.size(); at += kPieceSamples) {
            const size_t count = std::min(kPieceSamples, input.size() - at);
            resampler.Push(std::span(input).subspan(at, count), pieces);
        }
        // Must come before the comparison, since it brings out the frames still waiting for later
        // input.
        resampler.Finish(pieces);
        const std::vector<int16_t> whole = ResampleWhole(factor, input, c.channels);
        // Exact equality: where the input is cut must not change a single sample.
        EXPECT_EQ(pieces, whole);
        // The input lasts two seconds, so 48000 to 44100 should give about 88200 frames.
        EXPECT_NEAR(static_cast<double>(whole.size() / c.channels), c.to * 2.0, 3.0);
        EXPECT_NEAR(test::MeasureFrequency(whole, c.channels, c.to), 440.0, 1.0);
        // Against the sine itself at the new rate, away from the ends.
        const std::vector<int16_t> expected = test::MakeSine(440, c.to, c.channels, c.to);
        // The odd step makes the samples alternate between left and right in stereo.
        for (size_t i = 0; i < expected.size(); i += 97) {
            ASSERT_NEAR(whole[i], expected[i], 300) << "sample " << i;
        }
    }
}

TEST(PcmResamplerTest, RefusesFactorsAndChannelsOutsideItsRange) {
    // 0.01 is too small a factor, 40 too large, and three channels are too many.
    EXPECT_FALSE(PcmResampler(0.01, 1).IsValid());
    EXPECT_FALSE(PcmResampler(40.0, 1).IsValid());
    EXPECT_FALSE(PcmResampler(1.0, 3).IsValid());
    std::vector<int16_t> output(10);
    // With no channels there are no frames to write.
    EXPECT_EQ(ResamplePcm16(1.0, std::vector<int16_t>(10, 1), output, 0), 0);
}

}  // namespace
}  // namespace tarveny
