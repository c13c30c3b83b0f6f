// The road to more templates through the running program: the main menu's "Download more
// templates" opens page 6 on its loading page, then the site's theme template page (on
// 127.0.0.1); "Lily" activated from the keyboard is fetched and installed; Back returns to
// the main menu. A new show on the installed Lily then builds its movie.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "app/quintaloe_dlg.h"
#include "core/coders/file_scrambler.h"
#include "core/files/file_bytes.h"
#include "core/files/program_folders.h"
#include "flash/player/swf_player.h"
#include "online/ui/content_browser.h"
#include "online/ui/download_templates_tab_dlg.h"
#include "pages/main_menu_dlg.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "tests/support/event_wait.h"
#include "tests/app/run_tarveny_until.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_environment.h"
#include "ui/controls/page_container.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr char kRoadLilyPath[] = "/downloadmore/Component/Templates-DownloadMore/Flowers/Lily.aft";
// The road's waits end on what they wait for; the limit only keeps a hang from stopping the
// suite.
constexpr auto kRoadWaitLimit = std::chrono::seconds(60);

// The theme template page of the site, in the site builder's markup, offering Lily.
const char kRoadThemePage[] =
    "<HTML><BODY BGCOLOR=#FFFFFF>\n"
    "<TABLE BORDER=1 BORDERCOLOR=#999999 CELLPADDING=0 CELLSPACING=0>\n"
    "<TR BGCOLOR=#DDFFDD>\n<TD WIDTH=300>\n&nbsp;&nbsp;<B><FONT FACE='Arial, Helvetica, "
    "sans-serif' COLOR=#333333 SIZE=2>Flowers</FONT>\n</TD>\n</TR>\n<TR>\n"
    "<TD BGCOLOR=#FFFFFF>\n<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 BGCOLOR=#FFFFFF>\n"
    "<TR HEIGHT=20 BGCOLOR=#FFFFFF>\n<TD WIDTH = 150>\n"
    "<A HREF=\"Component/Templates-DownloadMore/Flowers/Lily.aft\">\n"
    "<FONT FACE='Arial, Helvetica, sans-serif' COLOR=#222222 SIZE=2>Lily</FONT></A>\n"
    "</TD>\n</TR>\n</TABLE>\n</TD>\n</TR>\n</TABLE>\n</BODY></HTML>\n";

// Steps until the condition holds or the limit passes; true when it held.
bool RoadStepUntilHolds(const std::function<void()>& step, const std::function<bool()>& holds) {
    const auto end = std::chrono::steady_clock::now() + kRoadWaitLimit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        step();
        QTest::qWait(5);
    }
    return true;
}

class DownloadRoadTest : public ::testing::Test {
protected:
    DownloadRoadTest()
        : server_([this](const test::HttpTestRequest& request) { return Answer(request); }) {
        AppState::Reset();
        setenv("TARVENY_AUDIO", "null", 1);
        SetShowDocument(nullptr);
        AppProfile().SetInt("Settings", "Welcome", 0);
        AppProfile().SetInt("Settings", "Tips", 0);
        AppProfile().SetString("Settings", "WebSite", server_.Url(""));
        const fs::path made = environment_.Root() / "made" / "Lily.afc";
        test::WriteTemplateFile(made.string(), test::ThemeSpec(2));
        const auto scrambled = ReadFileBytes(made.string());
        const auto plain = scrambled ? UnscrambleBytes(*scrambled) : std::nullopt;
        EXPECT_TRUE(plain.has_value());
        if (plain) {
            lily_.assign(plain->begin(), plain->end());
        }
    }

    test::HttpTestResponse Answer(const test::HttpTestRequest& request) {
        test::HttpTestResponse response;
        if (request.target == "/downloadmore/themetemplate.html") {
            response.body = kRoadThemePage;
        } else if (request.target == kRoadLilyPath) {
            response.body = lily_;
        } else {
            response.status = 404;
        }
        return response;
    }

    // Runs the program; the step runs on its main window once that shows the main menu,
    // then the window closes. True when the program ended well after the step ran.
    static bool RunFromTheMainMenu(const std::function<void(CQuintaloeDlg&)>& step) {
        return test::RunTarvenyUntil(
            {},
            [](CQuintaloeDlg& window) {
                return AppProfile().GetInt("GUI", "FirstTimeRun", 1) == 0 &&
                       window.GetPageContainer()->GetCurrentIndex() == kMainMenuPage;
            },
            step);
    }

    test::TestEnvironment environment_;
    std::string lily_;
    test::LocalHttpServer server_;
};

TEST_F(DownloadRoadTest, MoreTemplatesInstallsLilyAndANewShowOnItBuildsItsMovie) {
    const fs::path lily = fs::path(GetProgramFolder()) / "Templates" / "Flowers" / "Lily.afc";
    ASSERT_TRUE(RunFromTheMainMenu([&](CQuintaloeDlg& window) {
        CPageContainer& pages = *window.GetPageContainer();
        auto& menu = dynamic_cast<CMainMenuDlg&>(*pages.GetPage(kMainMenuPage));
        QWidget* button = menu.GetDlgItem(CMainMenuDlg::kDownloadTemplatesId);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(pages.GetCurrentIndex(), kDownloadPage);

        auto& page = dynamic_cast<CDownloadTemplatesTabDlg&>(*pages.GetPage(kDownloadPage));
        ContentBrowser& browser = *page.GetBrowser();
        EXPECT_EQ(browser.CurrentAddress(), "file://" + CDownloadTemplatesTabDlg::LoadingPagePath());
        EXPECT_NE(browser.toPlainText().indexOf("Loading"), -1);
        const auto tick = [&page] {
            page.WaitForActivity(std::chrono::milliseconds(20));
            page.DeliverTimer(CDownloadTemplatesTabDlg::kTimerId);
        };
        ASSERT_TRUE(RoadStepUntilHolds(tick, [&] { return !page.IsBusyOnline(); }));
        ASSERT_EQ(browser.CurrentAddress(), server_.Url("/downloadmore/themetemplate.html"));

        // The first link from the keyboard, as a user would reach it.
        browser.setFocus();
        QTest::keyClick(&browser, Qt::Key_Tab);
        QTest::keyClick(&browser, Qt::Key_Return);
        ASSERT_TRUE(page.IsDownloading());
        ASSERT_TRUE(RoadStepUntilHolds(tick, [&] { return !page.IsBusyOnline(); }));
        ASSERT_TRUE(test::WaitForBusyWork(page)) << "the install on the page's worker";
        EXPECT_EQ(environment_.Prompts().Texts(),
                  std::vector<std::string>{"Lily has been installed."});
        EXPECT_TRUE(AppState::IsTemplateListStale());

        QTest::mouseClick(page.GetDlgItem(CDownloadTemplatesTabDlg::kBackId), Qt::LeftButton);
        EXPECT_EQ(pages.GetCurrentIndex(), kMainMenuPage);
    }));
    ASSERT_TRUE(fs::exists(lily));

    std::unique_ptr<QuintaloeDoc> show = QuintaloeDoc::CreatePrimary(false);
    show->CreateNew("Family", 3, false);
    ASSERT_TRUE(show->LoadNewTemplate("Flowers/Lily"));
    const fs::path photo = environment_.DocumentsFolder() / "photo.jpg";
    ASSERT_TRUE(show->AddPhoto(test::WriteColourJpeg(photo.string(), 320, 240, 0x2080E0), false, 0));
    const fs::path movie = environment_.DocumentsFolder() / "lily.swf";
    ASSERT_TRUE(show->ExportMovie(movie.string(), MovieExportOptions{}, {}));
    const auto bytes = ReadFileBytes(movie.string());
    ASSERT_TRUE(bytes.has_value());
    SwfPlayer player;
    EXPECT_TRUE(player.Load(*bytes));
}

}  // namespace
}  // namespace tarveny
