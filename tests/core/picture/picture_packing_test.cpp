/*
 * Checks pictures whose pixels are held as a compressed block. Each parameterised test starts with
 * the same noise in a plain and a packed picture, then compares the two or follows the packed one
 * through unpacking, copying, backup and archiving. Some operations leave the block packed and
 * others turn it into plain pixels, and the tests pin down which does which.
 */
#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "core/bytes/byte_order.h"
#include "core/coders/block_compression.h"
#include "core/picture/picture.h"
#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using test::NoisePixels;
using test::PixelBytes;

// Returns the archive bytes of a picture, so that two pictures can be compared by what they would
// store.
Bytes PackingStore(Picture& picture) {
    auto archive = Archive::ForStoring();
    picture.Serialize(archive);
    return archive.TakeStoredBytes();
}

struct PackCase {
    int32_t width;
    int32_t height;
};

void PrintTo(const PackCase& c, std::ostream* out) {
    *out << c.width << " x " << c.height;
}

class PackedPictureTest : public ::testing::TestWithParam<PackCase> {
  protected:
    PackedPictureTest()
        : width_(GetParam().width),
          height_(GetParam().height),
          pixels_(NoisePixels(width_, height_, 11)) {
        plain_.SetPixels(pixels_, width_, height_);
        packed_.SetPixels(pixels_, width_, height_, PixelPacking::Packed);
    }

    // The order matters: members are initialised as declared, and pixels_ is made from the two
    // sizes above it.
    int32_t width_;
    int32_t height_;
    Bytes pixels_;
    Picture plain_;
    Picture packed_;
};

TEST_P(PackedPictureTest, KeepsBottomUpBgrRowsInACompressedBlock) {
    ASSERT_TRUE(packed_.IsPacked());
    const Bytes block = PixelBytes(packed_);
    EXPECT_EQ(packed_.GetPackedSize(), static_cast<int32_t>(block.size()));
    // The block opens with the unpacked size in four bytes: 7 × 5 gives 105, with no row padding
    // counted.
    EXPECT_EQ(ReadLittleEndian32(block.data()), pixels_.size());

    EXPECT_EQ(UncompressBlock(block), test::BitmapOrderOf(pixels_, width_, height_));
}

TEST_P(PackedPictureTest, UnpacksToTheOriginal) {
    EXPECT_EQ(packed_.GetUnpackedPixels(), pixels_);
    ASSERT_TRUE(packed_.Unpack());
    EXPECT_FALSE(packed_.IsPacked());
    EXPECT_EQ(packed_.GetPackedSize(), 0);
    EXPECT_EQ(PixelBytes(packed_), pixels_);
}

TEST_P(PackedPictureTest, ArchivesAndCopiesColoursAsThePlainPicture) {
    EXPECT_EQ(PackingStore(packed_), PackingStore(plain_));
    // Storing must not unpack the picture as a side effect.
    EXPECT_TRUE(packed_.IsPacked());
    EXPECT_EQ(packed_.CreateBgrCopy(), plain_.CreateBgrCopy());
    EXPECT_EQ(packed_.CreateBgraCopy(), plain_.CreateBgraCopy());
    EXPECT_EQ(packed_.CreateRgb16Copy(), plain_.CreateRgb16Copy());
}

TEST_P(PackedPictureTest, CopyFromKeepsThePacking) {
    Picture copy;
    copy.CopyFrom(packed_, FrameCopy::AllFrames);
    EXPECT_TRUE(copy.IsPacked());
    EXPECT_EQ(PixelBytes(copy), PixelBytes(packed_));
    EXPECT_EQ(copy.GetUnpackedPixels(), pixels_);
}

TEST_P(PackedPictureTest, FrameOperationsWorkOnThePlainPixels) {
    Picture copy;
    ASSERT_TRUE(copy.CopyFrameOf(packed_, 0));
    EXPECT_FALSE(copy.IsPacked());
    EXPECT_EQ(PixelBytes(copy), pixels_);

    Picture view;
    // A packed picture cannot be viewed, while copying the same frame works and gives plain
    // pixels.
    EXPECT_FALSE(view.ViewFrameOf(packed_, 0));

    packed_.SaveBackup();
    ASSERT_TRUE(packed_.RestoreBackup());
    // After a backup and restore the picture comes back plain, not packed.
    EXPECT_FALSE(packed_.IsPacked());
    EXPECT_EQ(PixelBytes(packed_), pixels_);
}

TEST_P(PackedPictureTest, DuplicatingAFrameUnpacksFirst) {
    ASSERT_TRUE(packed_.DuplicateLastFrame());
    EXPECT_FALSE(packed_.IsPacked());
    EXPECT_EQ(packed_.GetFrameCount(), 2);
    EXPECT_EQ(test::FrameBytes(packed_, 1), pixels_);
}

// The smallest picture, one whose 21-byte rows are no multiple of four, and a larger block.
INSTANTIATE_TEST_SUITE_P(Sizes, PackedPictureTest,
                         ::testing::Values(PackCase{1, 1}, PackCase{7, 5}, PackCase{64, 64}));

TEST(PictureDamagedPackingTest, ADamagedBlockIsNeverTakenForPixels) {
    Picture picture;
    picture.SetPixels(NoisePixels(8, 8, 3), 8, 8, PixelPacking::Packed);
    ASSERT_TRUE(picture.IsPacked());
    uint8_t* block = picture.GetPixels();
    // Starts after the size field, so the announced size stays right and the damage lies in the
    // compressed data alone.
    for (std::size_t i = 4; i < picture.GetPixelsSize(); ++i) {
        block[i] ^= 0x5A;
    }
    EXPECT_TRUE(picture.GetUnpackedPixels().empty());
    EXPECT_FALSE(picture.Unpack());
    // A failed unpack leaves the picture packed as it was.
    EXPECT_TRUE(picture.IsPacked());
    EXPECT_TRUE(picture.CreateBgrCopy().empty());
    auto archive = Archive::ForStoring();
    // Archiving has no empty result to give back, so it throws.
    EXPECT_THROW(picture.Serialize(archive), ArchiveError);
}

}  // namespace
}  // namespace tarveny
