/*
 * Encodes generated tones and takes the result apart again with the project's own frame splitter
 * and header decoder. The encoder goes through Open, Encode and Finish in that order, with both
 * Encode and Finish appending to the caller's byte vector. The tests compare the stream's headers
 * and length with what was asked, and check that calls outside that order, or with impossible
 * rates, are refused.
 */
#include "core/sound/mp3_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "core/bytes/byte_order.h"
#include "core/sound/mp3_frames.h"
#include "core/sound/mpeg_audio_header.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

// Values of the two-bit channel mode field in an MPEG audio header; 2 would be dual channel.
constexpr int kStereoMode = 0;
constexpr int kJointStereoMode = 1;
constexpr int kMonoMode = 3;

// The encoder must already be open, because the tone is made for its channel count. Finish adds
// the frames still held back, so the bytes are incomplete without it.
std::vector<uint8_t> EncodeTone(Mp3Encoder& encoder, int sampleRate, double seconds) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(encoder.Encode(test::MakeTestTone(sampleRate, encoder.GetChannels(), seconds), bytes));
    EXPECT_TRUE(encoder.Finish(bytes));
    return bytes;
}

struct StreamCase {
    int sampleRate;
    Mp3ChannelMode mode;
    int bitrateKbps;
    int channels;
    int samplesPerFrame;
    int headerMode;
    // -1 leaves the bit rate unchecked.
    int headerBitrate;  // bits per second
};

TEST(Mp3EncoderTest, EveryByteIsAnAudioFrameOfTheAskedStream) {
    // A frame has 1152 samples per channel at 44100 Hz, an MPEG-1 rate, and 576 at the lower rates
    // of MPEG-2 and 2.5.
    const StreamCase cases[] = {
        {44100, Mp3ChannelMode::Stereo, Mp3Encoder::kDefaultBitrate, 2, 1152, kStereoMode, 128000},
        {44100, Mp3ChannelMode::JointStereo, 96, 2, 1152, kJointStereoMode, 96000},
        {22050, Mp3ChannelMode::Mono, 32, 1, 576, kMonoMode, 32000},
        {11025, Mp3ChannelMode::Mono, Mp3Encoder::kDefaultBitrate, 1, 576, kMonoMode, -1},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sampleRate) + " Hz, " + std::to_string(c.bitrateKbps) + " kbit/s");
        Mp3Encoder encoder;
        ASSERT_TRUE(encoder.Open(c.sampleRate, c.mode, c.bitrateKbps));
        EXPECT_EQ(encoder.GetChannels(), c.channels);
        EXPECT_EQ(encoder.GetSamplesPerFrame(), c.samplesPerFrame);
        // A chunk counts the samples of all channels: 1152 * 2 = 2304 for stereo.
        EXPECT_EQ(encoder.GetSamplesPerChunk(), c.samplesPerFrame * c.channels);
        EXPECT_GT(encoder.GetEncoderDelay(), 0);
        const std::vector<uint8_t> bytes = EncodeTone(encoder, c.sampleRate, 0.5);

        const std::vector<Mp3Frame> frames = SplitMp3Frames(bytes);
        ASSERT_FALSE(frames.empty());
        // The last frame ends at the last byte, so no tag or partial frame follows it.
        EXPECT_EQ(frames.back().offset + frames.back().size, bytes.size());
        for (const Mp3Frame& frame : frames) {
            MpegAudioHeader header;
            ASSERT_TRUE(header.Decode(ReadBigEndian32(&bytes[frame.offset])));
            EXPECT_EQ(header.GetSampleRate(), c.sampleRate);
            EXPECT_EQ(header.GetChannelMode(), c.headerMode);
            if (c.headerBitrate > 0) {
                EXPECT_EQ(header.GetBitrate(), c.headerBitrate);
            }
        }
        // The frames of half a second, the encoder's delay and the padding of the last one.
        const auto frameCount = static_cast<int>(frames.size());
        // At 44100 Hz the frames must hold the 22050 samples of the tone plus the delay. The upper
        // limit allows three more frames, or 3456 samples.
        EXPECT_GE(frameCount * c.samplesPerFrame, c.sampleRate / 2 + encoder.GetEncoderDelay());
        EXPECT_LE(frameCount * c.samplesPerFrame, c.sampleRate / 2 + encoder.GetEncoderDelay() + 3 * c.samplesPerFrame);
    }
}

TEST(Mp3EncoderTest, EncodesOnlyBetweenOpenAndFinish) {
    Mp3Encoder encoder;
    std::vector<uint8_t> bytes;
    const std::vector<int16_t> pcm = test::MakeTestTone(22050, 1, 0.1);
    EXPECT_FALSE(encoder.Encode(pcm, bytes));
    EXPECT_FALSE(encoder.Finish(bytes));
    ASSERT_TRUE(encoder.Open(22050, Mp3ChannelMode::Mono));
    EXPECT_TRUE(encoder.Encode(pcm, bytes));
    EXPECT_TRUE(encoder.Finish(bytes));
    EXPECT_FALSE(bytes.empty());
    // Finish closes the encoder, so more sound needs a new Open.
    EXPECT_FALSE(encoder.Encode(pcm, bytes));
    // What Open set up stays readable after Finish.
    EXPECT_EQ(encoder.GetSamplesPerFrame(), 576);
}

TEST(Mp3EncoderTest, RefusesRatesAndBitRatesBelowOne) {
    for (const int rate : {0, -44100}) {
        Mp3Encoder encoder;
        EXPECT_FALSE(encoder.Open(rate, Mp3ChannelMode::Stereo)) << rate;
        // A failed Open leaves no chunk size that a caller could use by mistake.
        EXPECT_EQ(encoder.GetSamplesPerChunk(), 0) << rate;
    }
    Mp3Encoder encoder;
    EXPECT_FALSE(encoder.Open(44100, Mp3ChannelMode::Stereo, -1));
}

TEST(Mp3EncoderTest, ARateMpegLacksIsWrittenAtTheNearestOne) {
    Mp3Encoder encoder;
    ASSERT_TRUE(encoder.Open(96000, Mp3ChannelMode::Mono));
    const std::vector<uint8_t> bytes = EncodeTone(encoder, 96000, 0.2);
    MpegAudioHeader header;
    // A frame header is four bytes, and reading it from a shorter vector would run past the end.
    ASSERT_GE(bytes.size(), 4u);
    ASSERT_TRUE(header.Decode(ReadBigEndian32(bytes.data())));
    // 48000 Hz is the highest rate MPEG audio offers, hence the nearest to 96000.
    EXPECT_EQ(header.GetSampleRate(), 48000);
}

TEST(Mp3EncoderTest, BufferSizeIsTheLibrarysWorstCase) {
    EXPECT_EQ(Mp3Encoder::OutputBufferSizeFor(0), 7200);
    // The bound is one and a quarter times the samples plus 7200: 1152 + 288 + 7200 = 8640 bytes.
    EXPECT_EQ(Mp3Encoder::OutputBufferSizeFor(1152), 1152 + 288 + 7200);
    Mp3Encoder encoder;
    ASSERT_TRUE(encoder.Open(44100, Mp3ChannelMode::Stereo));
    // Stereo is sized by the 1152 samples per channel, not by the 2304 of both.
    EXPECT_EQ(encoder.GetOutputBufferSize(), Mp3Encoder::OutputBufferSizeFor(1152));
}

}  // namespace
}  // namespace tarveny
