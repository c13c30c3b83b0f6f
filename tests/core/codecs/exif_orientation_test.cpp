// Camera photos with an EXIF orientation come out of the file loaders upright; the
// orientation reader keeps to the bytes present and falls back to "as stored".
#include "core/codecs/exif_orientation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/picture/picture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

// The upright picture is twice as wide as high, so a quarter turn that is missing or made once too
// often shows in the size checks. Flips and half turns keep the size, and only the quarter colours
// catch those.
constexpr int kUprightWidth = 64;
constexpr int kUprightHeight = 32;

// Compares the three low bytes one by one and lets each differ by up to 40, which leaves room for
// JPEG loss and scaling. The top byte is ignored. The casts to int come first because an unsigned
// difference below zero would wrap to a huge number.
bool NearColour(uint32_t actual, uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 40) {
            return false;
        }
    }
    return true;
}

// The colours at the centres of the picture's quarters show it upright.
::testing::AssertionResult ShowsUprightQuarters(const Picture& picture) {
    // The probe points follow from the picture's own size, so the same check serves the photo and
    // its thumbnail: 64 × 32 is probed at (16, 8), (48, 8), (16, 24) and (48, 24). Quarter centres
    // lie far from the borders, where JPEG mixes neighbouring colours.
    const int32_t w = picture.GetWidth();
    const int32_t h = picture.GetHeight();
    const struct {
        int32_t x, y;
        uint32_t colour;
        const char* quarter;
    } probes[] = {{w / 4, h / 4, test::kCameraTopLeft, "top left"},
                  {3 * w / 4, h / 4, test::kCameraTopRight, "top right"},
                  {w / 4, 3 * h / 4, test::kCameraBottomLeft, "bottom left"},
                  {3 * w / 4, 3 * h / 4, test::kCameraBottomRight, "bottom right"}};
    for (const auto& probe : probes) {
        const uint32_t colour = picture.GetPixelColor(probe.x, probe.y);
        if (!NearColour(colour, probe.colour)) {
            return ::testing::AssertionFailure() << probe.quarter << " shows " << std::hex << colour;
        }
    }
    return ::testing::AssertionSuccess();
}

class ExifOrientationTest : public test::TempFolderTest {
protected:
    // Orientation and byte order both go into the name, as in "camera-6-ii.jpg", so no file of the
    // loop overwrites another. The size passed on is the upright one; the stored pixels may have
    // their sides swapped.
    std::string CameraFile(int orientation, bool littleEndian) {
        const std::string path =
            temp_.File("camera-" + std::to_string(orientation) + (littleEndian ? "-ii" : "-mm") + ".jpg");
        test::WriteTestFile(path, test::MakeCameraJpeg(kUprightWidth, kUprightHeight, orientation, littleEndian));
        return path;
    }
};

TEST_F(ExifOrientationTest, EveryOrientationLoadsUprightInBothByteOrders) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (bool littleEndian : {false, true}) {
            SCOPED_TRACE("orientation " + std::to_string(orientation) + (littleEndian ? " II" : " MM"));
            const std::string path = CameraFile(orientation, littleEndian);
            EXPECT_EQ(ReadJpegExifOrientation(test::ReadTestFile(path)), static_cast<ExifOrientation>(orientation));
            Picture photo;
            LoadedFileInfo info;
            ASSERT_TRUE(photo.LoadFile(path, {}, &info));
            EXPECT_EQ(photo.GetWidth(), kUprightWidth);
            EXPECT_EQ(photo.GetHeight(), kUprightHeight);
            // The reported size has to be the turned one as well, or a caller laying out the photo
            // from the info would swap its sides.
            EXPECT_EQ(info.width, kUprightWidth);
            EXPECT_EQ(info.height, kUprightHeight);
            EXPECT_TRUE(ShowsUprightQuarters(photo));
            // Fitted into a box, the upright picture is fitted: 32 wide, 16 high.
            Picture thumbnail;
            ASSERT_TRUE(thumbnail.LoadThumbnail(path, {32, 32}, Enlarge::No));
            EXPECT_EQ(thumbnail.GetWidth(), 32);
            EXPECT_EQ(thumbnail.GetHeight(), 16);
            EXPECT_TRUE(ShowsUprightQuarters(thumbnail));
        }
    }
}

// A show keeps its photos as it stored them: bytes in memory are not turned.
TEST_F(ExifOrientationTest, BytesInMemoryAreTakenAsStored) {
    Picture stored;
    // Orientation 6 needs a quarter turn, so the stored picture is 32 wide and 64 high. Finding
    // these swapped sides proves that no turn was made.
    ASSERT_TRUE(stored.LoadJpegFromMemory(test::MakeCameraJpeg(kUprightWidth, kUprightHeight, 6)));
    EXPECT_EQ(stored.GetWidth(), kUprightHeight);
    EXPECT_EQ(stored.GetHeight(), kUprightWidth);
}

TEST(ExifOrientationReaderTest, DamagedOrMissingBlocksMeanAsStored) {
    // The undamaged file must read as RightTop first. Otherwise the cases below could give TopLeft
    // for a reason other than their damage.
    const std::vector<uint8_t> good = test::MakeCameraJpeg(16, 8, 6);
    ASSERT_EQ(ReadJpegExifOrientation(good), ExifOrientation::RightTop);
    // The block starts at 2: FF E1, length, "Exif\0\0" at 6, the TIFF header at 12, its
    // directory at 20 (the count), the orientation entry at 22 with its value at 30.
    const auto changed = [&good](std::size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        return file;
    };
    // The new values are high byte first, matching the byte order of the good file. A block length
    // counts its own two bytes, so 1 is impossible. The cut at 26 keeps the entry's tag and type
    // but loses its count and value.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"no start marker", changed(0, {0x00})},
        {"a block longer than the file", changed(4, {0xFF, 0xF0})},
        {"a block length below 2", changed(4, {0x00, 0x01})},
        {"not an Exif block", changed(6, {'X'})},
        {"an unknown byte order", changed(12, {'I', 'M'})},
        {"a wrong TIFF magic number", changed(14, {0x00, 0x2B})},
        {"a directory beyond the block", changed(16, {0x7F, 0xFF, 0xFF, 0xF0})},
        {"a directory without entries", changed(20, {0x00, 0x00})},
        {"the tag as a long", changed(24, {0x00, 0x04})},
        {"a value of 9", changed(30, {0x00, 0x09})},
        {"a value of 0", changed(30, {0x00, 0x00})},
        {"cut inside the block", std::vector<uint8_t>(good.begin(), good.begin() + 26)},
        {"a PNG signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadJpegExifOrientation(c.file), ExifOrientation::TopLeft) << c.what;
    }
}

}  // namespace
}  // namespace tarveny
