/*
 * Checks the pictures that a document hands to the print, both as stills with decorations and as
 * plain slot renderings without them. With decorations a picture must be prepared first, which
 * writes a BMP into the cache folder, and can then be taken; without them it can be taken at once
 * and no file is written. Several tests go on to lay the pictures out on A4, print them to a PDF
 * and read its pages back at a low resolution. Colours are then compared at positions worked out
 * from the layout, so a wrong photo, place or proportion shows up.
 */
#include "output/print/document_picture_source.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>

#include <filesystem>

#include "core/picture/picture.h"
#include "output/print/pdf_print_target.h"
#include "output/print/print_layout.h"
#include "output/print/print_run.h"
#include "output/video/photo_still.h"
#include "platform/folders.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

// The mean position of the pixels near a colour, and how many there are.
struct ColourSpot {
    // Holds the sum of the positions during the scan and the mean afterwards. With count 0 both
    // stay 0, which is no real position, so callers check count first.
    double x = 0;
    double y = 0;
    int64_t count = 0;
};

ColourSpot SpotOf(const Picture& picture, uint32_t colour) {
    ColourSpot spot;
    // Looking at every second pixel both ways is enough for a mean and costs a quarter of the
    // reads. A patch over columns 10 to 18 is seen at 10, 12, 14, 16 and 18, with mean 14. count
    // is therefore the number of samples, not of pixels.
    for (int32_t y = 0; y < picture.GetHeight(); y += 2) {
        for (int32_t x = 0; x < picture.GetWidth(); x += 2) {
            if (test::ColoursNear(picture.GetPixelColor(x, y), colour)) {
                spot.x += x;
                spot.y += y;
                ++spot.count;
            }
        }
    }
    // Avoids dividing by zero when the colour does not occur.
    if (spot.count > 0) {
        spot.x /= static_cast<double>(spot.count);
        spot.y /= static_cast<double>(spot.count);
    }
    return spot;
}

// The camera photo's four quarters stand where the upright picture has them.
::testing::AssertionResult ShowsCameraPhotoUpright(const Picture& picture) {
    const ColourSpot topLeft = SpotOf(picture, test::kCameraTopLeft);
    const ColourSpot topRight = SpotOf(picture, test::kCameraTopRight);
    const ColourSpot bottomLeft = SpotOf(picture, test::kCameraBottomLeft);
    const ColourSpot bottomRight = SpotOf(picture, test::kCameraBottomRight);
    // A missing quarter has its centre at (0, 0), which could satisfy some of the comparisons
    // below, so it is ruled out first.
    for (const ColourSpot* spot : {&topLeft, &topRight, &bottomLeft, &bottomRight}) {
        if (spot->count == 0) {
            return ::testing::AssertionFailure() << "a quarter of the photo is missing";
        }
    }
    // Left must be left of right in both rows, and top above bottom in both columns. A picture
    // turned by half, for example, has its top left quarter to the right of the top right one and
    // fails.
    if (topLeft.x < topRight.x && bottomLeft.x < bottomRight.x && topLeft.y < bottomLeft.y &&
        topRight.y < bottomRight.y) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "quarters at (" << topLeft.x << ", " << topLeft.y << "), (" << topRight.x
                                         << ", " << topRight.y << "), (" << bottomLeft.x << ", " << bottomLeft.y
                                         << "), (" << bottomRight.x << ", " << bottomRight.y << ")";
}

class DocumentPictureSourceTest : public test::EditingPageTest {
protected:
    DocumentPictureSourceTest() {
        cache_ = (environment_.CacheFolder() / "print-cache").string();
        // The folder is made before a test creates its picture source, so that the stills have
        // somewhere to go.
        std::filesystem::create_directories(cache_);
    }

    // Prints the laid-out items into the target and reads its pages back at that
    // resolution; no pages when the run stopped with an error.
    test::PdfPages PrintAndReadBack(DocumentPictureSource& pictures, const std::vector<PrintItem>& items,
                                    PdfPrintTarget& target, int32_t resolution) {
        PrintRun run(pictures, nullptr);
        run.StartPrint(items, 1, target);
        // The run advances only when stepped. The limit ends the loop for a run that never gets
        // idle, so such a fault fails a check instead of hanging the test.
        for (int step = 0; step < 100 && !run.IsIdle(); ++step) {
            run.Step();
        }
        // Reports the error text, then the early return hands back no pages. Callers check the
        // number of pages or images before they index into them.
        EXPECT_EQ(run.GetError(), "");
        if (!run.GetError().empty()) {
            return {};
        }
        // The file is read only after the loop, once the run has had its steps to finish the PDF.
        return test::ReadPdfPages(target.GetPath(), environment_.Root().string(), resolution);
    }

    std::string cache_;
};

TEST_F(DocumentPictureSourceTest, WithDecorationsAPhotoPrintsAsItsStillKeptForTheVisit) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("wide.jpg"), false, 0));
    DocumentPictureSource pictures(*document_, cache_);
    // The size is known before any still exists, which lets a layout be made ahead of the slow
    // work.
    EXPECT_EQ(pictures.SizeOf(0).width, 732);
    EXPECT_EQ(pictures.SizeOf(0).height, 549);
    Picture picture;
    // Taking before preparing gives Blank, not an error and not a picture. Prepare then writes the
    // file, and the same call gives Ready.
    EXPECT_EQ(pictures.Take(0, picture), PrintPictureResult::Blank);
    ASSERT_TRUE(pictures.Prepare(0));
    EXPECT_TRUE(std::filesystem::exists(cache_ + "/print0.bmp"));
    ASSERT_EQ(pictures.Take(0, picture), PrintPictureResult::Ready);
    EXPECT_EQ(picture.GetWidth(), 732);
    EXPECT_EQ(picture.GetHeight(), 549);
    // The document has one photo, so 0 is the only valid index.
    EXPECT_FALSE(pictures.Prepare(4));
}

// Each photo's still, read back from its file, is the image the print draws for that photo,
// pixel for pixel the picture Take reads from it, and prints in its own cell.
TEST_F(DocumentPictureSourceTest, WithDecorationsEachPhotoPrintsItsOwnStill) {
    constexpr int32_t kReadResolution = 30;
    // The program folder is seeded before the template is loaded by its name.
    ASSERT_TRUE(SeedProgramFolder());
    ASSERT_TRUE(document_->LoadNewTemplate("Events/Birthday"));
    // Red and blue, with red in the lowest byte. The two differ clearly, so swapped stills would
    // be noticed.
    const std::vector<uint32_t> colours{0x2020D0, 0xD02020};
    for (size_t photo = 0; photo < colours.size(); ++photo) {
        ASSERT_TRUE(document_->AddPhoto(WritePhoto("photo" + std::to_string(photo) + ".jpg", colours[photo]), false, 0));
    }
    DocumentPictureSource pictures(*document_, cache_);
    PdfPrintTarget target((environment_.DocumentsFolder() / "stills.pdf").string(), QPageSize(QPageSize::A4));
    std::vector<PrintItem> items;
    for (int32_t photo = 0; photo < document_->GetPhotoCount(); ++photo) {
        PrintItem item;
        // The layout works from the picture's size and proportions, so these are filled in before
        // LayoutPrintPages; the page, cell and image fields come from it.
        item.photoWidth = pictures.SizeOf(photo).width;
        item.photoHeight = pictures.SizeOf(photo).height;
        item.photoIndex = photo;
        items.push_back(item);
    }
    // The colours are looked up by photo index below, which needs exactly as many photos as
    // colours.
    ASSERT_EQ(items.size(), colours.size());
    ASSERT_TRUE(LayoutPrintPages(kPrintStandard, target.Page(), items));
    // The test never calls Prepare here. The run does it while printing, which is why Take finds
    // the stills ready afterwards.
    const test::PdfPages pdf = PrintAndReadBack(pictures, items, target, kReadResolution);
    for (const PrintItem& item : items) {
        SCOPED_TRACE(item.photoIndex);
        Picture still;
        ASSERT_EQ(pictures.Take(item.photoIndex, still), PrintPictureResult::Ready);
        QImage image;
        ASSERT_EQ(pictures.TakeImage(item.photoIndex, image), PrintPictureResult::Ready);
        EXPECT_EQ(image, ImageOfPicture(still));
        // The kept file is the photo's still saved as a 24-bit BMP.
        Picture taken;
        ASSERT_TRUE(TakePhotoStill(*document_, item.photoIndex, taken));
        const std::string reference = cache_ + "/reference.bmp";
        // Saved with 24 bits so that the two files can be compared byte for byte, header included.
        ASSERT_TRUE(taken.SaveBmpFile(reference, 24, Dithering::NearestColor, FileDurability::CacheOnly));
        EXPECT_EQ(test::ReadTestFile(pictures.StillPath(item.photoIndex)), test::ReadTestFile(reference));
        // Where the photo stands in its still, and there in the item's box on the page.
        const uint32_t colour = colours[static_cast<size_t>(item.photoIndex)];
        // Decorations take up part of the still, so the photo's place is found by its colour
        // instead of assumed to be the middle.
        const ColourSpot spot = SpotOf(still, colour);
        ASSERT_GT(spot.count, 0);
        // The sums below hold for an upright image only; a turned one would need its axes
        // exchanged.
        ASSERT_EQ(item.rotated, 0);
        ASSERT_LT(item.page, static_cast<int32_t>(pdf.images.size()));
        // The place in the still is scaled to the printed image and moved to its cell. With item.x
        // 100, imageX 20, imageWidth 600 and a spot at 366 of 732, x is 100 + 20 + 300 = 420
        // printer pixels, or column 42 when 300 dots per inch are read back at 30.
        const double x = item.x + item.imageX + spot.x * item.imageWidth / still.GetWidth();
        const double y = item.y + item.imageY + spot.y * item.imageHeight / still.GetHeight();
        const QColor printed = pdf.images[static_cast<size_t>(item.page)].pixelColor(
            static_cast<int>(x * kReadResolution / PdfPrintTarget::kDefaultResolution),
            static_cast<int>(y * kReadResolution / PdfPrintTarget::kDefaultResolution));
        // Packs the colour with red lowest, the order the expected values use.
        EXPECT_TRUE(test::ColoursNear(static_cast<uint32_t>(printed.red()) | static_cast<uint32_t>(printed.green()) << 8 |
                                          static_cast<uint32_t>(printed.blue()) << 16,
                                      colour));
    }
}

// A camera photo stored turned a quarter, with the EXIF orientation that sets it upright:
// the show's movie plays it upright (the still the print takes of it), and the print
// without decorations has it upright.
TEST_F(DocumentPictureSourceTest, ACameraPhotoIsUprightInTheMovieAndThePrint) {
    ASSERT_TRUE(SeedProgramFolder());
    ASSERT_TRUE(document_->LoadNewTemplate("Events/Birthday"));
    const std::string photo = (environment_.DocumentsFolder() / "camera.jpg").string();
    // EXIF orientation 6 means that the stored picture has to be turned a quarter clockwise to
    // stand upright.
    test::WriteTestFile(photo, test::MakeCameraJpeg(320, 240, 6));
    ASSERT_TRUE(document_->AddPhoto(photo, false, 0));
    DocumentPictureSource pictures(*document_, cache_);
    // Needed for the still with decorations; the later Take without them works with no such call
    // for that setting.
    ASSERT_TRUE(pictures.Prepare(0));
    Picture still;
    ASSERT_EQ(pictures.Take(0, still), PrintPictureResult::Ready);
    EXPECT_TRUE(ShowsCameraPhotoUpright(still)) << "in the movie";
    // The same source is switched over after its still was kept, so the next Take must follow the
    // setting and not return the still again.
    pictures.SetDecorations(false);
    Picture printed;
    ASSERT_EQ(pictures.Take(0, printed), PrintPictureResult::Ready);
    // The upright picture is wider than high. If the orientation were ignored, the stored quarter
    // turn would make it higher than wide.
    EXPECT_GT(printed.GetWidth(), printed.GetHeight());
    EXPECT_TRUE(ShowsCameraPhotoUpright(printed)) << "in the print";
}

TEST_F(DocumentPictureSourceTest, WithoutDecorationsTheSizeIsTheSlotRenderings) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("wide.jpg"), false, 0));
    PhotoSlot* slot = document_->GetPhotoSlot(0);
    DocumentPictureSource pictures(*document_, cache_);
    pictures.SetDecorations(false);
    Picture rendering;
    // The expected size comes from rendering the slot's crop directly, independently of the
    // picture source.
    ASSERT_TRUE(rendering.LoadJpegFromMemory(slot->RenderToNewJpeg(RenderArea::Crop, -1)));
    EXPECT_EQ(pictures.SizeOf(0).width, rendering.GetWidth());
    EXPECT_EQ(pictures.SizeOf(0).height, rendering.GetHeight());
    Picture picture;
    ASSERT_EQ(pictures.Take(0, picture), PrintPictureResult::Ready);
    EXPECT_EQ(picture.GetWidth(), rendering.GetWidth());
    // Prepare still reports success although there is nothing to do, so a caller can treat both
    // settings alike. The missing file shows that no still was made.
    EXPECT_TRUE(pictures.Prepare(0));
    EXPECT_FALSE(std::filesystem::exists(cache_ + "/print0.bmp"));
}

// A 2:1 photo printed without decorations in a 6 x 4 inch cell fills the cell's width and
// only three quarters of its height: white above and below it, not a stretched photo.
TEST_F(DocumentPictureSourceTest, WithoutDecorationsAPrintedPhotoKeepsItsProportions) {
    constexpr uint32_t kWideColour = 0x2020D0;
    constexpr int32_t kReadResolution = 30;
    const std::string photo = (environment_.DocumentsFolder() / "panorama.jpg").string();
    test::WriteColourJpeg(photo, 800, 400, kWideColour);
    ASSERT_TRUE(document_->AddPhoto(photo, false, 0));
    DocumentPictureSource pictures(*document_, cache_);
    pictures.SetDecorations(false);
    PdfPrintTarget target((environment_.DocumentsFolder() / "wide.pdf").string(), QPageSize(QPageSize::A4));
    PrintItem item;
    item.photoWidth = pictures.SizeOf(0).width;
    item.photoHeight = pictures.SizeOf(0).height;
    std::vector<PrintItem> items{item};
    ASSERT_TRUE(LayoutPrintPages(kPrintStandard, target.Page(), items));
    // The layout writes into the vector's copy, not into item, so the results are read from here.
    // The reference stays valid because the vector is not resized afterwards.
    const PrintItem& laid = items[0];
    ASSERT_EQ(laid.rotated, 0);
    // At 300 dots per inch the cell is 1800 x 1200 and the image 1800 x 900, which leaves 300
    // printer pixels of height to share above and below.
    EXPECT_EQ(laid.imageWidth, laid.cellWidth);
    EXPECT_EQ(laid.imageHeight, laid.imageWidth / 2);

    const test::PdfPages pdf = PrintAndReadBack(pictures, items, target, kReadResolution);
    // Also stops the test before images[0] is read when the run failed and gave no pages.
    ASSERT_EQ(pdf.pages, 1);
    // Printer pixels to the read-back page's pixels; probes keep 40 printer pixels (four
    // read-back pixels) from every edge.
    const auto at = [&](int32_t x, int32_t y) {
        // Multiplies before dividing, as whole numbers would otherwise lose the fraction: 1800 *
        // 30 / 300 = 180, while 30 / 300 alone is 0.
        const QColor pixel = pdf.images[0].pixelColor(x * kReadResolution / PdfPrintTarget::kDefaultResolution,
                                                      y * kReadResolution / PdfPrintTarget::kDefaultResolution);
        return static_cast<uint32_t>(pixel.red()) | static_cast<uint32_t>(pixel.green()) << 8 |
               static_cast<uint32_t>(pixel.blue()) << 16;
    };
    const int32_t middle = laid.x + laid.cellWidth / 2;
    // imageY counts from the top of the cell, so the cell's own position is added to get a place
    // on the page.
    const int32_t imageTop = laid.y + laid.imageY;
    const int32_t imageBottom = imageTop + laid.imageHeight;
    EXPECT_TRUE(test::ColoursNear(at(middle, laid.y + laid.cellHeight / 2), kWideColour));
    EXPECT_TRUE(test::ColoursNear(at(middle, imageTop + 40), kWideColour));
    EXPECT_TRUE(test::ColoursNear(at(middle, imageBottom - 40), kWideColour));
    // With 150 white printer pixels on either side of a centred image, 40 beyond its edge is still
    // inside the cell.
    EXPECT_TRUE(test::ColoursNear(at(middle, imageTop - 40), 0xFFFFFF));
    EXPECT_TRUE(test::ColoursNear(at(middle, imageBottom + 40), 0xFFFFFF));
    // Colour close to the left and right ends shows that the photo fills the cell's full width,
    // which the probes down the middle cannot tell.
    EXPECT_TRUE(test::ColoursNear(at(laid.x + 40, laid.y + laid.cellHeight / 2), kWideColour));
    EXPECT_TRUE(test::ColoursNear(at(laid.x + laid.cellWidth - 40, laid.y + laid.cellHeight / 2), kWideColour));
}

}  // namespace
}  // namespace tarveny
