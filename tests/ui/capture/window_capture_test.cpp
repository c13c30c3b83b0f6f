/*
 * Captures a window painted in four known colours through each capture function and checks the
 * result pixel by pixel, or by size alone for JPEG. The fixture supplies a fresh window and a
 * temporary folder to each test, and ExpectQuadrants is the shared check for the lossless routes:
 * bitmap, memory, BMP file and device context.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <vector>

#include "core/picture/dc_capture.h"
#include "core/picture/picture.h"
#include "platform/drawing/cmem_dc.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/capture/quadrant_window.h"
#include "ui/capture/window_capture.h"

namespace tarveny {
namespace {

using test::kQuadrants;
using test::QuadrantWindow;

// The ASSERT macros return from this helper only, so a wrong size or the first wrong pixel ends
// the loops, while the calling test is marked failed and runs on.
void ExpectQuadrants(const Picture& picture) {
    ASSERT_EQ(picture.GetWidth(), 40);
    ASSERT_EQ(picture.GetHeight(), 30);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            // The lower half adds 2 and the right half adds 1: pixel (25, 20) gives 2 + 1 = 3, the
            // bottom right colour.
            const uint32_t expected = kQuadrants[(y < 15 ? 0 : 2) + (x < 20 ? 0 : 1)];
            ASSERT_EQ(picture.GetPixelColor(x, y), expected) << x << "," << y;
        }
    }
}

class WindowCaptureTest : public test::TempFolderTest {
  protected:
    QuadrantWindow window_;
};

TEST_F(WindowCaptureTest, CapturesTheWindowExactly) {
    Picture picture;
    ASSERT_TRUE(CaptureWindowToBitmap(picture, window_));
    ExpectQuadrants(picture);
}

TEST_F(WindowCaptureTest, BmpCapturesReadBackEqual) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CaptureWindowToMemory(bytes, window_));
    // Guards the index below. The 54 bytes are the 14 of the file header plus the 40 of the info
    // header; byte 10 is the low byte of the pixel data offset.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[10], 54);  // the pixel data right after the headers
    Picture fromMemory;
    ASSERT_TRUE(fromMemory.LoadBmpFromMemory(bytes));
    ExpectQuadrants(fromMemory);
    const std::string path = temp_.File("window.bmp");
    ASSERT_TRUE(CaptureWindowToBmpFile(path, window_));
    Picture fromFile;
    ASSERT_TRUE(fromFile.LoadFile(path));
    ExpectQuadrants(fromFile);
}

TEST_F(WindowCaptureTest, JpegCaptureLoadsAtItsSize) {
    const std::string path = temp_.File("window.jpg");
    ASSERT_TRUE(CaptureWindowToJpegFile(path, window_));
    Picture loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    // JPEG is lossy, so the colours are not compared here.
    EXPECT_EQ(loaded.GetWidth(), 40);
    EXPECT_EQ(loaded.GetHeight(), 30);
}

TEST_F(WindowCaptureTest, AWindowOfNoSizeOrAnUnwritablePathGivesFalse) {
    QWidget empty;
    empty.resize(0, 0);
    Picture picture;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(CaptureWindowToBitmap(picture, empty));
    EXPECT_FALSE(CaptureWindowToMemory(bytes, empty));
    EXPECT_FALSE(CaptureWindowToJpegFile(temp_.File("empty.jpg"), empty));
    // The window itself is valid here, so the failure comes from the folder that does not exist.
    EXPECT_FALSE(CaptureWindowToBmpFile(temp_.File("no folder/window.bmp"), window_));
    EXPECT_FALSE(CaptureWindowToJpegFile(temp_.File("no folder/window.jpg"), window_));
}

TEST_F(WindowCaptureTest, ADeviceContextIsCapturedToo) {
    CMemDC dc(nullptr, PixelRect::FromSize(0, 0, 40, 30), CopyBack::Never);
    // The same rectangles as QuadrantWindow paints, so that ExpectQuadrants applies unchanged.
    dc.FillSolidRect(PixelRect::FromSize(0, 0, 20, 15), kQuadrants[0]);
    dc.FillSolidRect(PixelRect::FromSize(20, 0, 20, 15), kQuadrants[1]);
    dc.FillSolidRect(PixelRect::FromSize(0, 15, 20, 15), kQuadrants[2]);
    dc.FillSolidRect(PixelRect::FromSize(20, 15, 20, 15), kQuadrants[3]);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CaptureDcToMemory(dc, 40, 30, bytes));
    EXPECT_EQ(bytes[10], 54);
    Picture picture;
    ASSERT_TRUE(picture.LoadBmpFromMemory(bytes));
    ExpectQuadrants(picture);
    EXPECT_FALSE(CaptureDcToMemory(dc, 0, 30, bytes));
}

}  // namespace
}  // namespace tarveny
