// The print and wallpaper roads through the program started with a show's path, with clicks
// on the real widgets: from the player's "Print" every photo goes in wallet size, twice,
// through the real print dialog into a PDF; from "Make wallpaper" the second photo becomes
// the desktop's wallpaper, tiled, through a fake desktop setter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/quintaloe_dlg.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/picture/picture.h"
#include "output/print/choose_printing_dlg.h"
#include "output/print/print_layout.h"
#include "output/print/print_layout_preview_wnd.h"
#include "output/print/print_run.h"
#include "output/wallpaper/choose_make_wallpaper_dlg.h"
#include "output/wallpaper/wallpaper_file.h"
#include "pages/play_album_dlg.h"
#include "platform/profile.h"
#include "tests/support/event_wait.h"
#include "tests/app/player_stage.h"
#include "tests/app/program_road_fixture.h"
#include "tests/app/run_tarveny_until.h"
#include "tests/support/fake_programs.h"
#include "tests/support/pdf_pages.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/link_label.h"
#include "ui/controls/page_container.h"
#include "ui/lists/photo_l_view.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// The player page's "Print" and "Make wallpaper" buttons.
constexpr int32_t kRoadPlayerPrintId = 1394;
constexpr int32_t kRoadPlayerWallpaperId = 1594;
// The wallpaper page's "Tiled" check.
constexpr int32_t kRoadTiledCheckId = 1685;
// The photos' colours, which the template's own pictures lack.
const std::array<QColor, 3> kRoadPhotoColours = {QColor(30, 200, 60), QColor(230, 30, 200), QColor(40, 90, 230)};

uint32_t RedInLowByte(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

// A show of three photos on a template of the content library, saved; the program then
// starts anew with its path.
class OutputRoadsTest : public test::ProgramRoadTest {
protected:
    OutputRoadsTest() {
        EXPECT_TRUE(document_->LoadNewTemplate("Events/Birthday"));
        for (std::size_t index = 0; index < kRoadPhotoColours.size(); ++index) {
            const std::string photo = (environment_.DocumentsFolder() / ("p" + std::to_string(index) + ".jpg")).string();
            test::WriteColourJpeg(photo, 640, 480, RedInLowByte(kRoadPhotoColours[index]));
            EXPECT_TRUE(document_->AddPhoto(photo, false, 0));
        }
        document_->SetTitle("Colours");
        fs::create_directories(ShowFolder());
        show_ = JoinPath(ShowFolder(), "Colours.qvm");
        EXPECT_TRUE(document_->Save2(show_, nullptr, "Saving"));
        ReleaseShow();
    }
    template <class Page>
    static Page& PageOf(CQuintaloeDlg& window, int32_t index) {
        return dynamic_cast<Page&>(*window.GetPageContainer()->GetPage(index));
    }
    static int32_t CurrentPageOf(CQuintaloeDlg& window) { return window.GetPageContainer()->GetCurrentIndex(); }

    std::string show_;
};

void FinishPrintPreview(CChoosePrintingDlg& page) {
    ASSERT_TRUE(test::WaitForBusyWork(page));
}

void FinishPrinting(CChoosePrintingDlg& page) {
    ASSERT_TRUE(test::WaitForBusyWork(page));
}

TEST_F(OutputRoadsTest, EveryPhotoPrintsInWalletSizeTwiceIntoAPdf) {
    std::string pdf;
    int32_t layoutPages = 0;
    std::string printedLabel;
    bool printDialogShown = false;
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        QTest::mouseClick(PageOf<CPlayAlbumDlg>(window, kPlayerPage).GetDlgItem(kRoadPlayerPrintId), Qt::LeftButton);
        ASSERT_EQ(CurrentPageOf(window), kPrintPage);
        auto& print = PageOf<CChoosePrintingDlg>(window, kPrintPage);
        FinishPrintPreview(print);
        QTest::mouseClick(print.GetDlgItem(CChoosePrintingDlg::kPrintAllId), Qt::LeftButton);
        FinishPrintPreview(print);
        test::WhenPopupOpens([](QWidget& menu) { test::ClickMenuEntry(menu, QStringLiteral("Wallet size")); });
        QTest::mouseClick(print.GetDlgItem(CChoosePrintingDlg::kLayoutId), Qt::LeftButton);
        FinishPrintPreview(print);
        ASSERT_EQ(GetPrintSizeName(print.GetPrintSize()), "Wallet size");
        ASSERT_EQ(print.GetItems().size(), kRoadPhotoColours.size());
        print.SetDlgItemText(CChoosePrintingDlg::kCopiesId, "2");
        print.ApplyAndUpdate();

        // Enter in the real print dialog prints.
        test::WhenModalOpens([&printDialogShown](QWidget& modal) {
            printDialogShown = qobject_cast<QPrintDialog*>(&modal) != nullptr;
            QTest::keyClick(&modal, Qt::Key_Return);
        });
        QTest::mouseClick(print.GetDlgItem(CChoosePrintingDlg::kPrintId), Qt::LeftButton);
        FinishPrintPreview(print);
        FinishPrinting(print);
        ASSERT_NE(print.GetRun(), nullptr);
        EXPECT_EQ(print.GetRun()->GetError(), "");
        layoutPages = CountPrintPages(print.GetItems());
        printedLabel = dynamic_cast<CLinkLabel&>(*print.GetDlgItem(CChoosePrintingDlg::kPrintedLabelId)).GetText();
        pdf = print.GetPrinter()->outputFileName().toStdString();
    }));
    EXPECT_TRUE(printDialogShown);
    ASSERT_GT(layoutPages, 0);
    EXPECT_EQ(printedLabel, "Printed: " + std::to_string(layoutPages * 2) + " pages");
    EXPECT_EQ(pdf, (environment_.DocumentsFolder() / "Colours.pdf").string());
    const test::PdfPages read = test::ReadPdfPages(pdf, environment_.Root().string(), 30);
    ASSERT_EQ(read.pages, layoutPages * 2);
    // Each photo shows on the sheets that hold it, every sheet twice.
    for (const QColor& colour : kRoadPhotoColours) {
        double share = 0;
        for (const QImage& page : read.images) {
            share += test::ShareOfColour(page, colour);
        }
        EXPECT_GT(share, 0.01) << colour.name().toStdString();
    }
}

TEST_F(OutputRoadsTest, TheSecondPhotoBecomesTheWallpaper) {
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    test::FakePrograms programs;
    programs.Add("gsettings", "printf '%s\\n' \"$*\" >> '" + programs.File("calls.log") + "'\nexit 0");
    bool disabledBeforeTheStill = false;
    QImage preview;
    int32_t stillPhoto = -1;
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        QTest::mouseClick(PageOf<CPlayAlbumDlg>(window, kPlayerPage).GetDlgItem(kRoadPlayerWallpaperId),
                          Qt::LeftButton);
        ASSERT_EQ(CurrentPageOf(window), kWallpaperPage);
        auto& wallpaper = PageOf<CChooseMakeWallpaperDlg>(window, kWallpaperPage);
        disabledBeforeTheStill = !wallpaper.GetDlgItem(CChooseMakeWallpaperDlg::kSetWallpaperId)->isEnabled();

        CPhotoLView& strip = *wallpaper.GetStrip();
        ASSERT_EQ(strip.GetCount(), 3);
        strip.GetItem(1)->Load();
        const PixelRect cell = strip.Layout().CellRect(1);
        test::SendClick(strip, {cell.left + cell.Width() / 2, cell.top + 30});
        ASSERT_TRUE(wallpaper.HasTimer(CChooseMakeWallpaperDlg::kStillTimerId));
        wallpaper.DeliverTimer(CChooseMakeWallpaperDlg::kStillTimerId);
        stillPhoto = wallpaper.GetStillPhoto();
        preview = ImageOfPicture(wallpaper.GetPreview()->GetPicture());
        QTest::mouseClick(wallpaper.GetDlgItem(kRoadTiledCheckId), Qt::LeftButton);
        QTest::mouseClick(wallpaper.GetDlgItem(CChooseMakeWallpaperDlg::kSetWallpaperId), Qt::LeftButton);
    }));
    unsetenv("XDG_CURRENT_DESKTOP");

    EXPECT_TRUE(disabledBeforeTheStill);
    EXPECT_EQ(stillPhoto, 1);
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(test::ColoursNear(RedInLowByte(preview.pixelColor(preview.width() / 2, preview.height() / 2)),
                                  RedInLowByte(kRoadPhotoColours[1])));
    EXPECT_GT(test::ShareOfColour(preview, kRoadPhotoColours[1]), 0.05);
    EXPECT_LT(test::ShareOfColour(preview, kRoadPhotoColours[0]), 0.01);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(WallpaperFolder())) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    const QImage written(QString::fromStdString(files[0].string()));
    EXPECT_EQ(written.size(), QSize(732, 549));
    EXPECT_GT(test::ShareOfColour(written, kRoadPhotoColours[1]), 0.05);
    std::ifstream log(programs.File("calls.log"));
    const std::string calls((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(calls.find("picture-uri 'file://" + files[0].string() + "'"), std::string::npos) << calls;
    EXPECT_NE(calls.find("picture-options 'wallpaper'"), std::string::npos) << calls;
}

}  // namespace
}  // namespace tarveny
