/*
 * Checks that a sound format keeps its derived fields, the block align and the byte rate, in step
 * with channels, sample width and sample rate as each setter is called.
 */
#include "media/wave_format.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(WaveFormatTest, NewFormatIsMonoPcm16At44100) {
    WaveFormat format;
    EXPECT_EQ(format.GetFormat().formatTag, WaveFormatRecord::kPcm);
    EXPECT_EQ(format.GetChannels(), 1);
    EXPECT_EQ(format.GetBitsPerSample(), 16);
    EXPECT_EQ(format.GetSampleRate(), 44100);
    EXPECT_EQ(format.GetBlockAlign(), 2);
    EXPECT_EQ(format.GetAverageBytesPerSecond(), 88200);
    // This count is in frames, not bytes: for the default format it amounts to 1000 * 2 = 2000
    // bytes.
    EXPECT_EQ(format.GetFramesPerBuffer(), 1000);
}

TEST(WaveFormatTest, SettersRecomputeBlockAlignAndByteRate) {
    WaveFormat format;
    format.SetChannels(2);
    EXPECT_EQ(format.GetBlockAlign(), 4);
    EXPECT_EQ(format.GetAverageBytesPerSecond(), 4 * 44100);
    // With two channels of one byte each, a frame shrinks from 4 bytes to 2, and the byte rate
    // becomes 2 * 22050 = 44100. The stream format read below must show the same settings.
    format.SetBitsPerSample(8);
    format.SetSampleRate(22050);
    EXPECT_EQ(format.GetBlockAlign(), 2);
    EXPECT_EQ(format.GetAverageBytesPerSecond(), 2 * 22050);
    const AudioStreamFormat stream = format.GetStreamFormat();
    EXPECT_EQ(stream.sampleRate, 22050u);
    EXPECT_EQ(stream.channels, 2);
    EXPECT_EQ(stream.bitsPerSample, 8);
}

}  // namespace
}  // namespace tarveny
