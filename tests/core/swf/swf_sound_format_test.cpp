/*
 * Checks the mapping between a sound format and its single flags byte, in both directions. The
 * byte holds the format code in its high four bits, then two bits of rate index, one for 16-bit
 * samples and one for stereo. Since the index knows just four rates, any other rate is first moved
 * to the nearest.
 */
#include "core/swf/swf_sound_format.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(IsSwfMp3SampleRateTest, AcceptsOnlyTheThreeMp3Rates) {
    for (const int32_t rate : {11025, 22050, 44100}) {
        EXPECT_TRUE(IsSwfMp3SampleRate(rate)) << rate;
    }
    // 5512 has a rate index of its own but isn't accepted for MP3.
    for (const int32_t rate : {0, -22050, 5512, 8000, 22051, 32000, 48000}) {
        EXPECT_FALSE(IsSwfMp3SampleRate(rate)) << rate;
    }
}

TEST(NearestSoundRateIndexTest, TakesTheNearestRateAndTheLowerOnATie) {
    // 33075 lies exactly between 22050 and 44100 and goes to the lower. Between 11025 and 22050
    // the middle is 16537.5, so 16537 and 16538 part. Rates beyond either end, even negative ones,
    // take the end index.
    const struct {
        int32_t rate;
        int index;
    } cases[] = {
        {5512, 0},  {8000, 0},  {8269, 1},  {11025, 1}, {16537, 1}, {16538, 2}, {22050, 2},
        {33075, 2}, {33076, 3}, {44100, 3}, {48000, 3}, {0, 0},     {-100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestSoundRateIndex(c.rate), c.index) << c.rate;
    }
}

TEST(Mp3SoundFlagsTest, CombinesFormatRateSizeAndChannels) {
    // Format 2, rate index 2, 16-bit and stereo: 0010 10 1 1 is 0x2B.
    EXPECT_EQ(Mp3SoundFlags({.sampleRate = 22050, .stereo = true, .sixteenBit = true}), 0x2B);
    EXPECT_EQ(Mp3SoundFlags({.sampleRate = 8000, .stereo = false, .sixteenBit = false}), 0x20);
    EXPECT_EQ(Mp3SoundFlags({.sampleRate = 44100, .stereo = false, .sixteenBit = true}), 0x2E);
    EXPECT_EQ(Mp3SoundFlags({.sampleRate = 11025, .stereo = true, .sixteenBit = false}), 0x25);
}

TEST(ReadSwfSoundFlagsTest, TakesApartWhatTheFlagsBytesCombine) {
    // The last case has the code 11, which is passed on as a number while the low bits are still
    // read: 0xB2 gives rate index 0, 16-bit and mono.
    const struct {
        uint8_t flags;
        uint8_t formatCode;
        SwfSoundFormat format;
    } cases[] = {
        {0x2B, kSwfSoundFormatMp3, {22050, true, true}},
        {0x3E, kSwfSoundFormatUncompressedLittleEndian, {44100, false, true}},
        {0x00, kSwfSoundFormatUncompressed, {5512, false, false}},
        {0x15, kSwfSoundFormatAdpcm, {11025, true, false}},
        {0xB2, 11, {5512, false, true}},
    };
    for (const auto& c : cases) {
        const SwfSoundFlags read = ReadSwfSoundFlags(c.flags);
        EXPECT_EQ(read.formatCode, c.formatCode) << int{c.flags};
        EXPECT_EQ(read.format.sampleRate, c.format.sampleRate) << int{c.flags};
        EXPECT_EQ(read.format.stereo, c.format.stereo) << int{c.flags};
        EXPECT_EQ(read.format.sixteenBit, c.format.sixteenBit) << int{c.flags};
    }
    EXPECT_EQ(UncompressedSoundFlags({.sampleRate = 44100, .stereo = false, .sixteenBit = true}), 0x3E);
    EXPECT_EQ(UncompressedSoundFlags({.sampleRate = 5512, .stereo = true, .sixteenBit = false}), 0x31);
}

}  // namespace
}  // namespace tarveny
