#include "output/print/choose_printing_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrinter>
#include <QTest>

#include <algorithm>

#include "output/print/print_dialogs.h"
#include "output/print/print_layout_preview_wnd.h"
#include "output/print/print_run.h"
#include "platform/process.h"
#include "tests/support/event_wait.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/ui_screenshots.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_label.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

// Colours are packed with red in the lowest byte: 0x2020E0 is red 0xE0, green 0x20, blue 0x20.
// ShowsLineNear takes them apart in the same order.
constexpr uint32_t kPrintRed = 0x2020E0;
constexpr uint32_t kPrintGreen = 0x20B020;
constexpr uint32_t kPrintBlue = 0xE02020;

// Answers the print dialogs: OK or Cancel, and the copy count the user typed.
class AnsweringPrintDialogs final : public PrintDialogs {
public:
    bool ChoosePrinter(QWidget*, QPrinter& printer) override {
        ++printAsked;
        // The count is set on the printer whatever the answer is, so a test that cancels would
        // still leave dialogCopies in the printer.
        printer.setCopyCount(dialogCopies);
        return answer;
    }
    bool SetUpPage(QWidget*, QPrinter& printer) override {
        ++setupAsked;
        if (smallPaper) {
            // With smallPaper off the printer keeps the paper it had; nothing here puts a larger
            // one back.
            printer.setPageSize(QPageSize(QPageSize::A5));
        }
        return answer;
    }

    // One answer serves both dialogs; true stands for OK.
    bool answer = true;
    int dialogCopies = 1;
    bool smallPaper = false;
    int printAsked = 0;
    int setupAsked = 0;
};

class ChoosePrintingDlgTest : public test::EditingPageTest {
protected:
    ChoosePrintingDlgTest() : page_(nullptr) {
        auto dialogs = std::make_unique<AnsweringPrintDialogs>();
        // The page takes ownership in the next line, so the plain pointer is fetched first. It is
        // for changing answers during a test and must not be deleted here.
        dialogs_ = dialogs.get();
        page_.SetPrintDialogs(std::move(dialogs));
        // The dialogs are handed over before the page is initialised, and the size is set both on
        // the widget and through Layout, which places the controls.
        page_.EnsureInitialized();
        page_.setGeometry(0, 0, 900, 620);
        page_.Layout(0, 0, 900, 620);
    }

    void AddPhotos() {
        // The order fixes the photo indexes: red 0, green 1, blue 2. Screenshot looks up its
        // expected colours by that index.
        for (const auto& [name, colour] : {std::pair{"red.jpg", kPrintRed}, std::pair{"green.jpg", kPrintGreen},
                                          std::pair{"blue.jpg", kPrintBlue}}) {
            // A failed ASSERT in a helper leaves the helper, not the test, so the test would go on
            // with fewer photos.
            ASSERT_TRUE(document_->AddPhoto(WritePhoto(name, colour), false, 0));
        }
    }

    void Activate() {
        // The flag has to be set before OnActivate runs. Photos must be in the document by then
        // too, as activation marks the first one.
        AppState::SetPrintPageFlag();
        page_.OnActivate();
        FinishPreview();
    }

    void FinishPreview() {
        // Waits for whatever work the page has running; FinishPrint does the same wait, and the
        // two names only tell the reader which work is meant.
        ASSERT_TRUE(test::WaitForBusyWork(page_));
    }

    void FinishPrint() {
        ASSERT_TRUE(test::WaitForBusyWork(page_));
    }

    std::string LabelText(int32_t id) {
        // The cast is to a reference, so an id whose control is not a CLinkLabel throws
        // std::bad_cast instead of giving an empty text.
        return dynamic_cast<CLinkLabel&>(*page_.GetDlgItem(id)).GetText();
    }

    void CheckAll() { page_.OnCommand(CChoosePrintingDlg::kPrintAllId, BN_CLICKED); FinishPreview(); }

    AnsweringPrintDialogs* dialogs_ = nullptr;
    CChoosePrintingDlg page_;
};

TEST_F(ChoosePrintingDlgTest, WithoutAMarkedPhotoNothingPrints) {
    AddPhotos();
    Activate();
    // Activation has marked the first photo, so the marks must be cleared to reach the empty
    // state. The labels and buttons are read without a wait: they have to be right as soon as the
    // command returns.
    page_.OnCommand(CChoosePrintingDlg::kClearAllId, BN_CLICKED);
    EXPECT_EQ(LabelText(CChoosePrintingDlg::kPrintedLabelId), "Printed: 0 pages");
    EXPECT_FALSE(page_.GetDlgItem(CChoosePrintingDlg::kPrintId)->isEnabled());
    EXPECT_FALSE(page_.GetDlgItem(CChoosePrintingDlg::kNextPageId)->isEnabled());
}

TEST_F(ChoosePrintingDlgTest, TheFirstPhotoIsMarkedAndPreviewedOnActivation) {
    AddPhotos();
    Activate();
    ASSERT_EQ(page_.GetItems().size(), 1u);
    EXPECT_EQ(page_.GetItems()[0].photoIndex, 0);
    EXPECT_EQ(LabelText(CChoosePrintingDlg::kPrintedLabelId), "Printed: 1 pages");
    EXPECT_TRUE(page_.GetPreview()->GetPicture().HasPixels());
    EXPECT_FALSE(page_.IsBusy());
}

// The page is composed for the preview's area, so that nothing shrinks its one-pixel cell
// outlines away, and composed again when the page is laid out anew.
TEST_F(ChoosePrintingDlgTest, ThePreviewIsComposedForItsAreaAndAgainWhenResized) {
    AddPhotos();
    Activate();
    // The first size is the one the fixture already uses, the second is smaller both ways, so the
    // sheet has to be composed anew to fit.
    for (const QSize pageSize : {QSize(900, 620), QSize(700, 480)}) {
        SCOPED_TRACE(pageSize.width());
        page_.setGeometry(0, 0, pageSize.width(), pageSize.height());
        page_.Layout(0, 0, pageSize.width(), pageSize.height());
        FinishPreview();
        const QSize area = page_.GetPreview()->GetPictureArea();
        const Picture& sheet = page_.GetPreview()->GetPicture();
        ASSERT_TRUE(sheet.HasPixels());
        EXPECT_LE(sheet.GetWidth(), area.width());
        EXPECT_LE(sheet.GetHeight(), area.height());
        // A sheet with the paper's proportions touches the area in one direction only, and
        // rounding may cost a pixel there. Together with the two limits above, this rules out both
        // a sheet too large and one needlessly small.
        EXPECT_TRUE(sheet.GetWidth() >= area.width() - 1 || sheet.GetHeight() >= area.height() - 1);
    }
}

TEST_F(ChoosePrintingDlgTest, CopiesAreHeldBetweenOneAndTenThousand) {
    AddPhotos();
    Activate();
    // 0 is raised to 1, 20000 is cut to 10000, and 7 lies within the range and stays.
    for (const auto& [typed, held] : {std::pair{"0", 1}, std::pair{"20000", 10000}, std::pair{"7", 7}}) {
        page_.SetDlgItemText(CChoosePrintingDlg::kCopiesId, typed);
        page_.ApplyAndUpdate();
        EXPECT_EQ(page_.GetCopies(), held) << typed;
    }
}

TEST_F(ChoosePrintingDlgTest, BusyDisablesTheControlsAndIgnoresTheDecorationsLabel) {
    AddPhotos();
    Activate();
    CheckAll();
    page_.OnCommand(CChoosePrintingDlg::kNextPageId, BN_CLICKED);
    // Without this check the test could pass for the wrong reason, looking at a page that had
    // already finished its work.
    ASSERT_TRUE(page_.IsBusy());
    for (int32_t id : {CChoosePrintingDlg::kPrintId, CChoosePrintingDlg::kPrintAllId,
                       CChoosePrintingDlg::kPrinterSettingsId, CChoosePrintingDlg::kCopiesId}) {
        EXPECT_FALSE(page_.GetDlgItem(id)->isEnabled()) << id;
    }
    page_.OnCommand(CChoosePrintingDlg::kDecorationsLabelId, STN_CLICKED);
    // Decorations start switched on. The same click on an idle page turns them off, as Screenshot
    // relies on, so a value still true shows that the click was ignored.
    EXPECT_TRUE(page_.GetDecorations());
    FinishPreview();
    EXPECT_FALSE(page_.IsBusy());
}

TEST_F(ChoosePrintingDlgTest, JumboOnSmallPaperFallsBackToFullSize) {
    AddPhotos();
    Activate();
    dialogs_->smallPaper = true;
    // The A5 paper reaches the printer only through this dialog, so the command must come before
    // the jumbo size is chosen.
    page_.OnCommand(CChoosePrintingDlg::kPrinterSettingsId, BN_CLICKED);
    FinishPreview();
    page_.ChoosePrintSize(kPrintJumbo);
    FinishPreview();
    EXPECT_EQ(page_.GetPrintSize(), kPrintFullSize);
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(),
              "Unable to reorder layout. The paper size is not suitable for the selected layout!\n"
              "The layout now is set to use full size");
}

TEST_F(ChoosePrintingDlgTest, ADialogCountReplacesTheCopiesAndThePrinterPrintsOnce) {
    AddPhotos();
    Activate();
    dialogs_->dialogCopies = 3;
    page_.OnCommand(CChoosePrintingDlg::kPrintId, BN_CLICKED);
    FinishPreview();
    EXPECT_EQ(page_.GetCopies(), 3);
    EXPECT_EQ(page_.GetDlgItemText(CChoosePrintingDlg::kCopiesId), "3");
    // The page repeats the sheets itself. Were the printer left at 3 as well, the count could be
    // applied twice and give 9 copies instead of 3.
    EXPECT_EQ(page_.GetPrinter()->copyCount(), 1);
    FinishPrint();
}

TEST_F(ChoosePrintingDlgTest, PrintWritesEveryPageTimesTheCopiesIntoThePdf) {
    AddPhotos();
    Activate();
    CheckAll();
    page_.ChoosePrintSize(kPrintJumbo);
    FinishPreview();
    // Typed, then Print at once: the count is read from the edit, not written back over.
    auto& copies = dynamic_cast<QLineEdit&>(*page_.GetDlgItem(CChoosePrintingDlg::kCopiesId));
    // The selection makes the typed digit replace the old text; otherwise a 1 in the edit could
    // become 12 or 21.
    copies.selectAll();
    QTest::keyClicks(&copies, QStringLiteral("2"));
    // Counted before printing, from the finished jumbo layout. If it were 3 pages, the label, the
    // run and the PDF would all have to say 6.
    const int32_t pages = CountPrintPages(page_.GetItems());
    QTest::mouseClick(page_.GetDlgItem(CChoosePrintingDlg::kPrintId), Qt::LeftButton);
    FinishPreview();
    FinishPrint();
    EXPECT_EQ(page_.GetCopies(), 2);
    EXPECT_EQ(copies.text(), QStringLiteral("2"));
    EXPECT_EQ(LabelText(CChoosePrintingDlg::kPrintedLabelId), "Printed: " + std::to_string(pages * 2) + " pages");
    EXPECT_EQ(page_.GetRun()->GetError(), "");
    EXPECT_EQ(page_.GetRun()->GetSheetsPrinted(), pages * 2);
    const std::string pdf = page_.GetPrinter()->outputFileName().toStdString();
    ProcessRequest info;
    // The page count is read by an outside program, so pdfinfo must be installed where the process
    // can find it.
    info.program = "pdfinfo";
    info.arguments = {pdf};
    info.output = ProcessOutput::Capture;
    const ProcessResult result = RunProcess(info);
    // The spaces are pdfinfo's own column padding and have to match its output exactly.
    EXPECT_NE(result.standardOutput.find("Pages:           " + std::to_string(pages * 2)), std::string::npos)
        << result.standardOutput;
}

// The columns from the first to the last that hold text ink (dark grey or black); 0 without any.
int TextInkWidth(const QImage& image) {
    // The starting values are crossed over, so an image without ink keeps last below first and
    // gives 0. Ink from column 10 to column 24 gives 24 - 10 + 1 = 15.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 150) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last >= first ? last - first + 1 : 0;
}

// The layout label is wide enough for every size's name: each shows as wide as on a label
// with room to spare.
TEST_F(ChoosePrintingDlgTest, TheLayoutLabelFitsEverySizeName) {
    AddPhotos();
    Activate();
    QWidget& label = *page_.GetDlgItem(CChoosePrintingDlg::kLayoutId);
    for (int32_t size = 0; size < kPrintSizeCount; ++size) {
        const std::string name = GetPrintSizeName(size);
        SCOPED_TRACE(name);
        page_.ChoosePrintSize(size);
        FinishPreview();
        // The comparison label has the same text and height but 400 pixels of width, so a name cut
        // off on the page's label shows up as narrower ink.
        CSkinLabel roomy(nullptr, name, -1, 0);
        roomy.resize(400, label.height());
        const int whole = TextInkWidth(roomy.grab().toImage());
        // Two blank labels would agree at width 0 and pass, so the reference must show some ink
        // first.
        ASSERT_GT(whole, 0);
        // A pixel either way: the text sits at another sub-pixel position.
        EXPECT_NEAR(TextInkWidth(label.grab().toImage()), whole, 1);
    }
}

// Where a point of the composed sheet shows on the page: the preview draws the sheet shrunk
// to fit (never enlarged), centred 15 pixels in from its edges.
QPoint SheetPointOnPage(const CChoosePrintingDlg& page, double sheetX, double sheetY) {
    const CPrintLayoutPreviewWnd& preview = *page.GetPreview();
    const Picture& sheet = preview.GetPicture();
    const int width = preview.width() - 30;
    const int height = preview.height() - 30;
    // For a 630 x 430 preview the room is 600 x 400. A 600 x 800 sheet gets min(1, 0.5, 1) = 0.5
    // and is drawn 300 x 400 with its corner at (165, 15); sheet point (100, 200) then shows at
    // (215, 215) in the preview. The 1.0 keeps a small sheet from being enlarged.
    const double scale = std::min({static_cast<double>(width) / sheet.GetWidth(),
                                   static_cast<double>(height) / sheet.GetHeight(), 1.0});
    const int drawnWidth = static_cast<int>(scale * sheet.GetWidth());
    const int drawnHeight = static_cast<int>(scale * sheet.GetHeight());
    // mapTo needs the page to be an ancestor of the preview widget.
    const QPoint origin = preview.mapTo(&page, QPoint(15 + width / 2 - drawnWidth / 2, 15 + height / 2 - drawnHeight / 2));
    return origin + QPoint(static_cast<int>(sheetX * scale), static_cast<int>(sheetY * scale));
}

// True when a device pixel within `reach` logical pixels of the point has the colour
// (each channel within 12): a one-pixel line may land a pixel off once scaled.
bool ShowsLineNear(const QImage& image, QPoint logical, int reach, uint32_t colour) {
    const double scale = image.devicePixelRatio();
    // The image is in device pixels and the point in logical ones. At ratio 2, point (100, 50)
    // with reach 1 gives (198, 98) to (202, 102), both corners included. The area has to lie
    // inside the image, as pixel() has no valid answer outside it.
    const QRect area(QPoint(static_cast<int>((logical.x() - reach) * scale), static_cast<int>((logical.y() - reach) * scale)),
                     QPoint(static_cast<int>((logical.x() + reach) * scale), static_cast<int>((logical.y() + reach) * scale)));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel) - static_cast<int>(colour & 0xFF)) <= 12 &&
                std::abs(qGreen(pixel) - static_cast<int>((colour >> 8) & 0xFF)) <= 12 &&
                std::abs(qBlue(pixel) - static_cast<int>((colour >> 16) & 0xFF)) <= 12) {
                return true;
            }
        }
    }
    return false;
}

// Without decorations the cells show the photos' own colours on a white sheet, each cell
// outlined in grey, in the rounded box of the panel colour.
TEST_F(ChoosePrintingDlgTest, Screenshot) {
    AddPhotos();
    Activate();
    CheckAll();
    page_.OnCommand(CChoosePrintingDlg::kDecorationsLabelId, STN_CLICKED);
    FinishPreview();
    page_.ChoosePrintSize(7);
    FinishPreview();
    for (int32_t index = 0; index < page_.GetStrip()->GetCount(); ++index) {
        // The strip's items are loaded by hand, so the grabbed image does not depend on when they
        // would load by themselves.
        page_.GetStrip()->GetItem(index)->Load();
    }
    const QImage picture = test::ShowAndGrab(page_, "print-page");
    EXPECT_EQ(picture.size(), page_.size() * test::ScreenScale());

    const QRect preview = page_.GetPreview()->geometry();
    // Item positions are in paper units, and two steps lead to the page. This factor brings them
    // to the composed sheet (paper 2000 wide, sheet 500: 0.25, so 400 becomes 100), then
    // SheetPointOnPage applies the preview's own shrinking.
    const double sheetScale =
        static_cast<double>(page_.GetPreview()->GetPicture().GetWidth()) / page_.GetPaper().width;
    const uint32_t colours[] = {kPrintRed, kPrintGreen, kPrintBlue};
    std::vector<test::ColorProbe> probes = {
        {preview.topLeft() + QPoint(preview.width() / 2, 6), CPrintLayoutPreviewWnd::kPanelColor, 0, "rounded box"},
        {SheetPointOnPage(page_, 2, 2), 0xFFFFFF, 0, "white sheet"}};
    const std::vector<PrintItem>& items = page_.GetItems();
    // The preview shows one page at a time, so an item on another page would be looked for where
    // it is not drawn.
    ASSERT_EQ(CountItemsOnPage(items, 0), 3);
    for (const PrintItem& item : items) {
        probes.push_back({SheetPointOnPage(page_, (item.x + item.cellWidth / 2.0) * sheetScale,
                                           (item.y + item.cellHeight / 2.0) * sheetScale),
                          colours[item.photoIndex], 40, "photo in its cell"});
        // Looks at the middle of the cell's left edge, away from the corners, with one logical
        // pixel to spare on each side.
        EXPECT_TRUE(ShowsLineNear(picture,
                                  SheetPointOnPage(page_, item.x * sheetScale, (item.y + item.cellHeight / 2.0) * sheetScale),
                                  1, PrintRun::kCellOutline))
            << "cell outline of photo " << item.photoIndex;
    }
    EXPECT_TRUE(test::ShowsColors(picture, probes));
}

}  // namespace
}  // namespace tarveny
