/*
 * Checks the sample buffer by filling it with small known byte patterns, running one operation and
 * comparing the bytes that come out. The tests reach the buffer in two ways: constructed with a
 * size, it owns zeroed memory; attached, it works on a vector that belongs to the test. That
 * vector must outlive the buffer's use of it, and in-place operations show up in it.
 */
#include "media/wave_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/media/sound_fixtures.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

// Copies the bytes out as 16-bit samples with memcpy, so the source needs no alignment. Halving
// the byte count drops an odd last byte.
std::vector<int16_t> SamplesOf(const WaveBuffer& buffer) {
    std::vector<int16_t> samples(static_cast<size_t>(buffer.GetSize() / 2));
    std::memcpy(samples.data(), buffer.GetData(), samples.size() * 2);
    return samples;
}

TEST(WaveBufferTest, NewBufferIsZeroedAndOwned) {
    WaveBuffer buffer(6);
    EXPECT_EQ(buffer.GetSize(), 6);
    EXPECT_TRUE(buffer.OwnsData());
    EXPECT_EQ(std::vector<uint8_t>(buffer.Bytes().begin(), buffer.Bytes().end()),
              std::vector<uint8_t>(6, 0));
}

TEST(WaveBufferTest, AttachViewsTheCallersBytes) {
    std::vector<uint8_t> bytes{1, 2, 3, 4};
    WaveBuffer buffer;
    buffer.Attach(bytes.data(), 4);
    EXPECT_FALSE(buffer.OwnsData());
    buffer.Zero();
    EXPECT_EQ(bytes, std::vector<uint8_t>(4, 0));
    // A null pointer wins over the stated size: the buffer becomes empty rather than claiming ten
    // bytes.
    buffer.Attach(nullptr, 10);
    EXPECT_EQ(buffer.GetSize(), 0);
}

TEST(WaveBufferTest, MonoToStereo16WritesEverySampleTwice) {
    std::vector<uint8_t> bytes = test::ToBytes({1, 2});
    WaveBuffer buffer;
    buffer.Attach(bytes.data(), 4);
    ASSERT_TRUE(buffer.MonoToStereo16());
    // Four bytes grow to eight, which the attached vector can't hold, so the result lives in
    // memory of the buffer's own.
    EXPECT_TRUE(buffer.OwnsData());
    EXPECT_EQ(SamplesOf(buffer), (std::vector<int16_t>{1, 1, 2, 2}));
}

TEST(WaveBufferTest, AveragePairs8HalvesTheBytes) {
    std::vector<uint8_t> bytes{10, 20, 255, 254, 7};
    WaveBuffer buffer;
    buffer.Attach(bytes.data(), 5);
    // Averages round down and land in the attached bytes: (10 + 20) / 2 = 15 and (255 + 254) / 2 =
    // 254. The fifth byte, 7, has no partner and is dropped.
    buffer.AveragePairs8();
    ASSERT_EQ(buffer.GetSize(), 2);
    EXPECT_EQ(bytes[0], 15);
    EXPECT_EQ(bytes[1], 254);
}

TEST(WaveBufferTest, Resample16CountsStereoFrames) {
    // Left a sine, right a constant: a frame count taken as samples would mix them up
    // or read past the end.
    constexpr int kFrames = 2205;
    std::vector<int16_t> samples;
    const std::vector<int16_t> sine = test::MakeSine(441.0, 22050, 1, kFrames);
    for (int i = 0; i < kFrames; ++i) {
        samples.push_back(sine[i]);
        samples.push_back(1000);
    }
    std::vector<uint8_t> bytes = test::ToBytes(samples);
    WaveBuffer buffer;
    buffer.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(buffer.Resample16(22050, 44100, 2));
    const std::vector<int16_t> result = SamplesOf(buffer);
    // Doubling the rate turns 2205 frames into about 4410, or 8820 samples over two channels. The
    // tolerance of 8 samples is 4 frames.
    ASSERT_NEAR(static_cast<double>(result.size()), 2.0 * 2 * kFrames, 4.0 * 2);
    // Odd indexes are the right channel. The last 20 samples are left out of the check.
    for (size_t i = 1; i + 20 < result.size(); i += 2) {
        ASSERT_EQ(result[i], 1000) << "frame " << i / 2;
    }
    EXPECT_NEAR(test::MeasureFrequency(result, 2, 44100), 441.0, 2.0);
}

TEST(WaveBufferTest, SizeStaysWithinCapacity) {
    WaveBuffer buffer(8);
    // A size is clamped to the range from 0 to the capacity: 100 becomes 8 and -1 becomes 0.
    // Shrinking to 3 doesn't lose the capacity of 8.
    buffer.SetSize(3);
    EXPECT_EQ(buffer.GetSize(), 3);
    buffer.SetSize(100);
    EXPECT_EQ(buffer.GetSize(), 8);
    buffer.SetSize(-1);
    EXPECT_EQ(buffer.GetSize(), 0);
}

}  // namespace
}  // namespace tarveny
