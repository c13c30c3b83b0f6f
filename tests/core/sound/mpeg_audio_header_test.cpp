/*
 * Decodes 32-bit MPEG audio headers and checks the fields and the lengths derived from them. Most
 * tests vary the word 0xFFFB9064, a Layer III frame of 128 kbit/s at 44100 Hz. A header can be
 * given as a number or read from a BitBuffer, and a refused one must leave no values behind.
 */
#include "core/sound/mpeg_audio_header.h"

#include <gtest/gtest.h>

#include "core/sound/bit_buffer.h"

namespace tarveny {
namespace {

TEST(MpegAudioHeaderTest, DecodesAnMpeg1Layer3Header) {
    MpegAudioHeader header;
    ASSERT_TRUE(header.Decode(0xFFFB9064));
    // The index is the decoder's own numbering: MPEG-1 is 0 here, although its bits in the header
    // are 11.
    EXPECT_EQ(header.GetVersionIndex(), 0);
    EXPECT_EQ(header.GetLayer(), 3);
    EXPECT_EQ(header.GetBitrate(), 128000);
    EXPECT_EQ(header.GetSampleRate(), 44100);
    EXPECT_EQ(header.GetSamplesPerFrame(), 1152);
    EXPECT_EQ(header.GetFrameLengthBytes(), 417);
    // The header bit is 1, meaning that no checksum follows, and is reported as 0.
    EXPECT_EQ(header.GetProtection(), 0);
    EXPECT_EQ(header.GetChannels(), 2);
    // 1152 samples / 44100 Hz = 26.12 ms.
    EXPECT_NEAR(header.GetFrameDurationMs(), 26.12f, 0.01f);
    // Going from 90 to 92 sets the padding bit, which lengthens the frame by one byte.
    ASSERT_TRUE(header.Decode(0xFFFB9264));
    EXPECT_EQ(header.GetPadding(), 1);
    EXPECT_EQ(header.GetFrameLengthBytes(), 418);
}

TEST(MpegAudioHeaderTest, DecodesMpeg2AndMpeg25Rates) {
    struct Case {
        uint32_t header;
        int sampleRate;
        int samplesPerFrame;
        int channels;
    };
    // FF F3: MPEG-2 Layer III; FF E3: MPEG-2.5 Layer III; last byte C4: mono.
    for (const Case& c : {Case{0xFFF390C4, 22050, 576, 1}, Case{0xFFE390C4, 11025, 576, 1},
                          Case{0xFFF39864, 16000, 576, 2}}) {
        MpegAudioHeader header;
        ASSERT_TRUE(header.Decode(c.header)) << std::hex << c.header;
        // The same rate bits mean 44100 Hz in MPEG-1, half of it in MPEG-2 and a quarter in
        // MPEG-2.5.
        EXPECT_EQ(header.GetSampleRate(), c.sampleRate);
        EXPECT_EQ(header.GetSamplesPerFrame(), c.samplesPerFrame);
        EXPECT_EQ(header.GetChannels(), c.channels);
    }
}

TEST(MpegAudioHeaderTest, RefusesHeadersOutsideLayer3AndReservedValues) {
    // Each value differs from the valid 0xFFFB9064 in a single field, so that field alone causes
    // the refusal.
    for (uint32_t bad : {0xFFFD9064u /* Layer II */, 0xFFFBF064u /* bitrate 15 */,
                         0xFFFB9C64u /* rate index 3 */, 0xFFEB9064u /* version 01 */,
                         0xFFFB0064u /* free format */, 0x7FFB9064u /* sync */}) {
        MpegAudioHeader header;
        EXPECT_FALSE(header.Decode(bad)) << std::hex << bad;
        EXPECT_FALSE(header.IsValid());
        EXPECT_EQ(header.GetSampleRate(), 0);
        EXPECT_EQ(header.GetSync(), 0);
    }
}

TEST(MpegAudioHeaderTest, DecodesFromABitBuffer) {
    uint8_t bytes[8] = {0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64};
    BitBuffer buffer(bytes, 8, true);
    // Moves past the four zero bytes, so that the header is next to be read.
    ASSERT_TRUE(buffer.SkipBits(32));
    MpegAudioHeader header;
    EXPECT_TRUE(header.DecodeFrom(buffer));
    EXPECT_EQ(header.GetFrameLengthBytes(), 417);
}

}  // namespace
}  // namespace tarveny
