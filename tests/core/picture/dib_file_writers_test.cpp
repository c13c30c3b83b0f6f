/*
 * Writes a small two-coloured bitmap block as JPEG and BMP files and checks the result against the
 * codec, the in-memory BMP and the pixels of the loaded file. The JPEG writer can also be given a
 * KeptRgbRows, which carries one frame's rows into the next call so that the later file stores a
 * difference. Failed calls return false, and for JPEG they also give a reason in the error string.
 */
#include "core/picture/dib_file_writers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/codecs/jpeg_codec.h"
#include "core/picture/device_independent_bitmap.h"
#include "core/picture/dib_rgb_rows.h"
#include "core/picture/picture.h"
#include "tests/core/picture/dib_test_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// 16 × 16 at 24 bits: red above blue (rows are stored bottom first, as B, G, R).
std::vector<uint8_t> RedOverBlueDib() {
    std::vector<uint8_t> rows;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Here y counts stored rows from the bottom, so the first eight form the lower half
            // and get 255 in their first byte, blue.
            rows.insert(rows.end(), {static_cast<uint8_t>(y < 8 ? 255 : 0), 0, static_cast<uint8_t>(y < 8 ? 0 : 255)});
        }
    }
    return test::MakeTestDib(16, 16, 24, {}, rows);
}

class DibFileWritersTest : public test::TempFolderTest {};

TEST_F(DibFileWritersTest, JpegIsCoresEncodingOfTheRowsAtTheQuality) {
    const std::string path = temp_.File("frame.jpg");
    // The string starts filled so that the test can tell whether a successful call clears it.
    std::string error = "left from before";
    ASSERT_TRUE(WriteDibAsJpeg(RedOverBlueDib(), 90, path, error));
    EXPECT_TRUE(error.empty());
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(DibToRgbRows(RedOverBlueDib(), rgb, error));
    EXPECT_EQ(test::ReadTestFile(path), JpegCodec::Encode(rgb, 16, 16, 90));
}

TEST_F(DibFileWritersTest, ErrorsNameTheirReasonAndWriteNothing) {
    std::string error;
    const std::string path = temp_.File("out.jpg");
    EXPECT_FALSE(WriteDibAsJpeg(RedOverBlueDib(), 101, path, error));
    EXPECT_EQ(error, "Invalid input data");
    EXPECT_FALSE(WriteDibAsJpeg(RedOverBlueDib(), -1, path, error));
    EXPECT_FALSE(WriteDibAsJpeg(RedOverBlueDib(), 90, "", error));
    EXPECT_EQ(error, "Invalid input data");

    std::vector<uint8_t> shortBlock = RedOverBlueDib();
    // Rows are 16 * 3 = 48 bytes and need no padding, so the missing byte is pixel data.
    shortBlock.resize(shortBlock.size() - 1);
    EXPECT_FALSE(WriteDibAsJpeg(shortBlock, 90, path, error));
    EXPECT_EQ(error, "Invalid input data");
    // The 64 bytes are far more than two rows of four 2-bit pixels need, so the depth is what gets
    // refused.
    EXPECT_FALSE(WriteDibAsJpeg(test::MakeTestDib(4, 2, 2, {}, std::vector<uint8_t>(64)), 90, path, error));
    EXPECT_EQ(error, "Invalid bitmap bit count");
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::string missing = temp_.File("gone/out.jpg");
    EXPECT_FALSE(WriteDibAsJpeg(RedOverBlueDib(), 90, missing, error));
    EXPECT_EQ(error, "Cannot open " + missing);
}

// On Linux /dev/full can be opened but reports a full disc on writing, so this reaches the write
// error and not the open error.
TEST_F(DibFileWritersTest, AFullDiscFailsTheCallAndTheProcessGoesOn) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    std::string error;
    EXPECT_FALSE(WriteDibAsJpeg(RedOverBlueDib(), 90, "/dev/full", error));
    EXPECT_EQ(error, "Cannot write /dev/full");
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST_F(DibFileWritersTest, KeptRowsWriteTheSecondFrameAsItsDifference) {
    KeptRgbRows kept;
    std::string error;
    // The call order matters: this first call finds no rows and fills kept with 16 rows of 48
    // bytes, and the second call subtracts them.
    ASSERT_TRUE(WriteDibAsJpeg(RedOverBlueDib(), 100, temp_.File("first.jpg"), error, &kept));
    ASSERT_EQ(kept.Count(), 16);
    EXPECT_EQ(kept.rows[0].size(), 48u);
    ASSERT_TRUE(WriteDibAsJpeg(RedOverBlueDib(), 100, temp_.File("second.jpg"), error, &kept));

    Picture first;
    Picture second;
    ASSERT_TRUE(first.LoadFile(temp_.File("first.jpg")));
    ASSERT_TRUE(second.LoadFile(temp_.File("second.jpg")));
    // The same frame twice: the second file holds nothing but zeros.
    EXPECT_GT(first.GetPixelColor(2, 2) & 0xFF, 200u);
    // GetPixelColor holds red in the lowest byte and blue in bits 16 to 23. JPEG is lossy, so the
    // checks use limits and not exact values.
    EXPECT_GT((first.GetPixelColor(2, 13) >> 16) & 0xFF, 200u);
    EXPECT_LT(second.GetPixelColor(2, 2) & 0xFF, 8u);
    EXPECT_LT((second.GetPixelColor(2, 13) >> 16) & 0xFF, 8u);
}

TEST_F(DibFileWritersTest, BmpModeWritesTheFileHeaderAndTheBitmap) {
    const std::string path = temp_.File("frame.bmp");
    ASSERT_TRUE(WriteDibAsBmp(path, RedOverBlueDib()));
    EXPECT_EQ(test::ReadTestFile(path), DibToBmpMemory(RedOverBlueDib()));
    Picture loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    // BMP keeps the pixels exactly, so equality works here. The top left pixel is pure red and
    // comes from the last stored row.
    EXPECT_EQ(loaded.GetPixelColor(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_FALSE(WriteDibAsBmp(temp_.File("gone/frame.bmp"), RedOverBlueDib()));
}

}  // namespace
}  // namespace tarveny
