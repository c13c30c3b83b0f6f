/*
 * Saves snapshots of a four-colour window as JPEG and BMP and loads them back to compare colours.
 * For JPEG it also reads the quantisation tables out of the file and compares them with those of a
 * reference encoded by JpegCodec, which shows the quality used without comparing compressed data.
 * Further tests cover the kept rows, the failing cases and the bitmap kind of the screen.
 */
#include "ui/capture/window_snapshot.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <vector>

#include "core/codecs/jpeg_codec.h"
#include "core/picture/dib_rgb_rows.h"
#include "core/picture/picture.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/capture/quadrant_window.h"

namespace tarveny {
namespace {

// The quantisation table segments (DQT, 0xFFDB) of a JPEG file, in file order.
std::vector<std::vector<uint8_t>> QuantisationTables(const std::vector<uint8_t>& jpeg) {
    std::vector<std::vector<uint8_t>> tables;
    // Skips the two-byte start marker. The walk ends at the scan header (0xDA), since compressed
    // data without this segment structure follows it, or when fewer than four bytes remain.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
        // The length is big-endian and counts its own two bytes but not the marker. Bytes 00 43
        // give 67: the payload is the 65 bytes from at + 4 up to at + 69, where the next marker
        // starts.
        const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        // A segment that claims more bytes than the file has is left out, which keeps the copy
        // inside the vector.
        if (jpeg[at + 1] == 0xDB && at + 2 + length <= jpeg.size()) {
            tables.emplace_back(jpeg.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                jpeg.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        }
        at += 2 + length;
    }
    return tables;
}

bool NearColor(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        // The channels are converted to int before subtracting, as an unsigned difference would
        // wrap: 0xF0 against 0xFF has to count as 15.
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) >
            tolerance) {
            return false;
        }
    }
    return true;
}

class WindowSnapshotTest : public test::TempFolderTest {
  protected:
    test::QuadrantWindow window_;
};

TEST_F(WindowSnapshotTest, AJpegSnapshotUsesCoresTablesAtTheQualityAndLoadsBack) {
    const std::string path = temp_.File("snapshot.jpg");
    ASSERT_TRUE(SaveWindowSnapshot(path, window_, SnapshotFormat::Jpeg, nullptr, 90));
    const std::vector<uint8_t> file = test::ReadTestFile(path);
    // A plain grey picture of 16 × 16 pixels serves as reference, because the comparison expects
    // the tables to depend on the quality and not on the content. The check against quality 100
    // below proves that they do tell qualities apart.
    const std::vector<uint8_t> reference = JpegCodec::Encode(std::vector<uint8_t>(16 * 16 * 3, 128), 16, 16, 90);
    const auto tables = QuantisationTables(file);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables, QuantisationTables(reference));
    EXPECT_NE(tables, QuantisationTables(JpegCodec::Encode(std::vector<uint8_t>(16 * 16 * 3, 128), 16, 16, 100)));

    Picture loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    ASSERT_EQ(loaded.GetWidth(), 40);
    ASSERT_EQ(loaded.GetHeight(), 30);
    // Points well inside each quadrant, in the order of kQuadrants, away from the borders where
    // JPEG compression mixes neighbouring colours.
    const std::pair<int, int> centres[] = {{8, 6}, {32, 6}, {8, 24}, {32, 24}};
    for (std::size_t quadrant = 0; quadrant < 4; ++quadrant) {
        const uint32_t color = loaded.GetPixelColor(centres[quadrant].first, centres[quadrant].second);
        EXPECT_TRUE(NearColor(color, test::kQuadrants[quadrant], 40)) << quadrant << ": " << std::hex << color;
    }
}

TEST_F(WindowSnapshotTest, ABmpSnapshotReadsBackExactly) {
    const std::string path = temp_.File("snapshot.bmp");
    ASSERT_TRUE(SaveWindowSnapshot(path, window_, SnapshotFormat::Bmp));
    Picture loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    // The four corner pixels must match exactly, as BMP loses nothing; a picture flipped or
    // mirrored would swap them.
    EXPECT_EQ(loaded.GetPixelColor(0, 0), test::kQuadrants[0]);
    EXPECT_EQ(loaded.GetPixelColor(39, 0), test::kQuadrants[1]);
    EXPECT_EQ(loaded.GetPixelColor(0, 29), test::kQuadrants[2]);
    EXPECT_EQ(loaded.GetPixelColor(39, 29), test::kQuadrants[3]);
}

TEST_F(WindowSnapshotTest, KeptRowsAreMadeForTheWindowsRows) {
    KeptRgbRows kept;
    ASSERT_TRUE(SaveWindowSnapshot(temp_.File("first.jpg"), window_, SnapshotFormat::Jpeg, &kept, 90));
    // One row for each of the window's 30 pixel rows.
    EXPECT_EQ(kept.Count(), 30);
}

TEST_F(WindowSnapshotTest, AFailedWriteGivesFalse) {
    EXPECT_FALSE(SaveWindowSnapshot(temp_.File("no folder/snapshot.jpg"), window_, SnapshotFormat::Jpeg, nullptr, 90));
    EXPECT_FALSE(SaveWindowSnapshot(temp_.File("no folder/snapshot.bmp"), window_, SnapshotFormat::Bmp));
    // The path and window are good here; the quality of 101, just above the top of the scale, is
    // what must be refused.
    EXPECT_FALSE(SaveWindowSnapshot(temp_.File("snapshot.jpg"), window_, SnapshotFormat::Jpeg, nullptr, 101));
    QWidget empty;
    empty.resize(0, 0);
    EXPECT_FALSE(SaveWindowSnapshot(temp_.File("empty.jpg"), empty, SnapshotFormat::Jpeg, nullptr, 90));
}

TEST_F(WindowSnapshotTest, TheScreenKindFollowsTheScreensDepth) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetScreenBitmapKind(), ScreenPixelKindOfDepth(screen->depth()));
}

}  // namespace
}  // namespace tarveny
