/*
 * Turns pictures into bitmap blocks in memory with BitmapToDib, then wraps those blocks as BMP
 * files with DibToBmpMemory or DibToBmpFile. The tests check header fields and pixel bytes at
 * fixed offsets, and load a written file back into a Picture to compare pixels. Input that cannot
 * be converted gives an empty vector or false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/picture/device_independent_bitmap.h"
#include "core/picture/picture.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// Reads a little-endian number. Each byte is widened before its shift, so a high top byte cannot
// overflow a signed int.
uint32_t Read32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

class DeviceIndependentBitmapTest : public test::TempFolderTest {};

TEST_F(DeviceIndependentBitmapTest, MakesA24BitBitmapBottomRowFirst) {
    Picture picture;
    // 2 × 2: red, green / blue, white.
    picture.SetPixels({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}, 2, 2);
    const std::vector<uint8_t> dib = BitmapToDib(picture);
    // A row of two pixels takes 6 bytes and is padded to 8, after a header of 40.
    ASSERT_EQ(dib.size(), 40u + 2 * 8);
    EXPECT_EQ(Read32(dib, 0), 40u);
    EXPECT_EQ(Read32(dib, 4), 2u);
    EXPECT_EQ(Read32(dib, 8), 2u);
    EXPECT_EQ(dib[14], 24);
    EXPECT_EQ(Read32(dib, 16), 0u);
    const std::vector<uint8_t> rows(dib.begin() + 40, dib.end());
    EXPECT_EQ(rows, (std::vector<uint8_t>{255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}));
    EXPECT_TRUE(BitmapToDib(Picture()).empty());
}

TEST_F(DeviceIndependentBitmapTest, BmpFileImagesOffsetThePixelsPastTheColourTable) {
    Picture picture;
    picture.SetPixels(test::NoisePixels(5, 3, 4), 5, 3);
    const std::vector<uint8_t> capture = DibToBmpMemory(BitmapToDib(picture));
    ASSERT_GE(capture.size(), 54u);
    EXPECT_EQ(capture[0], 'B');
    EXPECT_EQ(capture[1], 'M');
    EXPECT_EQ(Read32(capture, 2), capture.size());
    EXPECT_EQ(Read32(capture, 10), 54u);
    // A hand-built 8-bit bitmap of 4 × 1 pixels with its 256-entry colour table.
    std::vector<uint8_t> indexed(40 + 256 * 4 + 4);
    indexed[0] = 40;
    indexed[4] = 4;
    indexed[8] = 1;
    indexed[12] = 1;
    indexed[14] = 8;
    const std::vector<uint8_t> file = DibToBmpMemory(indexed);
    // The colour count in the header is left at zero, which at 8 bits stands for all 256 entries:
    // 14 + 40 + 1024 = 1078.
    EXPECT_EQ(Read32(file, 10), 1078u);
    EXPECT_EQ(file.size(), 14 + indexed.size());
    // Header and table need 40 + 1024 = 1064 bytes. The next check is one byte short of the header
    // alone.
    indexed.resize(500);  // the colour table is cut
    EXPECT_TRUE(DibToBmpMemory(indexed).empty());
    EXPECT_TRUE(DibToBmpMemory(std::vector<uint8_t>(39)).empty());
}

TEST_F(DeviceIndependentBitmapTest, TheBmpFileReadsBackEqual) {
    Picture picture;
    picture.SetPixels(test::NoisePixels(7, 5, 9), 7, 5);
    const std::string path = temp_.File("capture.bmp");
    ASSERT_TRUE(DibToBmpFile(path, BitmapToDib(picture)));
    Picture loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(test::PixelBytes(loaded), test::PixelBytes(picture));
    EXPECT_FALSE(DibToBmpFile(temp_.File("none.bmp"), {}));
    EXPECT_FALSE(DibToBmpFile(temp_.File("no folder/x.bmp"), BitmapToDib(picture)));
}

}  // namespace
}  // namespace tarveny
