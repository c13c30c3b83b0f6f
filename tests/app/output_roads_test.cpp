// The output roads through the program started with a show's path, with clicks on the real
// widgets: from the player's "Print" every photo goes in wallet size, twice, through the
// real print dialog into a PDF; from "Make wallpaper" the second photo becomes the
// desktop's wallpaper, tiled, through a fake desktop setter; and every kind of export, one
// after another in one run, leaves the show on its own file, whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <typeinfo>
#include <optional>

#include "app/quintaloe_dlg.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "online/ui/upload_show_dlg.h"
#include "output/cd/burn_to_cd_dlg.h"
#include "output/cd/make_cd_dlg.h"
#include "output/program/make_exe_dlg.h"
#include "output/program/make_screen_saver_dlg.h"
#include "output/video/fourcc.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "output/video_pages/video_output_dlg.h"
#include "output/web/make_html_dlg.h"
#include "platform/memory_reuse.h"
#include "platform/secret/secret_store.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "output/video/frame_geometry.h"
#include "output/video/mpeg_encoder.h"
#include "output/video/photo_still.h"
#include "platform/video_frame_reader.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/app/online_road.h"
#include "tests/support/local_ftp_server.h"
#include "ui/lists/thumb_item_base.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/editing_side_buttons.h"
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
#include "tests/support/resident_memory.h"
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
// The player's other outputs and its "Edit".
constexpr int32_t kExportRoadPlayerDiscId = 1465;
constexpr int32_t kExportRoadPlayerVideoId = 1466;
constexpr int32_t kExportRoadPlayerWebId = 1588;
constexpr int32_t kExportRoadPlayerUploadId = 1624;
constexpr int32_t kExportRoadPlayerProgramId = 1937;
constexpr int32_t kExportRoadPlayerScreenSaverId = 1378;
constexpr int32_t kExportRoadPlayerEditId = 1436;
// The pages' Back and Next, and the other dialogs' controls the roads use.
constexpr int32_t kExportRoadPageBackId = 1092;
constexpr int32_t kExportRoadPageNextId = 1091;
constexpr int32_t kExportRoadSaverProgramCheckId = 1921;
constexpr int32_t kExportRoadUploadOwnSiteId = 1636;
constexpr int32_t kExportRoadUploadStartId = 1630;
constexpr char kExportRoadFtpPassword[] = "Road_site_pw1";
// A video or a disc image is made within this.
constexpr int kExportRoadJobMilliseconds = 180000;
// The photos' colours, which the template's own pictures lack.
const std::array<QColor, 3> kRoadPhotoColours = {QColor(30, 200, 60), QColor(230, 30, 200), QColor(40, 90, 230)};

// Packs a colour with red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, the order in
// which the fixtures here pass and compare colours. QColor(30, 200, 60) gives 0x3CC81E: 0x1E is
// red, 0xC8 green and 0x3C blue.
uint32_t RedInLowByte(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

// A show of three photos on a template of the content library, saved; the program then
// starts anew with its path.
class OutputRoadsTest : public test::ProgramRoadTest {
protected:
    // EXPECT is used throughout because googletest's ASSERT macros return from the function and so
    // can't stand in a constructor. The show must be saved before the tests run, since they hand
    // the program only the path kept in show_.
    OutputRoadsTest() {
        EXPECT_TRUE(document_->LoadNewTemplate("Events/Birthday"));
        // Photo number index gets colour number index, so the tests can look a photo's colour up
        // by its zero-based place in the show.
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
        // Casting to a reference throws std::bad_cast when the page at this index is of another
        // class, so a changed page order ends the test here and not at some later click.
        return dynamic_cast<Page&>(*window.GetPageContainer()->GetPage(index));
    }
    static int32_t CurrentPageOf(CQuintaloeDlg& window) { return window.GetPageContainer()->GetCurrentIndex(); }

    std::string show_;
};

// A wait that fails is a fatal failure, but ASSERT leaves only this helper; the calling test goes
// on with its next line.
void FinishPrintPreview(CChoosePrintingDlg& page) {
    ASSERT_TRUE(test::WaitForBusyWork(page));
}

void FinishPrinting(CChoosePrintingDlg& page) {
    ASSERT_TRUE(test::WaitForBusyWork(page));
}

// The clicks and the questions to widgets happen inside the callback, while the program's window
// exists. What is needed later is copied into the locals above it, and the PDF is read once the
// run is over.
TEST_F(OutputRoadsTest, EveryPhotoPrintsInWalletSizeTwiceIntoAPdf) {
    std::string pdf;
    // Stays 0 if the callback gives up at one of its asserts, which the check for more than 0
    // after the run then reports.
    int32_t layoutPages = 0;
    std::string printedLabel;
    bool printDialogShown = false;
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        QTest::mouseClick(PageOf<CPlayAlbumDlg>(window, kPlayerPage).GetDlgItem(kRoadPlayerPrintId), Qt::LeftButton);
        ASSERT_EQ(CurrentPageOf(window), kPrintPage);
        auto& print = PageOf<CChoosePrintingDlg>(window, kPrintPage);
        FinishPrintPreview(print);
        // Choosing all photos, and later another size, starts the preview's work again, so each
        // choice is followed by its own wait before the next click.
        QTest::mouseClick(print.GetDlgItem(CChoosePrintingDlg::kPrintAllId), Qt::LeftButton);
        FinishPrintPreview(print);
        test::WhenPopupOpens([](QWidget& menu) { test::ClickMenuEntry(menu, QStringLiteral("Wallet size")); });
        // The action for the menu has to be in place before this click, because the click is what
        // brings the menu up.
        QTest::mouseClick(print.GetDlgItem(CChoosePrintingDlg::kLayoutId), Qt::LeftButton);
        FinishPrintPreview(print);
        ASSERT_EQ(GetPrintSizeName(print.GetPrintSize()), "Wallet size");
        ASSERT_EQ(print.GetItems().size(), kRoadPhotoColours.size());
        // Typed, then straight to Print.
        auto& copies = dynamic_cast<QLineEdit&>(*print.GetDlgItem(CChoosePrintingDlg::kCopiesId));
        // With the old text selected, the typed 2 replaces the number in the field. Without
        // selectAll it would be added to that number, and a 1 could become 12 or 21.
        copies.setFocus();
        copies.selectAll();
        QTest::keyClicks(&copies, QStringLiteral("2"));

        // Enter in the real print dialog prints.
        test::WhenModalOpens([&printDialogShown](QWidget& modal) {
            // qobject_cast gives null for any other class, so the flag records that the window was
            // Qt's own print dialog. It is taken before Return is sent, as that key ends the
            // dialog.
            printDialogShown = qobject_cast<QPrintDialog*>(&modal) != nullptr;
            QTest::keyClick(&modal, Qt::Key_Return);
        });
        QTest::mouseClick(print.GetDlgItem(CChoosePrintingDlg::kPrintId), Qt::LeftButton);
        // Both helpers wait in the same way. The first lets preview work still under way from the
        // typed copies end, the second takes the printing that follows it.
        FinishPrintPreview(print);
        FinishPrinting(print);
        ASSERT_NE(print.GetRun(), nullptr);
        EXPECT_EQ(print.GetRun()->GetError(), "");
        // Counted from the page's items while the page still exists. This is the number of sheets
        // for one copy; the checks after the run multiply it by the two copies.
        layoutPages = CountPrintPages(print.GetItems());
        printedLabel = dynamic_cast<CLinkLabel&>(*print.GetDlgItem(CChoosePrintingDlg::kPrintedLabelId)).GetText();
        pdf = print.GetPrinter()->outputFileName().toStdString();
    }));
    EXPECT_TRUE(printDialogShown);
    ASSERT_GT(layoutPages, 0);
    // The label counts sheets with their copies: a layout of one sheet must read "Printed: 2
    // pages", a layout of two sheets "Printed: 4 pages".
    EXPECT_EQ(printedLabel, "Printed: " + std::to_string(layoutPages * 2) + " pages");
    EXPECT_EQ(pdf, (environment_.DocumentsFolder() / "Colours.pdf").string());
    const test::PdfPages read = test::ReadPdfPages(pdf, environment_.Root().string(), 30);
    ASSERT_EQ(read.pages, layoutPages * 2);
    // Each photo shows on the sheets that hold it, every sheet twice.
    for (const QColor& colour : kRoadPhotoColours) {
        // The shares are added over all sheets, so it doesn't matter which sheet holds the photo.
        // One that covers 0.006 of its sheet reaches 0.012 with the second copy and passes the
        // limit of 0.01.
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
    // Starts at -1, which is no photo's index, so a run that ends before the still is made can't
    // pass the later comparison with 1.
    int32_t stillPhoto = -1;
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        QTest::mouseClick(PageOf<CPlayAlbumDlg>(window, kPlayerPage).GetDlgItem(kRoadPlayerWallpaperId),
                          Qt::LeftButton);
        ASSERT_EQ(CurrentPageOf(window), kWallpaperPage);
        auto& wallpaper = PageOf<CChooseMakeWallpaperDlg>(window, kWallpaperPage);
        // Must be read before the still timer is delivered below; afterwards the button's state
        // would say nothing about the time before the still.
        disabledBeforeTheStill = !wallpaper.GetDlgItem(CChooseMakeWallpaperDlg::kSetWallpaperId)->isEnabled();

        CPhotoLView& strip = *wallpaper.GetStrip();
        ASSERT_EQ(strip.GetCount(), 3);
        // The item is loaded directly, so that the click doesn't depend on when the strip would
        // get round to it by itself.
        strip.GetItem(1)->Load();
        const PixelRect cell = strip.CellRect(1);
        // The click lands in the middle of the cell's width and 30 pixels below its top. A cell
        // from 100 to 220 at height 5 is clicked at (160, 35).
        test::SendClick(strip, {cell.left + cell.Width() / 2, cell.top + 30});
        ASSERT_TRUE(wallpaper.HasTimer(CChooseMakeWallpaperDlg::kStillTimerId));
        // Delivering the timer by hand makes the still at once instead of after the timer's
        // interval. The assert before it makes sure that a still is really pending.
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
    // The middle pixel lies on the photo. The comparison allows a small difference, because the
    // colour has been through JPEG and the drawing of the stage.
    EXPECT_TRUE(test::ColoursNear(RedInLowByte(preview.pixelColor(preview.width() / 2, preview.height() / 2)),
                                  RedInLowByte(kRoadPhotoColours[1])));
    EXPECT_GT(test::ShareOfColour(preview, kRoadPhotoColours[1]), 0.05);
    // The first photo's colour must be all but absent, which tells a still of the chosen photo
    // from one of the photo the show begins with.
    EXPECT_LT(test::ShareOfColour(preview, kRoadPhotoColours[0]), 0.01);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(WallpaperFolder())) {
        files.push_back(entry.path());
    }
    // One file is both the expected outcome and the condition for using files[0] below, hence a
    // fatal check.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    const QImage written(QString::fromStdString(files[0].string()));
    // The file has the size of the movie's stage, 732 x 549, and not the 640 x 480 of the photo:
    // the template is part of the wallpaper.
    EXPECT_EQ(written.size(), QSize(732, 549));
    EXPECT_GT(test::ShareOfColour(written, kRoadPhotoColours[1]), 0.05);
    std::ifstream log(programs.File("calls.log"));
    // The extra brackets round the first iterator are needed. Without them C++ would read the line
    // as the declaration of a function called calls.
    const std::string calls((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(calls.find("picture-uri 'file://" + files[0].string() + "'"), std::string::npos) << calls;
    EXPECT_NE(calls.find("picture-options 'wallpaper'"), std::string::npos) << calls;
}


// Sets an environment variable for the life of the object.
class ScopedRoadVariable {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the variable changes.
    ScopedRoadVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    // A variable that was set gets its old value back, even an empty one; one that wasn't set is
    // removed. The optional is what keeps these two cases apart.
    ~ScopedRoadVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, at the end of its own life, so copying is
    // ruled out.
    ScopedRoadVariable(const ScopedRoadVariable&) = delete;
    ScopedRoadVariable& operator=(const ScopedRoadVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object. The string literals used in
    // this test do.
    const char* name_;
    std::optional<std::string> old_;
};

// Every kind of export the player offers, with the settings and stand-ins each needs: the
// exports go into one folder, the desktop's programs are fakes, the user's own FTP site is
// pyftpdlib, the video is a small AVI. The answers to questions are No (open the folder?).
class EveryExportRoadTest : public OutputRoadsTest {
protected:
    // Everything the exports read from the settings is written here, before a test starts the
    // program. The calls need the folders and the server first: the site's address is known only
    // once the server object exists.
    EveryExportRoadTest() {
        fs::create_directories(Exports() / "saver");
        fs::create_directories(home_ / "site");
        for (const auto& [section, key] :
             {std::pair{"CompressShow", "Tips"}, std::pair{"MakeEXE", "Tips"}, std::pair{"UploadShow", "Tips"},
              std::pair{"VCD", "Warn"}, std::pair{"Printing", "WarnUpdate"}}) {
            AppProfile().SetInt(section, key, 0);
        }
        AppProfile().SetString("ExportToWeb", "Path", Exports().string());
        AppProfile().SetString("Exe", "Path", Exports().string());
        // The screen saver has a folder of its own because its copy is called Colours.run, like
        // the exported program. In one folder the program's file would make the check for the
        // screen saver's copy pass by itself.
        AppProfile().SetString("ScreenSaver", "Path", (Exports() / "saver").string());
        AviSettings video;
        video.VideoType = AviSettings::kAvi;
        video.AnimType = AviSettings::kReducedAnimation;
        video.CompCodec = kFourccXvid;
        // A picture of 160 x 120 at 15 frames a second keeps the encoding short; the tests of this
        // class check that the file is made, not how it looks.
        video.Width = 160;
        video.Height = 120;
        video.Fps = 15;
        video.OutputPath = (Exports() / "movie.avi").string();
        video.OutputDirPath = Exports().string();
        EXPECT_TRUE(video.Save(AppProfile()));
        test::FtpTestServerOptions options;
        // The user's root on the server is home_, and the folder set below is relative to it. An
        // uploaded Colours.swf therefore arrives as home_/site/Colours.swf.
        options.users = {{"anna", kExportRoadFtpPassword, home_}};
        site_ = std::make_unique<test::LocalFtpServer>(options);
        AppProfile().SetString("FTPDetails", "Host", site_->Site());
        AppProfile().SetString("FTPDetails", "Username", "anna");
        AppProfile().SetString("FTPDetails", "Folder", "site");
        // The server is given the password as it is, while the settings get the protected form
        // from ProtectSecret.
        AppProfile().SetString("FTPDetails", "Password", ProtectSecret(kExportRoadFtpPassword).value());
        programs_.Add("gsettings", "exit 0");
        programs_.Add("xdg-open", "exit 0");
        programs_.Add("xscreensaver", "exit 0");
        programs_.Add("xscreensaver-command", "exit 1");
        environment_.Prompts().SetAnswer(PromptAnswer::No);
    }

    fs::path Exports() const { return environment_.DocumentsFolder() / "exports"; }

    static void ClickOn(CDialog& dialog, int32_t id) { QTest::mouseClick(dialog.GetDlgItem(id), Qt::LeftButton); }

    // From the player: the dialog's OK, after `prepare`.
    template <class Dialog>
    static void ExportThroughDialog(CQuintaloeDlg& window, int32_t button,
                                    const std::function<void(Dialog&)>& prepare = {}) {
        // The wait for the dialog has to start before the click, since the dialog runs its own
        // event loop inside that click and returns only when closed. The function is captured by
        // value because the timer keeps it after this line, and it is tested first because calling
        // an empty std::function throws.
        test::WhenModalOfClassOpens<Dialog>([prepare](Dialog& dialog) {
            if (prepare) {
                prepare(dialog);
            }
            ClickOn(dialog, IDOK);
        });
        ClickOn(PageOf<CPlayAlbumDlg>(window, kPlayerPage), button);
    }

    // Starts and ends on the player page, as the other exports do; the Back click at the end is
    // what lets the next export find the player's buttons.
    static void Print(CQuintaloeDlg& window) {
        ClickOn(PageOf<CPlayAlbumDlg>(window, kPlayerPage), kRoadPlayerPrintId);
        auto& print = PageOf<CChoosePrintingDlg>(window, kPrintPage);
        FinishPrintPreview(print);
        test::WhenModalOpens([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Return); });
        ClickOn(print, CChoosePrintingDlg::kPrintId);
        FinishPrintPreview(print);
        FinishPrinting(print);
        ClickOn(print, kExportRoadPageBackId);
    }

    static void SetWallpaper(CQuintaloeDlg& window) {
        ClickOn(PageOf<CPlayAlbumDlg>(window, kPlayerPage), kRoadPlayerWallpaperId);
        auto& wallpaper = PageOf<CChooseMakeWallpaperDlg>(window, kWallpaperPage);
        // No photo is clicked here, so the still is the one the page starts with. The timer runs
        // out in the event loop, within ten seconds at most. If it doesn't, the helper returns
        // from the wallpaper page, and the caller's check of the current page fails.
        ASSERT_TRUE(QTest::qWaitFor(
            [&wallpaper] { return !wallpaper.HasTimer(CChooseMakeWallpaperDlg::kStillTimerId); }, 10000));
        ClickOn(wallpaper, CChooseMakeWallpaperDlg::kSetWallpaperId);
        ClickOn(wallpaper, kExportRoadPageBackId);
    }

public:
    // Public and static so that DefaultVideoRoadTest, which isn't derived from this class, can use
    // it without this fixture's server and settings.
    static void MakeVideoOnTheCdPage(CQuintaloeDlg& window) { MakeOnTheCdPage(window, true); }

protected:
    // The CD page from the player (a disc or, through page 10, a video), titled, made.
    static void MakeOnTheCdPage(CQuintaloeDlg& window, bool video) {
        ClickOn(PageOf<CPlayAlbumDlg>(window, kPlayerPage), video ? kExportRoadPlayerVideoId : kExportRoadPlayerDiscId);
        // A video passes through one page more than a disc does, so the way back below also needs
        // one more Back.
        if (video) {
            ClickOn(*window.GetPageContainer()->GetPage(kChooseCDTypePage), kExportRoadPageNextId);
        }
        auto& disc = PageOf<CBurnToCDDlg>(window, kBurnToCDPage);
        dynamic_cast<QLineEdit&>(*disc.GetDlgItem(CBurnToCDDlg::kTitleId)).setText(QStringLiteral("Colours"));
        // Each wait reacts only to its own dialog class, so both can be pending together and the
        // order of the dialogs doesn't matter.
        test::WhenModalOfClassOpens<CVideoOutputDlg>([](CVideoOutputDlg& output) { ClickOn(output, IDOK); });
        if (!video) {
            // Set up for a disc only. Such a wait polls until its dialog appears, so one left over
            // from a video would answer the dialog of a later disc.
            test::WhenModalOfClassOpens<CMakeCdDlg>([](CMakeCdDlg& writing) { ClickOn(writing, IDOK); });
        }
        ClickOn(disc, CBurnToCDDlg::kMakeCdNowId);
        auto& capture = PageOf<CCaptureSWFDlg>(window, kCaptureMoviePage);
        // The page number alone isn't enough, because the CD page is also current just after the
        // click, before the capture begins. The limit is three minutes. A timeout is not fatal
        // here, so the Back clicks below are still made, and the text after it names the condition
        // that was missing.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // The main window runs modally; none of the job's own dialogs is open.
                return CurrentPageOf(window) == kBurnToCDPage && !disc.IsPreparing() && !capture.IsRunning() &&
                       QApplication::activeModalWidget() == &window;
            },
            kExportRoadJobMilliseconds))
            << "page " << CurrentPageOf(window) << ", preparing " << disc.IsPreparing() << ", running "
            << capture.IsRunning() << ", modal "
            << (QApplication::activeModalWidget() != nullptr ? typeid(*QApplication::activeModalWidget()).name() : "none");
        ClickOn(disc, kExportRoadPageBackId);
        if (video) {
            ClickOn(*window.GetPageContainer()->GetPage(kChooseCDTypePage), kExportRoadPageBackId);
        }
    }

    static void Upload(CQuintaloeDlg& window) {
        // All of this runs inside the click at the end of the function, which returns only when
        // the dialog has closed.
        test::WhenModalOfClassOpens<CUploadShowDlg>([](CUploadShowDlg& dialog) {
            dialog.OnCommand(kExportRoadUploadOwnSiteId, STN_CLICKED);
            ClickOn(dialog, kExportRoadUploadStartId);
            // The export runs on the dialog's worker before the transfer starts.
            EXPECT_TRUE(test::WaitForBusyWork(dialog));
            // The returned bool isn't looked at, since TickUntil reports a failure of its own when
            // its time is up.
            test::TickUntil(dialog, CUploadShowDlg::kUploadTimer,
                            [&dialog] { return dialog.GetState() == CUploadShowDlg::State::Idle; });
            // Ends the dialog's modal run once the upload is idle. Without it the click that
            // opened the dialog would not return.
            test::PressKey(dialog, Qt::Key_Escape);
        });
        ClickOn(PageOf<CPlayAlbumDlg>(window, kPlayerPage), kExportRoadPlayerUploadId);
    }

    // "Edit" from the player: the photos page shows the show's photos; the photo's caption
    // is typed and the show saved there, then "Back to menu" plays it again. The number of
    // items the strip showed.
    static int32_t EditCaptionAndSave(CQuintaloeDlg& window, int32_t photo, const std::string& caption) {
        ClickOn(PageOf<CPlayAlbumDlg>(window, kPlayerPage), kExportRoadPlayerEditId);
        EXPECT_EQ(CurrentPageOf(window), kCollectPhotosPage);
        auto& photos = PageOf<CCollectingPhotoTabDlg>(window, kCollectPhotosPage);
        CPhotoLView& strip = *photos.GetStrip();
        const int32_t shown = strip.GetCount();
        // A strip with too few items skips the edit but still goes back to the player, and the
        // caller finds the mistake in the returned count.
        if (photo < shown) {
            // The item is loaded and clicked first, so that the caption field belongs to this
            // photo when the typing starts.
            strip.GetItem(photo)->Load();
            const PixelRect cell = strip.CellRect(photo);
            test::SendClick(strip, {cell.left + cell.Width() / 2, cell.top + 30});
            auto& edit = dynamic_cast<QLineEdit&>(*photos.GetDlgItem(CCollectingPhotoTabDlg::kCaptionId));
            edit.setFocus();
            edit.selectAll();
            QTest::keyClicks(&edit, QString::fromStdString(caption));
            // The caption goes into the show at the tick after the last key.
            photos.DeliverTimer(CCollectingPhotoTabDlg::kCaptionTimer);
            ClickOn(photos, CCollectingPhotoTabDlg::kSaveId);
            // The save builds the movie on the page's worker.
            EXPECT_TRUE(test::WaitForBusyWork(photos));
        }
        ClickOn(photos, EditingSideButtons::kBackToMenuId);
        return shown;
    }

    // The show files in the show folder.
    std::vector<std::string> ShowFiles() const {
        // The order of a directory listing isn't fixed. That does no harm here, as the callers
        // compare with a list of one name.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(ShowFolder())) {
            if (entry.path().extension() == ".qvm") {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    // Built from environment_, which belongs to a base class and so exists already, and ready
    // before the constructor's body uses it. It is declared before the server, which is therefore
    // destroyed first.
    fs::path home_ = environment_.Root() / "home";
    std::unique_ptr<test::LocalFtpServer> site_;
    test::FakePrograms programs_;
};

TEST_F(EveryExportRoadTest, EveryKindOfExportLeavesTheShowWholeOnItsOwnFile) {
    // Set for the whole test, so the program takes this folder as the user's home and the
    // installed screen saver's .xscreensaver lands where the table expects it.
    const ScopedRoadVariable home("HOME", home_.string());
    const ScopedRoadVariable desktop("XDG_CURRENT_DESKTOP", "GNOME");
    struct Export {
        const char* name;
        std::function<void(CQuintaloeDlg&)> make;
        // A file the export made.
        fs::path made;
    };
    const Export exports[] = {
        {"web page", [](CQuintaloeDlg& window) { ExportThroughDialog<CMakeHtmlDlg>(window, kExportRoadPlayerWebId); },
         Exports() / "Colours.swf"},
        {"program", [](CQuintaloeDlg& window) { ExportThroughDialog<CMakeExeDlg>(window, kExportRoadPlayerProgramId); },
         Exports() / "Colours.run"},
        {"screen saver copy",
         [](CQuintaloeDlg& window) {
             // The same dialog serves two rows. Here the check is clicked before OK and a copy
             // goes into the saver folder; the next row leaves it alone and expects the settings
             // file in the home folder.
             ExportThroughDialog<CMakeScreenSaverDlg>(window, kExportRoadPlayerScreenSaverId, [](CMakeScreenSaverDlg& saver) {
                 saver.OnCommand(kExportRoadSaverProgramCheckId, STN_CLICKED);
             });
         },
         Exports() / "saver" / "Colours.run"},
        {"screen saver installed",
         [](CQuintaloeDlg& window) { ExportThroughDialog<CMakeScreenSaverDlg>(window, kExportRoadPlayerScreenSaverId); },
         home_ / ".xscreensaver"},
        {"print", &Print, environment_.DocumentsFolder() / "Colours.pdf"},
        {"wallpaper", &SetWallpaper, WallpaperFolder()},
        {"video", [](CQuintaloeDlg& window) { MakeOnTheCdPage(window, true); }, Exports() / "movie.avi"},
        {"data disc", [](CQuintaloeDlg& window) { MakeOnTheCdPage(window, false); }, Exports() / "Colours.iso"},
        {"upload", &Upload, home_ / "site" / "Colours.swf"},
    };
    // Holds the newest caption of each photo. Nine exports share three photos in turn, so at the
    // end they are "After video", "After data disc" and "After upload".
    std::vector<std::string> captions(kRoadPhotoColours.size());
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        for (std::size_t index = 0; index < std::size(exports); ++index) {
            const Export& output = exports[index];
            SCOPED_TRACE(output.name);
            // Checked before and after the export, so that one which ends on the wrong page is
            // reported under its own name and not as a failure of the next.
            ASSERT_EQ(CurrentPageOf(window), kPlayerPage);
            output.make(window);
            ASSERT_EQ(CurrentPageOf(window), kPlayerPage);
            EXPECT_TRUE(fs::exists(output.made)) << output.made;
            ASSERT_NE(GetEditedShow(), nullptr);
            // An export that moved the open show to its own output file would change this path,
            // and the next save would then miss the user's show.
            EXPECT_EQ(GetEditedShow()->GetFilePath(), show_);

            // An edit saved after the export goes into the show's own file.
            const auto photo = static_cast<int32_t>(index % captions.size());
            captions[static_cast<std::size_t>(photo)] = std::string("After ") + output.name;
            EXPECT_EQ(EditCaptionAndSave(window, photo, captions[static_cast<std::size_t>(photo)]),
                      static_cast<int32_t>(kRoadPhotoColours.size()))
                << "the photos page's strip";
            ASSERT_EQ(CurrentPageOf(window), kPlayerPage);
            // A new document is read from the disk, so the check covers what the save wrote and
            // not what the running program holds in memory.
            QuintaloeDoc saved;
            ASSERT_TRUE(saved.Load(show_));
            EXPECT_EQ(saved.FindCaptionItem(photo)->GetText(), captions[static_cast<std::size_t>(photo)]);
            // Neither the export nor the save may leave a second show file beside the original.
            EXPECT_EQ(ShowFiles(), std::vector<std::string>{"Colours.qvm"});
        }
    }));

    // Read back from its file, the show is whole: its photos in their colours, the last
    // caption of each, its title and a movie that plays.
    QuintaloeDoc reopened;
    ASSERT_TRUE(reopened.Load(show_));
    EXPECT_EQ(reopened.GetTitle(), "Colours");
    ASSERT_EQ(reopened.GetPhotoCount(), static_cast<int32_t>(kRoadPhotoColours.size()));
    for (int32_t photo = 0; photo < reopened.GetPhotoCount(); ++photo) {
        SCOPED_TRACE(photo);
        EXPECT_EQ(reopened.FindCaptionItem(photo)->GetText(), captions[static_cast<std::size_t>(photo)]);
        Picture kept;
        ASSERT_TRUE(kept.LoadJpegFromMemory(reopened.GetPhotoSlot(photo)->GetEditedPhotoBytes()));
        // The photo is kept as JPEG, so its middle pixel may differ slightly from the colour it
        // was painted with.
        EXPECT_TRUE(test::ColoursNear(kept.GetPixelColor(kept.GetWidth() / 2, kept.GetHeight() / 2),
                                      RedInLowByte(kRoadPhotoColours[static_cast<std::size_t>(photo)])));
    }
    const std::string movie = (environment_.Root() / "reopened.swf").string();
    ASSERT_TRUE(reopened.ExtractMovie(movie));
    SwfPlayer player;
    EXPECT_TRUE(player.LoadFile(movie));
    // Looked at once more, because the reading and the movie's extraction above must not add a
    // show file either.
    EXPECT_EQ(ShowFiles(), std::vector<std::string>{"Colours.qvm"});
}

// A show of three photos on the starry theme template, and no video settings yet: the
// defaults of the video pages (a Super Video CD with reduced animation).
class DefaultVideoRoadTest : public test::ProgramRoadTest {
protected:
    // Builds its show as OutputRoadsTest does, but writes no video settings, so that the program's
    // own defaults decide the format. A video setting added here would take away what the tests
    // check.
    DefaultVideoRoadTest() {
        EXPECT_TRUE(document_->LoadNewTemplate("Elegant/Stars_Highlight"));
        for (std::size_t index = 0; index < kRoadPhotoColours.size(); ++index) {
            const std::string photo = (environment_.DocumentsFolder() / ("s" + std::to_string(index) + ".jpg")).string();
            test::WriteColourJpeg(photo, 640, 480, RedInLowByte(kRoadPhotoColours[index]));
            EXPECT_TRUE(document_->AddPhoto(photo, false, 0));
        }
        document_->SetTitle("Stars");
        fs::create_directories(ShowFolder());
        show_ = JoinPath(ShowFolder(), "Stars.qvm");
        EXPECT_TRUE(document_->Save2(show_, nullptr, "Saving"));
        ReleaseShow();
        AppProfile().SetInt("VCD", "Warn", 0);
    }

    std::string show_;
};

// The show's movie as the player plays it, stepped frame by frame: the movie frames at which
// each photo starts and finishes, and the one at which the show says it is over.
struct PlayedShow {
    // The index is the photo's number less one, and -1 stands for an event that hasn't come.
    std::vector<int64_t> starts;
    std::vector<int64_t> finishes;
    int64_t end = -1;
};

// Plays without a clock: each Advance is one movie frame, and the movie's own FSCommand calls tell
// when things happen. A movie that doesn't load or doesn't finish leaves end at -1, which the
// caller checks.
PlayedShow PlayShowMovie(const std::string& moviePath, int32_t photos, double rate) {
    SwfPlayer player;
    PlayedShow played;
    played.starts.assign(static_cast<std::size_t>(photos), -1);
    played.finishes.assign(static_cast<std::size_t>(photos), -1);
    if (!player.LoadFile(moviePath)) {
        return played;
    }
    // The handler holds this counter by reference, so a command raised during Advance is noted
    // under the frame being played.
    int64_t frame = 0;
    player.SetFsCommandHandler([&](const std::string& command, const std::string& arguments) {
        // atoi gives 0 for text that isn't a number, and the range check below drops it. "start"
        // with "2" at frame 90 sets starts[1] to 90.
        const int number = std::atoi(arguments.c_str());
        // The end is told by the text "0" itself and not by the parsed number, so an empty or odd
        // argument doesn't end the show.
        if (command == "finish" && arguments == "0") {
            played.end = frame;
        } else if ((command == "start" || command == "finish") && number >= 1 && number <= photos) {
            (command == "start" ? played.starts : played.finishes)[static_cast<std::size_t>(number - 1)] = frame;
        }
    });
    // Set before the first frame. The test that draws the stage sets the same value, so that both
    // playings go through the same frames.
    player.SetVariable("_root.movie", "2");
    // Gives up after ten minutes of show: at 12 frames a second that is 7200 frames.
    const auto mostFrames = static_cast<int64_t>(rate * 600);
    for (; frame < mostFrames && played.end < 0; ++frame) {
        player.Advance();
    }
    return played;
}

// The made video with the default settings: its pictures are the playing show's, with the
// template's starry background round each photo, and it lasts as long as the show (then
// the separator's three seconds).
TEST_F(DefaultVideoRoadTest, AVideoWithTheDefaultSettingsShowsTheTemplateAndLastsAsLongAsTheShow) {
    test::FakePrograms programs;
    programs.Add("xorriso", "exit 0");
    // With this program failing no disc gets written, and the video file stays for the test to
    // read.
    programs.Add("cdrdao", "exit 9");
    AviSettings used;
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        // Read before the video is made, so that these are the settings it will be made with; the
        // format, the path and the rate are needed after the window has gone.
        dynamic_cast<CCaptureSWFDlg&>(*window.GetPageContainer()->GetPage(kCaptureMoviePage)).GetAviSettings(used);
        EveryExportRoadTest::MakeVideoOnTheCdPage(window);
    }));
    // The rest of the test counts on these two defaults, so a change of them is reported here
    // first.
    EXPECT_EQ(used.VideoType, AviSettings::kSuperVideoCd);
    EXPECT_EQ(used.AnimType, AviSettings::kReducedAnimation);
    const fs::path video = fs::path(used.OutputPath).replace_extension(".mpg");
    ASSERT_TRUE(fs::exists(video)) << "no writer: the video is kept with the disc image";

    QuintaloeDoc show;
    ASSERT_TRUE(show.Load(show_));
    const std::string movie = (environment_.Root() / "played.swf").string();
    ASSERT_TRUE(show.ExportSwfFile(movie, -1, nullptr, true));
    const double movieRate = show.GetMovieFrameRate();
    const int32_t photos = show.GetPhotoCount();
    const PlayedShow played = PlayShowMovie(movie, photos, movieRate);
    ASSERT_GT(played.end, 0) << "the show never said it was over";

    VideoFrameReader reader;
    ASSERT_TRUE(reader.Open(video.string()));
    const VideoRate rate = MpegEncoder::RateOf(used.PAL);
    // Three seconds of frames, cut to a whole number, and one more: 76 at 25 frames a second. They
    // are taken off because the separator comes after the show.
    const int64_t separatorFrames = static_cast<int64_t>(used.GetFps() * 3) + 1;
    const double videoShowSeconds =
        static_cast<double>(reader.CountFrames(1'000'000) - separatorFrames) / rate.FramesPerSecond();
    // Frames are counted from 0, so a show that ends at frame 599 has played 600, which is 50
    // seconds at 12 a second. The two lengths may differ by one second.
    EXPECT_NEAR(videoShowSeconds, static_cast<double>(played.end + 1) / movieRate, 1.0);

    // At each photo's middle, points round the photo show the template as the movie draws
    // it there: dark stars, not the white of a bare photo.
    const FrameArea area =
        FitStageIntoFrame(kPhotoStillWidth, kPhotoStillHeight, reader.GetWidth(), reader.GetHeight(), FrameFit::TelevisionSafe);
    // In the stage's own coordinates of 732 x 549: four points 40 in from the sides and 30 from
    // the top and bottom, and one in the middle of the width near the top edge.
    const QPoint outside[] = {{40, 30}, {692, 30}, {40, 519}, {692, 519}, {366, 18}};
    std::vector<uint8_t> rgb;
    // The index of the last video frame read, -1 before the first. It relies on reading starting
    // at frame 0 although the frames have been counted.
    int64_t read = -1;
    for (int32_t photo = 0; photo < photos; ++photo) {
        SCOPED_TRACE(photo);
        // If neither event came, both values are -1 and so is the middle, which the next check
        // turns into a failure.
        const int64_t middle = (played.starts[static_cast<std::size_t>(photo)] +
                                played.finishes[static_cast<std::size_t>(photo)]) / 2;
        ASSERT_GE(middle, 0);
        // Goes from movie frames to seconds to video frames: frame 120 at 12 a second is second
        // 10, which is frame 250 at 25 a second.
        const auto videoFrame = static_cast<int64_t>(static_cast<double>(middle) / movieRate * rate.FramesPerSecond());
        // The reader only moves forward, so the photos' middles must rise from one to the next.
        // The index is tested first, so no frame beyond the wanted one is read and rgb is left
        // holding that frame.
        while (read < videoFrame && reader.ReadNextFrame(rgb)) {
            ++read;
        }
        ASSERT_EQ(read, videoFrame);
        // Each photo is played from the start by a new player, as a movie can only be advanced.
        // Reaching frame number middle takes middle + 1 steps, because the count starts at 0.
        SwfPlayer player;
        ASSERT_TRUE(player.LoadFile(movie));
        player.SetVariable("_root.movie", "2");
        for (int64_t step = 0; step <= middle; ++step) {
            player.Advance();
        }
        MovieRenderer renderer;
        const QImage stage = renderer.RenderFrame(player, kPhotoStillWidth, kPhotoStillHeight);
        for (const QPoint& point : outside) {
            SCOPED_TRACE(point.x());
            const QColor drawn = stage.pixelColor(point);
            // Makes sure that the movie itself is dark at the point. Otherwise a white video could
            // match a white stage and prove nothing.
            EXPECT_LT(drawn.lightness(), 200) << "the template's background is dark there";
            // Maps the stage point into the area that the stage fills in the video frame,
            // multiplying before dividing to keep the precision. With area.x 20 and width 440, x
            // 366 becomes 20 + 366 * 440 / 732 = 240.
            const int x = area.x + point.x() * area.width / kPhotoStillWidth;
            const int y = area.y + point.y() * area.height / kPhotoStillHeight;
            // Three bytes a pixel, red first, with the rows directly after one another. In a frame
            // 480 wide the pixel (240, 10) starts at byte (10 * 480 + 240) * 3 = 15120.
            const uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * reader.GetWidth() + x) * 3];
            // The three channels may differ by 120 together, about 40 each, which leaves room for
            // scaling and MPEG loss. White against a dark grey of 60 would differ by 585.
            EXPECT_LE(std::abs(pixel[0] - drawn.red()) + std::abs(pixel[1] - drawn.green()) +
                          std::abs(pixel[2] - drawn.blue()),
                      120)
                << "video " << int{pixel[0]} << "," << int{pixel[1]} << "," << int{pixel[2]} << " movie "
                << drawn.name().toStdString();
        }
    }
}

// The frames of a video, drawn and encoded on threads of their own, go back to the system
// once it is made: after its first video (which loads the encoders and fonts once) the
// program is no bigger after the next.
TEST_F(DefaultVideoRoadTest, AMadeVideoLeavesItsFramesMemoryBehindNoMore) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers bring an allocator of their own that holds freed blocks back, so the resident
    // size would not show what the program has returned.
    GTEST_SKIP() << "glibc's own allocator only";
#else
    constexpr int64_t kRoadMiB = 1024 * 1024;
    KeepFreedPictureMemory();  // as the program's main does
    test::FakePrograms programs;
    programs.Add("xorriso", "exit 0");
    programs.Add("cdrdao", "exit 9");
    int64_t afterFirst = 0;
    int64_t afterSecond = 0;
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        EveryExportRoadTest::MakeVideoOnTheCdPage(window);
        // Both readings are taken in the same run with the same window open, so what differs
        // between them is the second video.
        afterFirst = test::ResidentMemoryBytes();
        EveryExportRoadTest::MakeVideoOnTheCdPage(window);
        afterSecond = test::ResidentMemoryBytes();
    }));
    // A value of 0 means that no reading was taken, and the difference below would then mean
    // nothing.
    ASSERT_GT(afterFirst, 0);
    // Allows 16777216 bytes of growth for the ordinary ups and downs of the heap. The values are
    // signed, so a program that has shrunk gives a negative difference and passes.
    EXPECT_LT(afterSecond - afterFirst, 16 * kRoadMiB) << "the second video's frames stayed";
#endif
}

}  // namespace
}  // namespace tarveny
