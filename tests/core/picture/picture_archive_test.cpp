#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "core/picture/picture.h"
#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using test::FrameBytes;
using test::MakeAnimation;
using test::NoisePixels;
using test::PixelBytes;

// Builds records by hand, independently of the writer under test.
class RecordBuilder {
  public:
    RecordBuilder& Int32(int64_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
        }
        return *this;
    }
    RecordBuilder& Raw(const std::vector<uint8_t>& raw) {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }
    // A byte array with its short (16-bit) count.
    RecordBuilder& ShortArray(const std::vector<uint8_t>& array) {
        bytes_.push_back(static_cast<uint8_t>(array.size()));
        bytes_.push_back(static_cast<uint8_t>(array.size() >> 8));
        return Raw(array);
    }
    // A long-form count (FF FF + u32) followed by whatever bytes are given.
    RecordBuilder& LongArrayCount(uint32_t count) {
        bytes_.push_back(0xFF);
        bytes_.push_back(0xFF);
        return Int32(count);
    }
    const std::vector<uint8_t>& Get() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

Bytes Store(Picture& picture) {
    auto archive = Archive::ForStoring();
    EXPECT_TRUE(picture.Serialize(archive));
    return archive.TakeStoredBytes();
}

void Load(Picture& picture, const Bytes& record) {
    auto archive = Archive::ForLoadingView(record);
    EXPECT_TRUE(picture.Serialize(archive));
    EXPECT_TRUE(archive.AtEnd()) << archive.Remaining() << " bytes left";
}

TEST(PictureArchiveTest, EmptyPictureIsThreeIntegers) {
    Picture picture;
    const Bytes record = Store(picture);
    EXPECT_EQ(record, (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    Picture read;
    read.SetPixels(NoisePixels(1, 1, 1), 1, 1);
    Load(read, record);
    EXPECT_FALSE(read.HasPixels());
    EXPECT_EQ(read.GetWidth(), 0);
    EXPECT_EQ(read.GetFrameCount(), 0);
}

TEST(PictureArchiveTest, StillPictureRecord) {
    Picture picture;
    picture.SetPixels(Bytes{10, 20, 30}, 1, 1);
    const Bytes expected = RecordBuilder()
                               .Int32(1)
                               .Int32(1)
                               .Int32(1)
                               .ShortArray({10, 20, 30})
                               .Int32(75)  // quality
                               .Int32(0)   // loop count
                               .Int32(24)  // bits per pixel
                               .Int32(1)   // frame count
                               .Get();
    EXPECT_EQ(Store(picture), expected);

    Picture read;
    Load(read, expected);
    EXPECT_EQ(PixelBytes(read), (Bytes{10, 20, 30}));
    EXPECT_EQ(read.GetFrameCount(), 1);
    EXPECT_EQ(read.GetFramesBuffer(), nullptr);
}

TEST(PictureArchiveTest, FormatFieldsComeInRecordOrder) {
    const Bytes record = RecordBuilder()
                             .Int32(1)
                             .Int32(1)
                             .Int32(1)
                             .ShortArray({1, 2, 3})
                             .Int32(90)
                             .Int32(4)
                             .Int32(8)
                             .Int32(0)
                             .Get();
    Picture read;
    Load(read, record);
    EXPECT_TRUE(read.GetFormat().Equals(PictureFormat{8, 4, 90}));
    // Frame count 0 is a still picture too (loaders that carried none).
    EXPECT_EQ(read.GetFrameCount(), 0);
    EXPECT_TRUE(read.HasPixels());
    EXPECT_EQ(Store(read), record);
}

Bytes AnimatedRecord(const Bytes& pixels, const Bytes& frames) {
    return RecordBuilder()
        .Int32(1)
        .Int32(2)
        .Int32(2)
        .ShortArray(pixels)
        .Int32(75)
        .Int32(5)
        .Int32(8)
        .Int32(3)
        .ShortArray(frames)
        .Int32(10)
        .Int32(20)
        .Int32(30)
        .Get();
}

TEST(PictureArchiveTest, AnimatedRecordMakesFrameZeroCurrent) {
    const Bytes frames = NoisePixels(2, 6, 4);  // three 2 x 2 frames: 36 bytes
    const Bytes frameZero(frames.begin(), frames.begin() + 12);
    const Bytes otherPixels = NoisePixels(2, 2, 8);

    Picture read;
    Load(read, AnimatedRecord(otherPixels, frames));
    ASSERT_EQ(read.GetFrameCount(), 3);
    EXPECT_EQ(read.GetCurrentFrame(), 0);
    EXPECT_EQ(PixelBytes(read), frameZero);
    EXPECT_EQ(Bytes(read.GetFramesBuffer(), read.GetFramesBuffer() + 36), frames);
    EXPECT_EQ(read.GetFrameInfo(0)->delay, 10);
    EXPECT_EQ(read.GetFrameInfo(1)->delay, 20);
    EXPECT_EQ(read.GetFrameInfo(2)->delay, 30);
    EXPECT_EQ(read.GetFormat().loopCount, 5);

    EXPECT_EQ(Store(read), AnimatedRecord(frameZero, frames));
}

TEST(PictureArchiveTest, AnimationRoundTrips) {
    Picture picture;
    MakeAnimation(picture, 3, 2, 4);
    Picture read;
    Load(read, Store(picture));
    ASSERT_EQ(read.GetFrameCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(FrameBytes(read, i), FrameBytes(picture, i));
        EXPECT_EQ(read.GetFrameInfo(i)->delay, picture.GetFrameInfo(i)->delay);
    }
}

TEST(PictureArchiveTest, LargePixelArrayUsesTheLongCount) {
    Picture picture;
    const Bytes pixels = NoisePixels(150, 150, 3);
    picture.SetPixels(pixels, 150, 150);
    const Bytes record = Store(picture);
    // 150 x 150 x 3 = 67500 = 0x107AC
    EXPECT_EQ(Bytes(record.begin() + 12, record.begin() + 18),
              (Bytes{0xFF, 0xFF, 0xAC, 0x07, 0x01, 0x00}));
    EXPECT_EQ(record.size(), 12u + 6u + 67500u + 16u);

    Picture read;
    Load(read, record);
    EXPECT_EQ(PixelBytes(read), pixels);
}

TEST(PictureArchiveTest, ZeroSizeRecordEndsAfterTheHeight) {
    Picture read;
    Load(read, RecordBuilder().Int32(1).Int32(0).Int32(7).Get());
    EXPECT_FALSE(read.HasPixels());
    EXPECT_EQ(read.GetHeight(), 0);
}

struct MalformedCase {
    const char* name;
    Bytes record;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

RecordBuilder Header2x2() {
    return RecordBuilder().Int32(1).Int32(2).Int32(2);
}

RecordBuilder Still2x2UpToFrameCount() {
    return Header2x2().ShortArray(NoisePixels(2, 2, 1)).Int32(75).Int32(0).Int32(24);
}

class MalformedRecordTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecordTest, ThrowsAndLeavesAnEmptyPicture) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    picture.CreateEmptyMask();
    auto archive = Archive::ForLoadingView(GetParam().record);
    EXPECT_THROW(picture.Serialize(archive), ArchiveError);
    EXPECT_FALSE(picture.HasPixels());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    EXPECT_EQ(picture.GetFrameCount(), 0);
    EXPECT_EQ(picture.GetFramesBuffer(), nullptr);
    EXPECT_TRUE(picture.HasNoMask());
}

INSTANTIATE_TEST_SUITE_P(
    Records, MalformedRecordTest,
    ::testing::Values(
        MalformedCase{"NegativeWidth", RecordBuilder().Int32(1).Int32(-1).Int32(2).Get()},
        MalformedCase{"NegativeHeight", RecordBuilder().Int32(1).Int32(2).Int32(-2).Get()},
        MalformedCase{"OverTheSizeLimit",
                      RecordBuilder().Int32(1).Int32(50000).Int32(50000).LongArrayCount(0).Get()},
        MalformedCase{"PixelCountNotTheSize", Header2x2().ShortArray(Bytes(11, 0)).Int32(75).Get()},
        MalformedCase{"PixelArrayCut", Header2x2().Raw({12, 0, 1, 2, 3, 4, 5}).Get()},
        MalformedCase{"EndsBeforeTheFormat", Header2x2().ShortArray(Bytes(12, 0)).Int32(75).Get()},
        MalformedCase{"NegativeFrameCount", Still2x2UpToFrameCount().Int32(-1).Get()},
        MalformedCase{
            "FramesNotCountTimesSize",
            Still2x2UpToFrameCount().Int32(2).ShortArray(Bytes(36, 0)).Int32(1).Int32(1).Get()},
        // 12 bytes x 2^30 frames wraps to 0 in 32 bits.
        MalformedCase{"FrameBytesOverflow32Bits",
                      Still2x2UpToFrameCount().Int32(0x40000000).ShortArray({}).Get()},
        MalformedCase{"HugeFrameCount",
                      Still2x2UpToFrameCount().Int32(0x7FFFFFFF).LongArrayCount(0xFFFFFFFF).Get()},
        MalformedCase{
            "DelaysCut",
            Still2x2UpToFrameCount().Int32(3).ShortArray(Bytes(36, 0)).Int32(10).Int32(20).Get()},
        MalformedCase{"DelayCutInTheMiddle", Still2x2UpToFrameCount()
                                                 .Int32(2)
                                                 .ShortArray(Bytes(24, 0))
                                                 .Int32(10)
                                                 .Raw({1, 2})
                                                 .Get()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureArchiveTest, ReadingGivesAPlainUnmaskedPicture) {
    Picture source;
    const Bytes pixels = NoisePixels(4, 3, 2);
    source.SetPixels(pixels, 4, 3);
    const Bytes record = Store(source);

    Picture read;
    read.SetPixels(NoisePixels(5, 5, 1), 5, 5, PixelPacking::Packed);
    ASSERT_TRUE(read.IsPacked());
    read.CreateEmptyMask();
    Load(read, record);
    EXPECT_FALSE(read.IsPacked());
    EXPECT_TRUE(read.HasNoMask());
    EXPECT_EQ(PixelBytes(read), pixels);
}

}  // namespace
}  // namespace tarveny
