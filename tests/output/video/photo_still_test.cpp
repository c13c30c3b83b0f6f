/*
 * Checks that the still taken of one photo equals, pixel for pixel, a picture made the long way:
 * export that photo's movie, load it in a player, step to the printing frame and render it. Photo
 * numbers outside the show must give no still.
 */
#include "output/video/photo_still.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include "flash/render/movie_renderer.h"
#include "flash/player/swf_player.h"
#include "show/document/quintaloe_doc.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

// The still as the print page takes it: the photo's movie file, played to its "printing"
// label.
QImage PrintingStill(QuintaloeDoc& document, int32_t photo, const std::string& path) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(document.ExportSnapshotSwfFile(path, photo));
    SwfPlayer player;
    EXPECT_TRUE(player.LoadFile(path));
    StepToPrintingFrame(player);
    MovieRenderer renderer;
    return renderer.RenderFrame(player, kPhotoStillWidth, kPhotoStillHeight).convertToFormat(QImage::Format_RGB888);
}

class PhotoStillTest : public test::EditingPageTest {};

TEST_F(PhotoStillTest, AStillIsThePictureThePrintPageTakesOfThatPhoto) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("red.jpg", 0x2020D8), false, 0));
    // The second photo has another colour, so a still taken of the wrong photo would not match.
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("green.jpg", 0x20C020), false, 0));
    // The test template's movies never set "finish": the still is taken after 10 seconds.
    Picture second;
    ASSERT_TRUE(TakePhotoStill(*document_, 1, second));
    ASSERT_EQ(second.GetWidth(), kPhotoStillWidth);
    ASSERT_EQ(second.GetHeight(), kPhotoStillHeight);
    const QImage expected =
        PrintingStill(*document_, 1, (environment_.DocumentsFolder() / "still.swf").string());
    const std::vector<uint8_t> pixels = second.GetUnpackedPixels();
    for (int y = 0; y < kPhotoStillHeight; ++y) {
        // Compared row by row because QImage may pad its scan lines to a multiple of four bytes,
        // while the unpacked pixels follow at exactly width * 3 bytes a row.
        ASSERT_TRUE(std::equal(expected.constScanLine(y), expected.constScanLine(y) + kPhotoStillWidth * 3,
                               pixels.begin() + static_cast<std::ptrdiff_t>(y) * kPhotoStillWidth * 3))
            << "row " << y;
    }
}

TEST_F(PhotoStillTest, APhotoThatIsNotInTheShowHasNoStill) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("red.jpg"), false, 0));
    Picture still;
    EXPECT_FALSE(TakePhotoStill(*document_, 5, still));
    EXPECT_FALSE(TakePhotoStill(*document_, -1, still));
    EXPECT_FALSE(still.HasPixels());
}

}  // namespace
}  // namespace tarveny
