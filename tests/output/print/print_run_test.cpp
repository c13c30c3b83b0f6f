/*
 * Drives PrintRun against a real PDF file, with flat colours in place of photos, then turns the
 * PDF back into images and checks single pixels. LaidOut places the photos on the target's page,
 * StartPrint or StartPreview takes the items, and repeated Step calls do the work until the run is
 * idle. The error, the sheet count and the file are looked at once the run has ended. Items and
 * picture source share the photo numbers, so the colour found in a cell tells which photo was
 * printed there.
 */
#include "output/print/print_run.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>

#include <filesystem>
#include <map>
#include <set>

#include "core/picture/picture.h"
#include "output/print/pdf_print_target.h"
#include "output/print/print_picture_source.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// Pages are laid out at 300 pixels an inch and read back at 30, so ten layout pixels become one
// image pixel.
constexpr int32_t kRunResolution = 300;
constexpr int32_t kRenderedResolution = 30;

// Photos of one colour each (red in the low byte); some may be blank or fail.
class ColourPictureSource final : public PrintPictureSource {
public:
    explicit ColourPictureSource(std::map<int32_t, uint32_t> colours) : colours_(std::move(colours)) {}

    // Records the calls in order, so a test can see which photos were prepared and how often. A
    // photo in the failing set still reports success here; its failure comes from Take.
    bool Prepare(int32_t photo) override {
        prepared.push_back(photo);
        return !blank.contains(photo);
    }
    PrintPictureResult Take(int32_t photo, Picture& picture) override {
        // Failing is asked first, so a photo in both sets counts as failed, not blank.
        if (failing.contains(photo)) {
            return PrintPictureResult::Failed;
        }
        if (blank.contains(photo)) {
            return PrintPictureResult::Blank;
        }
        // A photo number without a colour makes at() throw, so a test must not lay out more photos
        // than kPhotoColours holds.
        const uint32_t colour = colours_.at(photo);
        std::vector<uint8_t> pixels(static_cast<size_t>(600) * 450 * 3);
        for (size_t k = 0; k < pixels.size(); k += 3) {
            // Three bytes a pixel, red first: 0x2020E0 gives E0, 20, 20. The 600 x 450 size
            // matches the photo size LaidOut states.
            pixels[k] = static_cast<uint8_t>(colour);
            pixels[k + 1] = static_cast<uint8_t>(colour >> 8);
            pixels[k + 2] = static_cast<uint8_t>(colour >> 16);
        }
        picture.SetPixels(std::move(pixels), 600, 450);
        return PrintPictureResult::Ready;
    }

    std::vector<int32_t> prepared;
    std::set<int32_t> blank;
    std::set<int32_t> failing;

private:
    std::map<int32_t, uint32_t> colours_;
};

// The colours lie further apart than Near's tolerance, in one channel at least, so two photos
// cannot be taken for one another, nor for white paper.
const std::map<int32_t, uint32_t> kPhotoColours = {
    {0, 0x2020E0}, {1, 0x20B020}, {2, 0xE02020}, {3, 0x20C0E0}, {4, 0xC020C0}};

std::vector<PrintItem> LaidOut(int32_t size, int32_t count, const PrintPage& paper) {
    std::vector<PrintItem> items;
    for (int32_t photo = 0; photo < count; ++photo) {
        PrintItem item;
        item.photoWidth = 600;
        item.photoHeight = 450;
        item.photoIndex = photo;
        items.push_back(item);
    }
    // EXPECT, because ASSERT cannot be used in a function that returns a value; a failed layout is
    // reported and the items are returned all the same.
    EXPECT_TRUE(LayoutPrintPages(size, paper, items));
    return items;
}

// The bound makes a run that never becomes idle fail the test instead of hanging it. The run must
// have been started first: an idle run passes without a step.
void RunToTheEnd(PrintRun& run) {
    for (int step = 0; step < 10000 && !run.IsIdle(); ++step) {
        run.Step();
    }
    ASSERT_TRUE(run.IsIdle());
}

// Red is in the low byte of the expected colour, unlike in QRgb, so the channels are compared one
// by one. The tolerance is below 40 because the colour has been through the PDF and a rendering: a
// red of 224 accepts 185 and above.
bool Near(QRgb pixel, uint32_t colour) {
    return std::abs(qRed(pixel) - static_cast<int>(colour & 0xFF)) < 40 &&
           std::abs(qGreen(pixel) - static_cast<int>((colour >> 8) & 0xFF)) < 40 &&
           std::abs(qBlue(pixel) - static_cast<int>((colour >> 16) & 0xFF)) < 40;
}

// Multiplies before dividing, in whole numbers: 1505 * 30 / 300 = 150. Dividing first would give 0
// for any value below 300.
QPoint Rendered(int32_t x, int32_t y) {
    return {x * kRenderedResolution / kRunResolution, y * kRenderedResolution / kRunResolution};
}

class PrintRunTest : public test::TempFolderTest {
protected:
    PdfPrintTarget Target(const std::string& name = "show.pdf") {
        return PdfPrintTarget(temp_.File(name), QPageSize(QPageSize::A4), kRunResolution);
    }
};

// Three pages in two copies give six sheets, in the order 0, 0, 1, 1, 2, 2, so sheet / 2 is the
// page and, with one photo a page, also the item. The second copy must not prepare its photos
// again.
TEST_F(PrintRunTest, TwoCopiesPrintEachPageTwiceInARowWithThePhotosInTheirCells) {
    PdfPrintTarget target = Target();
    const std::vector<PrintItem> items = LaidOut(kPrintJumbo, 3, target.Page());
    ASSERT_EQ(CountPrintPages(items), 3);
    ColourPictureSource pictures(kPhotoColours);
    PrintRun run(pictures, nullptr);
    run.StartPrint(items, 2, target);
    RunToTheEnd(run);
    EXPECT_EQ(run.GetError(), "");
    EXPECT_EQ(run.GetSheetsPrinted(), 6);
    EXPECT_EQ(pictures.prepared, (std::vector<int32_t>{0, 1, 2}));

    const test::PdfPages pdf = test::ReadPdfPages(target.GetPath(), temp_.Path().string(), kRenderedResolution);
    ASSERT_EQ(pdf.pages, 6);
    for (int sheet = 0; sheet < 6; ++sheet) {
        SCOPED_TRACE(sheet);
        const PrintItem& item = items[static_cast<size_t>(sheet / 2)];
        const QImage& image = pdf.images[static_cast<size_t>(sheet)];
        EXPECT_TRUE(Near(image.pixel(Rendered(item.x + item.cellWidth / 2, item.y + item.cellHeight / 2)),
                         kPhotoColours.at(item.photoIndex)));
        // Halfway between the paper's corner and the cell's corner, hence in the margin.
        EXPECT_TRUE(Near(image.pixel(Rendered(item.x / 2, item.y / 2)), 0xFFFFFF));
    }
}

TEST_F(PrintRunTest, SeveralCellsOfAPageShowTheirOwnPhotosWithWhiteBetween) {
    PdfPrintTarget target = Target();
    constexpr int32_t kWalletSize = 7;
    const std::vector<PrintItem> items = LaidOut(kWalletSize, 4, target.Page());
    ASSERT_EQ(CountItemsOnPage(items, 0), 4);
    ColourPictureSource pictures(kPhotoColours);
    PrintRun run(pictures, nullptr);
    run.StartPrint(items, 1, target);
    RunToTheEnd(run);
    const test::PdfPages pdf = test::ReadPdfPages(target.GetPath(), temp_.Path().string(), kRenderedResolution);
    ASSERT_EQ(pdf.pages, 1);
    for (const PrintItem& item : items) {
        SCOPED_TRACE(item.photoIndex);
        const int32_t left = item.x + item.imageX;
        const int32_t top = item.y + item.imageY;
        EXPECT_TRUE(Near(pdf.images[0].pixel(Rendered(left + item.imageWidth / 2, top + item.imageHeight / 2)),
                         kPhotoColours.at(item.photoIndex)));
        // 30 layout pixels left of the cell are 3 in the rendered image: enough to be clear of the
        // cell's edge.
        EXPECT_TRUE(Near(pdf.images[0].pixel(Rendered(item.x - 30, item.y + item.cellHeight / 2)), 0xFFFFFF));
    }
}

TEST_F(PrintRunTest, AMissingFolderCannotStartTheJobAndWritesNothing) {
    // The target can be made and asked for its page although the folder is absent; the error comes
    // from the run when it starts the job.
    PdfPrintTarget target(temp_.File("no such folder/show.pdf"), QPageSize(QPageSize::A4));
    ColourPictureSource pictures(kPhotoColours);
    PrintRun run(pictures, nullptr);
    run.StartPrint(LaidOut(kPrintStandard, 2, target.Page()), 1, target);
    RunToTheEnd(run);
    EXPECT_EQ(run.GetError(), "Unable to find printer!");
    EXPECT_FALSE(std::filesystem::exists(target.GetPath()));
}

// The first job leaves a good file behind. The second prints to the same path and fails on photo 3
// of five, and the old bytes must still be there afterwards.
TEST_F(PrintRunTest, AFailingPictureStopsTheJobAndKeepsTheOlderFile) {
    PdfPrintTarget target = Target();
    ColourPictureSource pictures(kPhotoColours);
    {
        PrintRun first(pictures, nullptr);
        first.StartPrint(LaidOut(kPrintStandard, 1, target.Page()), 1, target);
        RunToTheEnd(first);
    }
    const std::vector<uint8_t> before = test::ReadTestFile(target.GetPath());
    ASSERT_FALSE(before.empty());
    pictures.failing = {3};
    PrintRun run(pictures, nullptr);
    run.StartPrint(LaidOut(kPrintStandard, 5, target.Page()), 1, target);
    RunToTheEnd(run);
    EXPECT_EQ(run.GetError(), "Running out of memory!");
    EXPECT_EQ(test::ReadTestFile(target.GetPath()), before);
    // One entry in the folder, the older file: the stopped job has left no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Unlike a failure, a blank photo does not stop the job. The page is printed with white in that
// cell, no error is set, and LeftPhotosBlank tells the caller.
TEST_F(PrintRunTest, APhotoThatCannotBePreparedIsLeftBlank) {
    PdfPrintTarget target = Target();
    ColourPictureSource pictures(kPhotoColours);
    pictures.blank = {1};
    const std::vector<PrintItem> items = LaidOut(kPrintStandard, 2, target.Page());
    PrintRun run(pictures, nullptr);
    run.StartPrint(items, 1, target);
    RunToTheEnd(run);
    EXPECT_EQ(run.GetError(), "");
    EXPECT_TRUE(run.LeftPhotosBlank());
    const test::PdfPages pdf = test::ReadPdfPages(target.GetPath(), temp_.Path().string(), kRenderedResolution);
    const PrintItem& blank = items[1];
    EXPECT_TRUE(Near(pdf.images[0].pixel(Rendered(blank.x + blank.cellWidth / 2, blank.y + blank.cellHeight / 2)),
                     0xFFFFFF));
}

// The progress callback calls Step while the outer Step is still running, as an event handler
// might. The nested call must do nothing and just return the state as it stands, here Starting.
TEST_F(PrintRunTest, AStepAskedForDuringAStepIsDropped) {
    PdfPrintTarget target = Target();
    ColourPictureSource pictures(kPhotoColours);
    PrintRun* running = nullptr;
    std::vector<PrintRun::State> nested;
    PrintRun run(pictures, [&](double, const std::string&) { nested.push_back(running->Step()); });
    // The callback reaches the run through this pointer, so it has to be set before the first
    // Step.
    running = &run;
    run.StartPrint(LaidOut(kPrintStandard, 2, target.Page()), 1, target);
    EXPECT_EQ(run.Step(), PrintRun::State::Preparing);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0], PrintRun::State::Starting);
    EXPECT_EQ(run.Step(), PrintRun::State::Preparing);
    // After two outer steps a single photo has been prepared; nested steps that did work would
    // have added more entries.
    EXPECT_EQ(pictures.prepared, (std::vector<int32_t>{0}));
    RunToTheEnd(run);
    EXPECT_EQ(run.GetSheetsPrinted(), 1);
}

TEST_F(PrintRunTest, ThePreviewPrepareThePagesPhotosThenComposesThePage) {
    PdfPrintTarget target = Target();
    const std::vector<PrintItem> items = LaidOut(kPrintJumbo, 3, target.Page());
    ColourPictureSource pictures(kPhotoColours);
    PrintRun run(pictures, nullptr);
    const QSize area(450, 300);
    // Previews page 1, the second of three. With one photo a page, photo 1 is the one that has to
    // be prepared.
    run.StartPreview(items, 1, target.Page(), area);
    EXPECT_EQ(run.Step(), PrintRun::State::Preview);
    EXPECT_EQ(run.Step(), PrintRun::State::Idle);
    EXPECT_EQ(pictures.prepared, (std::vector<int32_t>{1}));
    const QImage& preview = run.GetPreview();
    ASSERT_FALSE(preview.isNull());
    // Landscape A4 fills the area's height.
    EXPECT_LE(preview.width(), area.width());
    EXPECT_EQ(preview.height(), area.height());
    // Preview pixels for one page pixel; it turns the layout's positions into places in the
    // smaller image.
    const double scale = static_cast<double>(preview.width()) / target.Page().width;
    const PrintItem& item = items[1];
    EXPECT_TRUE(Near(preview.pixel(static_cast<int>((item.x + item.cellWidth / 2) * scale),
                                   static_cast<int>((item.y + item.cellHeight / 2) * scale)),
                     kPhotoColours.at(1)));
    // A point on the cell's left edge, 100 page pixels below its top: the preview draws a grey
    // outline there, and the paper's corner stays white.
    EXPECT_EQ(preview.pixel(static_cast<int>(item.x * scale), static_cast<int>((item.y + 100) * scale)),
              qRgb(180, 180, 180));
    EXPECT_EQ(preview.pixel(2, 2), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tarveny
