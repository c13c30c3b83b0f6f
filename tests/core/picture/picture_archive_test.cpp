/*
 * Writes pictures to archive records and reads them back, comparing against records built by hand
 * field by field. A record starts with three integers, the last two being width and height, and
 * goes on to the pixel array, quality, loop count, bits per pixel and frame count; animations add
 * the frame bytes and one delay per frame. Loading is mostly done into pictures that already hold
 * something, to show that old state is replaced. A table of damaged records checks that a failed
 * load throws and leaves the picture empty.
 */
#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "core/picture/picture.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using test::FrameBytes;
using test::MakeAnimation;
using test::NoisePixels;
using test::PixelBytes;

using RecordBuilder = test::RecordBytes;

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns bytes.
Bytes ArchiveStore(Picture& picture) {
    auto archive = Archive::ForStoring();
    EXPECT_TRUE(picture.Serialize(archive));
    return archive.TakeStoredBytes();
}

// Besides succeeding, the load must use up the whole record: in a larger archive, bytes left over
// would be taken for the start of the next object.
void Load(Picture& picture, const Bytes& record) {
    auto archive = Archive::ForLoadingView(record);
    EXPECT_TRUE(picture.Serialize(archive));
    EXPECT_TRUE(archive.AtEnd()) << archive.Remaining() << " bytes left";
}

TEST(PictureArchiveTest, EmptyPictureIsThreeIntegers) {
    Picture picture;
    const Bytes record = ArchiveStore(picture);
    EXPECT_EQ(record, (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    Picture read;
    // Gives the target a pixel first, so that its emptiness afterwards comes from the load.
    read.SetPixels(NoisePixels(1, 1, 1), 1, 1);
    Load(read, record);
    EXPECT_FALSE(read.HasPixels());
    EXPECT_EQ(read.GetWidth(), 0);
    EXPECT_EQ(read.GetFrameCount(), 0);
}

TEST(PictureArchiveTest, StillPictureRecord) {
    Picture picture;
    picture.SetPixels(Bytes{10, 20, 30}, 1, 1);
    // The array is preceded by a 2-byte count, so the record has 12 + 2 + 3 + 16 = 33 bytes.
    const Bytes expected = RecordBuilder()
                               .I32(1)
                               .I32(1)
                               .I32(1)
                               .Array(Bytes{10, 20, 30})
                               .I32(75)  // quality
                               .I32(0)   // loop count
                               .I32(24)  // bits per pixel
                               .I32(1)   // frame count
                               .Bytes();
    EXPECT_EQ(ArchiveStore(picture), expected);

    Picture read;
    Load(read, expected);
    EXPECT_EQ(PixelBytes(read), (Bytes{10, 20, 30}));
    EXPECT_EQ(read.GetFrameCount(), 1);
    EXPECT_EQ(read.GetFramesBuffer(), nullptr);
}

TEST(PictureArchiveTest, FormatFieldsComeInRecordOrder) {
    const Bytes record = RecordBuilder()
                             .I32(1)
                             .I32(1)
                             .I32(1)
                             .Array(Bytes{1, 2, 3})
                             .I32(90)
                             .I32(4)
                             .I32(8)
                             .I32(0)
                             .Bytes();
    Picture read;
    Load(read, record);
    // The record holds quality 90, loop count 4 and bits 8, the reverse of the order in
    // PictureFormat. Three different values reveal any swap.
    EXPECT_TRUE(read.GetFormat().Equals(PictureFormat{8, 4, 90}));
    // Frame count 0 is a still picture too (loaders that carried none).
    EXPECT_EQ(read.GetFrameCount(), 0);
    EXPECT_TRUE(read.HasPixels());
    EXPECT_EQ(ArchiveStore(read), record);
}

// The pixel array and the frames are separate arguments so that a test can make them disagree.
// Both must suit a 2 x 2 picture: 12 bytes of pixels and 3 × 12 = 36 bytes of frames.
Bytes AnimatedRecord(const Bytes& pixels, const Bytes& frames) {
    return RecordBuilder()
        .I32(1)
        .I32(2)
        .I32(2)
        .Array(pixels)
        .I32(75)
        .I32(5)
        .I32(8)
        .I32(3)
        .Array(frames)
        .I32(10)
        .I32(20)
        .I32(30)
        .Bytes();
}

TEST(PictureArchiveTest, AnimatedRecordMakesFrameZeroCurrent) {
    const Bytes frames = NoisePixels(2, 6, 4);  // three 2 x 2 frames: 36 bytes
    const Bytes frameZero(frames.begin(), frames.begin() + 12);
    // Pixels that differ from frame 0 show which of the two the loaded picture takes.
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

    // Storing writes frame 0 as the pixel array, so the result differs from the record that was
    // read.
    EXPECT_EQ(ArchiveStore(read), AnimatedRecord(frameZero, frames));
}

TEST(PictureArchiveTest, AnimationRoundTrips) {
    Picture picture;
    MakeAnimation(picture, 3, 2, 4);
    Picture read;
    Load(read, ArchiveStore(picture));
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
    const Bytes record = ArchiveStore(picture);
    // 150 x 150 x 3 = 67500 = 0x107AC
    EXPECT_EQ(Bytes(record.begin() + 12, record.begin() + 18),
              (Bytes{0xFF, 0xFF, 0xAC, 0x07, 0x01, 0x00}));
    // Three leading integers, the 0xFFFF mark with its 4-byte count, the pixels, and four trailing
    // integers.
    EXPECT_EQ(record.size(), 12u + 6u + 67500u + 16u);

    Picture read;
    Load(read, record);
    EXPECT_EQ(PixelBytes(read), pixels);
}

TEST(PictureArchiveTest, ZeroSizeRecordEndsAfterTheHeight) {
    Picture read;
    // The height 7 is read but not kept: with width 0 the picture is empty and both the array and
    // the format fields are absent.
    Load(read, RecordBuilder().I32(1).I32(0).I32(7).Bytes());
    EXPECT_FALSE(read.HasPixels());
    EXPECT_EQ(read.GetHeight(), 0);
}

struct MalformedCase {
    const char* name;
    Bytes record;
};

// gtest calls this to print a parameter; without it the failure output would show the raw record
// instead of the name.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

RecordBuilder Header2x2() {
    return RecordBuilder().I32(1).I32(2).I32(2);
}

// Ends just before the frame count, so each case supplies that value and whatever follows it.
RecordBuilder Still2x2UpToFrameCount() {
    return Header2x2().Array(NoisePixels(2, 2, 1)).I32(75).I32(0).I32(24);
}

class MalformedRecordTest : public ::testing::TestWithParam<MalformedCase> {};

// The picture starts with pixels and a mask, so a load that threw without clearing them would fail
// the checks below.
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

// Most cases break one rule. For OverTheSizeLimit, 50000 × 50000 × 3 is 7.5 billion bytes, more
// than 32 bits hold. FramesNotCountTimesSize announces 2 frames, which need 24 bytes, but carries
// 36. In FrameBytesOverflow32Bits the wrapped product 0 would match the empty array, so the size
// must be computed in a wider type. gtest builds test names from the case names, so these must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, MalformedRecordTest,
    ::testing::Values(
        MalformedCase{"NegativeWidth", RecordBuilder().I32(1).I32(-1).I32(2).Bytes()},
        MalformedCase{"NegativeHeight", RecordBuilder().I32(1).I32(2).I32(-2).Bytes()},
        MalformedCase{"OverTheSizeLimit",
                      RecordBuilder().I32(1).I32(50000).I32(50000).U16(0xFFFF).U32(0).Bytes()},
        MalformedCase{"PixelCountNotTheSize", Header2x2().Array(Bytes(11, 0)).I32(75).Bytes()},
        MalformedCase{"PixelArrayCut", Header2x2().Raw(Bytes{12, 0, 1, 2, 3, 4, 5}).Bytes()},
        MalformedCase{"EndsBeforeTheFormat", Header2x2().Array(Bytes(12, 0)).I32(75).Bytes()},
        MalformedCase{"NegativeFrameCount", Still2x2UpToFrameCount().I32(-1).Bytes()},
        MalformedCase{"FramesNotCountTimesSize",
                      Still2x2UpToFrameCount().I32(2).Array(Bytes(36, 0)).I32(1).I32(1).Bytes()},
        // 12 bytes x 2^30 frames wraps to 0 in 32 bits.
        MalformedCase{"FrameBytesOverflow32Bits",
                      Still2x2UpToFrameCount().I32(0x40000000).Array(Bytes()).Bytes()},
        MalformedCase{"HugeFrameCount",
                      Still2x2UpToFrameCount().I32(0x7FFFFFFF).U16(0xFFFF).U32(0xFFFFFFFF).Bytes()},
        MalformedCase{"DelaysCut",
                      Still2x2UpToFrameCount().I32(3).Array(Bytes(36, 0)).I32(10).I32(20).Bytes()},
        MalformedCase{
            "DelayCutInTheMiddle",
            Still2x2UpToFrameCount().I32(2).Array(Bytes(24, 0)).I32(10).Raw(Bytes{1, 2}).Bytes()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureArchiveTest, ReadingGivesAPlainUnmaskedPicture) {
    Picture source;
    const Bytes pixels = NoisePixels(4, 3, 2);
    source.SetPixels(pixels, 4, 3);
    const Bytes record = ArchiveStore(source);

    Picture read;
    // Packed, masked and of another size: the load has to undo all three.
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
