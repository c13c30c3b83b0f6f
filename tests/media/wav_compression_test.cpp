/*
 * Converts small generated WAV files and reads the results back to check rate, channels, length,
 * fade, progress reports and refusals. The arguments after the two paths are the wanted channels
 * and rate, the longest length in seconds (-1 for no limit), the fade in seconds, the progress
 * callback and whether the rate may rise above the source's. Each test writes its own input, and
 * both paths lie in a temporary folder.
 */
#include "media/wav_compression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/bytes/byte_order.h"
#include "media/wav_readers.h"
#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class WavCompressionTest : public test::TempFolderTest {
protected:
    std::string input_ = temp_.File("in.wav");
    std::string output_ = temp_.File("out.wav");

    std::vector<int16_t> Output(WavHeader& header) {
        std::vector<uint8_t> data;
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded and the test goes on.
        EXPECT_TRUE(ReadWavFile(output_, header, data));
        return test::ToSamples(data);
    }
};

TEST_F(WavCompressionTest, NoHigherRateKeepsAMonoSourceAsItIs) {
    const std::vector<int16_t> source = test::MakeSine(300, 22050, 1, 22050);
    test::WriteWav(input_, 22050, 1, 16, test::ToBytes(source));
    // Asks for stereo at 44100 from a mono source at 22050. Neither is raised, so the samples come
    // through unchanged.
    ASSERT_TRUE(CompressWavFile(input_, output_, 2, 44100, -1, 0, nullptr, RateLimit::AtMostSourceRate));
    WavHeader header;
    EXPECT_EQ(Output(header), source);
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(header.sampleRate, 22050);
}

TEST_F(WavCompressionTest, TrimsToMaxSecondsWithAFadeThatEndsHalfwayThroughItsTime) {
    // The gain changes once per piece of 4096 bytes (46 ms here).
    constexpr int kRate = 44100;
    test::WriteWav(input_, kRate, 1, 16, test::ToBytes(std::vector<int16_t>(60 * kRate, 10000)));
    // With 30 seconds kept and a fade of 4, the fade starts at second 26 and is already silent at
    // 28. At 26.5 a quarter of those two seconds has passed, which leaves 7500 of 10000.
    ASSERT_TRUE(CompressWavFile(input_, output_, 1, kRate, 30, 4, nullptr, RateLimit::AtMostSourceRate));
    WavHeader header;
    const std::vector<int16_t> samples = Output(header);
    ASSERT_EQ(samples.size(), 30u * kRate);
    const auto at = [&](double second) { return samples[static_cast<size_t>(second * kRate)]; };
    EXPECT_EQ(at(25.9), 10000);
    // One piece lasts 46 ms of the 2 second fall, a step of about 232, so a tolerance of 300
    // covers it.
    EXPECT_NEAR(at(26.5), 7500, 300);
    EXPECT_NEAR(at(27.0), 5000, 300);
    EXPECT_NEAR(at(27.5), 2500, 300);
    EXPECT_EQ(at(28.1), 0);
    EXPECT_EQ(samples.back(), 0);
}

TEST_F(WavCompressionTest, NoFadeWhenLessThanASecondWouldComeBeforeIt) {
    constexpr int kRate = 4000;
    test::WriteWav(input_, kRate, 1, 16, test::ToBytes(std::vector<int16_t>(10 * kRate, 1234)));
    // A 5 second fade does not fit into the 3 seconds kept, so all 12000 samples keep their value.
    ASSERT_TRUE(CompressWavFile(input_, output_, 1, kRate, 3, 5, nullptr, RateLimit::AtMostSourceRate));
    WavHeader header;
    EXPECT_EQ(Output(header), std::vector<int16_t>(3 * kRate, 1234));
}

TEST_F(WavCompressionTest, HeaderSizesMatchTheBytesWritten) {
    test::WriteWav(input_, 44100, 2, 16, test::ToBytes(test::MakeSine(440, 44100, 2, 2 * 44100)));
    std::vector<double> fractions;
    const ProgressCallback progress = [&](double fraction, const std::string& text) {
        EXPECT_EQ(text, "Compressing music file");
        fractions.push_back(fraction);
        return true;
    };
    ASSERT_TRUE(CompressWavFile(input_, output_, 1, 22050, -1, 0, progress, RateLimit::AtMostSourceRate));
    const std::vector<uint8_t> bytes = test::ReadTestFile(output_);
    // The output's header takes 46 bytes; this check also keeps the reads below inside the vector.
    ASSERT_GT(bytes.size(), 46u);
    // The RIFF size leaves out the first 8 bytes, and the data size at offset 42 counts only what
    // follows the header.
    EXPECT_EQ(ReadLittleEndian32(&bytes[4]), bytes.size() - 8);
    EXPECT_EQ(ReadLittleEndian32(&bytes[42]), bytes.size() - 46);
    WavHeader header;
    const std::vector<int16_t> samples = Output(header);
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(header.sampleRate, 22050);
    // Two seconds at the halved rate are 44100 frames, with a little room for the resampler's
    // edges.
    EXPECT_NEAR(static_cast<double>(header.frames), 2.0 * 22050, 3.0);
    EXPECT_NEAR(test::MeasureFrequency(samples, 1, 22050), 440.0, 1.0);
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.front(), 0.0);
    // A whole conversion reports from 0 to less than 0.4, never 1, so a caller cannot take a full
    // bar as the sign of its end.
    EXPECT_LT(fractions.back(), 0.4);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
}

TEST_F(WavCompressionTest, FalseProgressAnswerStopsTheConversionAndLeavesNoOutput) {
    test::WriteWav(input_, 22050, 1, 16, test::ToBytes(test::MakeSine(440, 22050, 1, 22050)));
    int calls = 0;
    // Answers true twice and false the third time. The count of exactly 3 shows that no call
    // follows the refusal.
    const ProgressCallback stop = [&](double, const std::string&) { return ++calls < 3; };
    EXPECT_FALSE(CompressWavFile(input_, output_, 1, 22050, -1, 0, stop, RateLimit::AtMostSourceRate));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(std::filesystem::exists(output_));
}

// Rates the resampler cannot bridge (more than 16 times apart) are refused before the
// output is made, so an output from before stays.
TEST_F(WavCompressionTest, AnUnbridgeableRateLeavesTheOldOutput) {
    test::WriteWav(input_, 44100, 1, 16, test::ToBytes(test::MakeSine(440, 44100, 1, 4410)));
    test::WriteTestFile(output_, "an older output");
    // 44100 to 2000 is a factor of about 22, beyond the limit of 16.
    EXPECT_FALSE(
        CompressWavFile(input_, output_, 1, 2000, -1, 0, nullptr, RateLimit::AtMostSourceRate));
    const auto kept = test::ReadTestFile(output_);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "an older output");
}

TEST_F(WavCompressionTest, RefusesSourcesOutsideSixteenBitMonoOrStereo) {
    test::WriteWav(input_, 22050, 1, 8, std::vector<uint8_t>(100, 128));
    EXPECT_FALSE(CompressWavFile(input_, output_, 1, 22050, -1, 0, nullptr, RateLimit::AtMostSourceRate));
    test::WriteWav(input_, 22050, 3, 16, std::vector<uint8_t>(60, 0));
    EXPECT_FALSE(CompressWavFile(input_, output_, 1, 22050, -1, 0, nullptr, RateLimit::AtMostSourceRate));
    // This source is a supported one, so the absent folder is what makes the call fail.
    test::WriteWav(input_, 22050, 1, 16, std::vector<uint8_t>(60, 0));
    EXPECT_FALSE(CompressWavFile(input_, temp_.File("no-folder/out.wav"), 1, 22050, -1, 0, nullptr,
                                 RateLimit::AtMostSourceRate));
}

TEST_F(WavCompressionTest, HigherRateWhenAllowed) {
    test::WriteWav(input_, 22050, 1, 16, test::ToBytes(test::MakeSine(440, 22050, 1, 22050)));
    ASSERT_TRUE(CompressWavFile(input_, output_, 1, 44100, -1, 0, nullptr, RateLimit::AllowHigher));
    WavHeader header;
    const std::vector<int16_t> samples = Output(header);
    EXPECT_EQ(header.sampleRate, 44100);
    // Twice the rate makes 44100 samples out of 22050, since the sound still lasts one second.
    EXPECT_NEAR(static_cast<double>(samples.size()), 44100.0, 4.0);
}

}  // namespace
}  // namespace tarveny
