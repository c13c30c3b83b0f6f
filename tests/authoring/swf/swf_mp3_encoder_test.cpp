/*
 * Checks that the encoder yields bare MP3 frames at the rates SWF allows and refuses other
 * settings. Test tones go through SwfMp3Encoder, and the Mp3Audio result is checked for its totals
 * and for a frame table that covers its bytes without gaps. Bad rates and bit rates already fail
 * in the constructor, while a bad sample count fails in Encode.
 */
#include "authoring/swf/swf_mp3_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

bool Contains(const std::vector<uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

struct RateCase {
    int32_t rate;
    Mp3Channels channels;
    // MPEG-1 Layer III frames, used at 44100 Hz, hold 1152 samples per channel; the lower rates
    // use frames of 576.
    uint32_t samplesPerFrame;
};

TEST(SwfMp3EncoderTest, EncodesBareFramesAtEachSwfRate) {
    const std::vector<RateCase> cases{
        {11025, Mp3Channels::Mono, 576},
        {22050, Mp3Channels::Stereo, 576},
        {44100, Mp3Channels::Mono, 1152},
        {44100, Mp3Channels::Stereo, 1152},
    };
    for (const RateCase& c : cases) {
        // The enum's value doubles as the channel count.
        const int channels = static_cast<int>(c.channels);
        const std::vector<int16_t> pcm = test::MakeTestTone(c.rate, channels, 0.5);
        const Mp3Audio audio = SwfMp3Encoder({c.rate, c.channels, 64}).Encode(pcm);
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(channels) + " channels");
        EXPECT_EQ(audio.sampleRate, c.rate);
        EXPECT_EQ(audio.channels, channels);
        // Samples are counted per channel, so stereo does not double the number. At 11025 Hz half
        // a second gives 5512 after integer division.
        EXPECT_EQ(audio.sampleCount, static_cast<uint32_t>(c.rate / 2));
        EXPECT_EQ(audio.samplesPerFrame, c.samplesPerFrame);
        EXPECT_GT(audio.encoderDelay, 0);
        ASSERT_FALSE(audio.frames.empty());
        // The frames run back to back over every byte: no tag before, between or after.
        std::size_t offset = 0;
        for (const Mp3Frame& frame : audio.frames) {
            // Each frame must start where the previous one ended; together with the total checked
            // after the loop, this rules out gaps and overlaps.
            EXPECT_EQ(frame.offset, offset);
            offset += frame.size;
        }
        EXPECT_EQ(offset, audio.bytes.size());
        // The last frame may be only partly filled, so the frames can hold more than the input:
        // 5512 samples need at least 10 frames of 576.
        EXPECT_GE(audio.frames.size() * audio.samplesPerFrame, audio.sampleCount);
        // An Xing/Info header would stand in the first frame.
        const std::vector<uint8_t> first(audio.bytes.begin(),
                                         audio.bytes.begin() + static_cast<std::ptrdiff_t>(audio.frames[0].size));
        EXPECT_FALSE(Contains(first, "Xing"));
        EXPECT_FALSE(Contains(first, "Info"));
        EXPECT_FALSE(Contains(audio.bytes, "ID3"));
    }
}

TEST(SwfMp3EncoderTest, RefusesOtherRatesBitRatesAndHalfSampleFrames) {
    // These are valid MP3 rates, but the encoder accepts only those meant for SWF.
    for (const int32_t rate : {8000, 16000, 32000, 48000}) {
        EXPECT_THROW(SwfMp3Encoder({rate, Mp3Channels::Mono, 64}), std::invalid_argument) << rate;
    }
    // 7 and 321 lie just outside the 8 to 320 kbit/s span of Layer III.
    for (const int32_t bitrate : {0, 7, 321}) {
        EXPECT_THROW(SwfMp3Encoder({22050, Mp3Channels::Mono, bitrate}), std::invalid_argument) << bitrate;
    }
    // Three values make one stereo pair and a half. The settings are valid, so the exception comes
    // from Encode.
    const std::vector<int16_t> odd(3, 0);
    EXPECT_THROW(SwfMp3Encoder({22050, Mp3Channels::Stereo, 64}).Encode(odd), std::invalid_argument);
}

}  // namespace
}  // namespace tarveny
