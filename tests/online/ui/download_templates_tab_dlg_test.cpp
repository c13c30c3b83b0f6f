/*
 * Runs the download page against a scripted HTTP server on this machine and checks what it shows,
 * asks and installs. Work starts from the page's kind or from an activated link; Settle then
 * delivers the page's timer until the online part is at rest and waits for the install on the
 * worker. Results are read from the browser's address and text, the recorded prompts and the files
 * below the program folder. An answer has to be served before the step that requests it.
 */
#include "online/ui/download_templates_tab_dlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <memory>

#include "core/files/file_bytes.h"
#include "core/files/program_folders.h"
#include "online/ui/content_browser.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/template/quintaloe_template.h"
#include "tests/support/event_wait.h"
#include "tests/online/download_test_support.h"
#include "tests/online/online_test_support.h"
#include "tests/online/ui/download_page_fixtures.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/keyboard_focus.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr char kDownloadTestThemePath[] = "/downloadmore/themetemplate.html";
constexpr char kDownloadTestClipMusicPath[] = "/downloadmore/clipmusic.html";
// Installing drops the -DownloadMore part of the folder and turns .aft into .afc, so this link
// ends as Templates/Flowers/Lily.afc.
constexpr char kDownloadTestLilyLink[] = "/Component/Templates-DownloadMore/Flowers/Lily.aft";

std::string DownloadPageClipText(const std::string& title) {
    return test::BytesAsText(test::ClipBundleBytes(test::TestClipBundle(title)));
}

// The title is kept inside the bundle, so a test can tell from the installed file which of two
// downloads it came from.
std::string DownloadPageMusicText(const std::string& title) {
    return test::BytesAsText(test::MusicBundleBytes(test::TestMusicBundle(title)));
}

std::string DownloadPageTemplateText() {
    return test::BytesAsText(test::TestTemplateFileBytes());
}

// Page 6 against a site on 127.0.0.1 ("Settings"/"WebSite"), with the shipped local pages
// in the CD tools folder.
class DownloadTemplatesTabDlgTest : public test::EnvironmentTest {
protected:
    DownloadTemplatesTabDlgTest() {
        // The page shows the first of these while it waits for the site and the second after a
        // failure, so both must exist before a page is opened.
        for (const char* name : {"loadingHTML.html", "error.html"}) {
            fs::copy_file(fs::path(ShippedContentFolder()) / "CDTools" / name,
                          fs::path(GetCDToolsFolder()) / name,
                          fs::copy_options::overwrite_existing);
        }
        // The addresses of the kinds are built from this setting, so it is in place before the
        // first page is opened.
        AppProfile().SetString("Settings", "WebSite", server_.Url(""));
        ServeText(kDownloadTestThemePath, test::DownloadSectionPage(
                                      "Theme templates", {{"Lily", kDownloadTestLilyLink, ""}}));
        FetcherOptions options;
        options.session = test::FastOnlineOptions();
        page_ = std::make_unique<CDownloadTemplatesTabDlg>(nullptr, options);
        page_->EnsureInitialized();
        page_->resize(620, 460);
        SetMainWindowServices(&window_);
    }
    // The destructor's body runs before the members are destroyed, so the global pointer to
    // window_ is cleared while window_ still exists.
    ~DownloadTemplatesTabDlgTest() override { SetMainWindowServices(nullptr); }

    void ServeText(const std::string& path, std::string body, int status = 200) {
        test::HttpTestResponse response;
        response.status = status;
        response.body = std::move(body);
        server_.Serve(path, response);
    }

    // Steps the page's timer until the view and the download are both at rest.
    void Settle() {
        test::StepUntil(
            [&] {
                page_->DeliverTimer(CDownloadTemplatesTabDlg::kTimerId);
                return !page_->IsBusyOnline();
            },
            [&](std::chrono::milliseconds limit) { page_->WaitForActivity(limit); });
        // The install runs on after the download has ended, so files can't be checked as soon as
        // the page is idle online. A failed ASSERT here returns from Settle only; the calling test
        // goes on.
        ASSERT_TRUE(test::WaitForBusyWork(*page_)) << "the install on the page's worker";
    }

    void OpenPage(int32_t kind) {
        // The kind is set first because OnActivate starts loading the page of the kind that is
        // current at that moment.
        page_->SetDownloadKind(kind);
        page_->OnActivate();
        Settle();
    }

    // Activates a link of the page shown and lets whatever it starts end.
    void Activate(const std::string& link) {
        // A relative link is resolved against the page shown: background_p0.html on the theme page
        // leads to /downloadmore/background_p0.html.
        page_->GetBrowser()->ActivateLink(QUrl(QString::fromStdString(link)));
        Settle();
    }

    std::string Address() const { return page_->GetBrowser()->CurrentAddress(); }
    std::string ShownText() const {
        return page_->GetBrowser()->toPlainText().toStdString();
    }
    std::vector<std::string> PromptTexts() { return environment_.Prompts().Texts(); }

    test::ScriptedHttpServer server_;
    test::RecordingMainWindowServices window_;
    // Declared last and therefore destroyed first, while the server and the window services are
    // still there.
    std::unique_ptr<CDownloadTemplatesTabDlg> page_;
};

TEST_F(DownloadTemplatesTabDlgTest, EachKindOpensItsPageOfTheSite) {
    struct KindCase {
        int32_t kind;
        const char* path;
    };
    // Kinds 0 to 2 share one page. 5 and -1 have no page and must give an empty address, not the
    // bare address of the site.
    const KindCase cases[] = {
        {0, kDownloadTestClipMusicPath}, {1, kDownloadTestClipMusicPath}, {2, kDownloadTestClipMusicPath},
        {3, "/musics.pl"},       {4, kDownloadTestThemePath},     {5, nullptr},
        {-1, nullptr},
    };
    for (const KindCase& test : cases) {
        SCOPED_TRACE(test.kind);
        EXPECT_EQ(CDownloadTemplatesTabDlg::KindAddress(test.kind),
                  test.path != nullptr ? server_.Url(test.path) : std::string());
    }
    // The state of a new page: without a call to SetDownloadKind it opens the theme page, and Back
    // leads to page 0.
    EXPECT_EQ(page_->GetDownloadKind(), 4);
    EXPECT_EQ(page_->GetBackPage(), 0);
}

TEST_F(DownloadTemplatesTabDlgTest, ActivationShowsTheLoadingPageFirstThenTheKindsPage) {
    ServeText(kDownloadTestClipMusicPath,
              test::DownloadSectionPage("Clip art and music", {{"Big Cow", "c.qvc", ""}}));
    for (const auto& [kind, path, word] :
         {std::tuple{4, kDownloadTestThemePath, "Lily"}, std::tuple{0, kDownloadTestClipMusicPath, "Big Cow"}}) {
        SCOPED_TRACE(kind);
        page_->SetDownloadKind(kind);
        page_->OnActivate();
        // The loading page is up as soon as OnActivate returns. This must be checked before
        // Settle, which lets the site's page take its place.
        EXPECT_EQ(Address(), "file://" + CDownloadTemplatesTabDlg::LoadingPagePath());
        EXPECT_NE(ShownText().find("Loading"), std::string::npos);
        EXPECT_TRUE(page_->HasTimer(CDownloadTemplatesTabDlg::kTimerId));
        Settle();
        EXPECT_EQ(Address(), server_.Url(path));
        EXPECT_NE(ShownText().find(word), std::string::npos);
        // The timer is stopped once the page is at rest. The second round then shows that
        // OnActivate starts it again.
        EXPECT_FALSE(page_->HasTimer(CDownloadTemplatesTabDlg::kTimerId));
    }
}

TEST_F(DownloadTemplatesTabDlgTest, RefreshAfterALinkReloadsTheKindsPage) {
    ServeText("/downloadmore/background_p0.html",
              test::DownloadSectionPage("Background", {{"Sky", "s.qvc", ""}}));
    OpenPage(4);
    Activate("background_p0.html");
    ASSERT_EQ(Address(), server_.Url("/downloadmore/background_p0.html"));
    // Refresh loads the page of the current kind and not the one last reached through a link, so
    // the address goes back from background_p0.html to the theme page.
    QTest::mouseClick(page_->GetDlgItem(CDownloadTemplatesTabDlg::kRefreshId), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Address(), server_.Url(kDownloadTestThemePath));
    EXPECT_NE(ShownText().find("Lily"), std::string::npos);
}

TEST_F(DownloadTemplatesTabDlgTest, APageThatFailsIsReplacedByTheErrorPage) {
    // The server's own text for the 404 must not reach the user; the words looked for below come
    // from the local error page.
    ServeText("/downloadmore/gone.html", "Not here", 404);
    OpenPage(4);
    Activate("gone.html");
    EXPECT_EQ(Address(), "file://" + CDownloadTemplatesTabDlg::ErrorPagePath());
    EXPECT_NE(ShownText().find("not available"), std::string::npos);
    // A page that fails is reported in the view alone, unlike a content file that fails, which
    // gives a prompt.
    EXPECT_TRUE(PromptTexts().empty());
}

TEST_F(DownloadTemplatesTabDlgTest, AFailingContentFileGivesItsMessageAndKeepsThePage) {
    OpenPage(4);
    // Nothing is served at this path, so the download fails. The link still counts as a content
    // file with its extension in capitals, and the message repeats the name as the link spells it.
    Activate("/Component/Templates-DownloadMore/Flowers/x.AFT");
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"Failed to download x.AFT!"});
    EXPECT_EQ(Address(), server_.Url(kDownloadTestThemePath));
    EXPECT_FALSE(page_->IsDownloading());
    // The target folder must not be created before the download has succeeded, or a failure would
    // leave an empty Flowers folder behind.
    EXPECT_FALSE(fs::exists(fs::path(GetProgramFolder()) / "Templates" / "Flowers"));
}

TEST_F(DownloadTemplatesTabDlgTest, LocalFilesAndScriptsDoNothing) {
    OpenPage(4);
    // Counted after the theme page has loaded, so a request caused by one of the links below would
    // change the number.
    const size_t requests = server_.RequestCount();
    // The last link ends like a template, which shows that the ending alone doesn't start an
    // install: the scheme matters too.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)",
                             "file:///etc/passwd.aft"}) {
        SCOPED_TRACE(link);
        Activate(link);
        EXPECT_EQ(Address(), server_.Url(kDownloadTestThemePath));
        EXPECT_NE(ShownText().find("Lily"), std::string::npos);
    }
    EXPECT_EQ(server_.RequestCount(), requests);
    EXPECT_TRUE(PromptTexts().empty());
}

TEST_F(DownloadTemplatesTabDlgTest, ContentFilesInstallBelowTheProgramFolder) {
    struct InstallCase {
        const char* link;
        std::string body;
        const char* installed;
        const char* message;
        // Opens the installed file with the program's own loader, because a file that merely
        // exists could still be damaged.
        std::function<bool(const std::string&)> loads;
    };
    const auto loadsTemplate = [](const std::string& path) {
        QuintaloeTemplate loaded;
        return loaded.LoadFromFile(path);
    };
    const auto loadsClip = [](const std::string& path) {
        return ClipBundle::Load(path).has_value();
    };
    // The top folder loses -DownloadMore, the folders below it stay, and the extension changes:
    // .aft to .afc, .qvc to .kvc, .ap3 to .ac3. In the last link %2F is an encoded slash, so its
    // folder decodes to Cat/../../etc. It is treated as one name in which each slash and dot
    // becomes an underscore. The three slashes and four dots give seven, hence Cat_______etc,
    // which stays inside Templates.
    const InstallCase cases[] = {
        {kDownloadTestLilyLink, DownloadPageTemplateText(), "Templates/Flowers/Lily.afc", "Lily has been installed.",
         loadsTemplate},
        {"/Component/ClipArt-DownloadMore/Farm_Animals/Big_Cow.qvc", DownloadPageClipText("Big Cow"),
         "ClipArt/Farm_Animals/Big_Cow.kvc", "Big_Cow has been installed.", loadsClip},
        {"/Component/Accessories-DownloadMore/Backgrounds/Sky/Clouds.qvc",
         DownloadPageClipText("Clouds"), "Accessories/Backgrounds/Sky/Clouds.kvc",
         "Clouds has been installed.", loadsClip},
        {"/Component/Music-DownloadMore/Jazz/Blue_Night.ap3", DownloadPageMusicText("Blue Night"),
         "Music/Jazz/Blue_Night.ac3", "Blue_Night has been installed.",
         [](const std::string& path) { return MusicBundle::Load(path).has_value(); }},
        {"/Component/Templates-DownloadMore/Cat%2F..%2F..%2Fetc/x.aft", DownloadPageTemplateText(),
         "Templates/Cat_______etc/x.afc", "x has been installed.", loadsTemplate},
    };
    OpenPage(4);
    for (const InstallCase& test : cases) {
        SCOPED_TRACE(test.link);
        ServeText(test.link, test.body);
        // The install of the round before has set this flag. Left set, it would let the check
        // below pass even if this install didn't touch it.
        AppState::ClearTemplateListStale();
        environment_.Prompts().SetAnswer(PromptAnswer::Ok);
        // Prompts pile up over the rounds, so the count taken here proves that this link adds
        // exactly one.
        const size_t before = PromptTexts().size();
        Activate(test.link);
        const std::vector<std::string> texts = PromptTexts();
        ASSERT_EQ(texts.size(), before + 1);
        EXPECT_EQ(texts.back(), test.message);
        const fs::path installed = fs::path(GetProgramFolder()) / test.installed;
        EXPECT_TRUE(test.loads(installed.string()));
        EXPECT_TRUE(AppState::IsTemplateListStale());
        EXPECT_EQ(Address(), server_.Url(kDownloadTestThemePath));
    }
    EXPECT_FALSE(fs::exists(fs::path(GetProgramFolder()).parent_path() / "etc"));
    // is_empty throws for a path that doesn't exist, so the folder must still be there, with no
    // download left in it.
    EXPECT_TRUE(fs::is_empty(fs::path(GetScratchFolder()) / "DownloadPage"));
}

TEST_F(DownloadTemplatesTabDlgTest, ADamagedFileWritesNothing) {
    // The download itself succeeds with status 200 and only the content is wrong. The prompt
    // therefore differs from that of a failed download, and the file must be refused before
    // anything is written to its target.
    ServeText(kDownloadTestLilyLink, "not a template at all");
    OpenPage(4);
    Activate(kDownloadTestLilyLink);
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"This file cannot be installed."});
    EXPECT_FALSE(fs::exists(fs::path(GetProgramFolder()) / "Templates" / "Flowers" / "Lily.afc"));
}

TEST_F(DownloadTemplatesTabDlgTest, AnInstalledItemIsReplacedOnlyWhenTheUserSaysYes) {
    const fs::path installed = fs::path(GetProgramFolder()) / "Music" / "Jazz" / "Blue_Night.ac3";
    const char* link = "/Component/Music-DownloadMore/Jazz/Blue_Night.ap3";
    OpenPage(4);
    ServeText(link, DownloadPageMusicText("First"));
    Activate(link);
    ASSERT_EQ(MusicBundle::Load(installed.string())->title, "First");

    // The same link now gives a bundle with another title, so the title on disk tells whether the
    // installed file was replaced.
    ServeText(link, DownloadPageMusicText("Second"));
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    Activate(link);
    EXPECT_EQ(PromptTexts().back(), "This item is already installed. Replace it?");
    EXPECT_EQ(MusicBundle::Load(installed.string())->title, "First");

    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    Activate(link);
    const std::vector<std::string> texts = PromptTexts();
    // A replacement gives two prompts, the question and then the result, so the question is the
    // last but one. The size is unsigned, and size - 2 would wrap around if there were fewer than
    // two.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "This item is already installed. Replace it?");
    EXPECT_EQ(texts.back(), "Blue_Night has been installed.");
    EXPECT_EQ(MusicBundle::Load(installed.string())->title, "Second");
}

TEST_F(DownloadTemplatesTabDlgTest, CancelStopsADownloadAndInstallsNothing) {
    test::HttpTestResponse slow;
    slow.body = DownloadPageTemplateText();
    // The server stops after four bytes and stalls, so the download can't end by itself before
    // Cancel is clicked.
    slow.bodyBytesBeforeDrop = 4;
    slow.stallAfterSending = true;
    server_.Serve(kDownloadTestLilyLink, slow);
    OpenPage(4);
    // Called directly because Activate would go on to Settle, which waits for a download that
    // never finishes.
    page_->GetBrowser()->ActivateLink(QUrl(kDownloadTestLilyLink));
    ASSERT_TRUE(page_->IsDownloading());
    // isVisibleTo asks whether the button would show if the page did, so the result doesn't depend
    // on the page being on screen.
    EXPECT_TRUE(page_->GetDlgItem(kBusyCancelButtonId)->isVisibleTo(page_.get()));
    EXPECT_TRUE(page_->IsBusy());
    page_->DeliverTimer(CDownloadTemplatesTabDlg::kTimerId);
    QTest::mouseClick(page_->GetDlgItem(kBusyCancelButtonId), Qt::LeftButton);
    EXPECT_FALSE(page_->IsDownloading());
    EXPECT_FALSE(page_->IsBusy());
    EXPECT_FALSE(page_->GetDlgItem(kBusyCancelButtonId)->isVisibleTo(page_.get()));
    EXPECT_FALSE(fs::exists(fs::path(GetProgramFolder()) / "Templates" / "Flowers"));
    // Cancelling is the user's own choice and gives no message, unlike a download that fails.
    EXPECT_TRUE(PromptTexts().empty());
}

TEST_F(DownloadTemplatesTabDlgTest, BackShowsTheBackPage) {
    QTest::mouseClick(page_->GetDlgItem(CDownloadTemplatesTabDlg::kBackId), Qt::LeftButton);
    page_->SetBackPage(5);
    QTest::mouseClick(page_->GetDlgItem(CDownloadTemplatesTabDlg::kBackId), Qt::LeftButton);
    // The first click uses the back page a new page starts with, 0, and the second the 5 set in
    // between.
    EXPECT_EQ(window_.calls, (std::vector<std::string>{"ShowPage 0 activate",
                                                        "ShowPage 5 activate"}));
}

// Tab goes from the view to the link of its page, then to Back, Refresh and Help, and round.
TEST_F(DownloadTemplatesTabDlgTest, TabGoesThroughTheViewItsLinkAndTheButtons) {
    OpenPage(4);
    // A widget gets the keyboard focus only in an active window, so this comes before setFocus.
    test::ActivateWindow(*page_);
    page_->GetDlgItem(CDownloadTemplatesTabDlg::kBrowserId)->setFocus();
    EXPECT_EQ(test::FocusRun(*page_, 1), std::vector<int32_t>{CDownloadTemplatesTabDlg::kBrowserId});
    // The view and its link share the browser's id, so only the selected text shows that Tab has
    // moved on to the link.
    EXPECT_EQ(page_->GetBrowser()->textCursor().selectedText(), QStringLiteral("Lily"));
    EXPECT_EQ(test::FocusRun(*page_, 5),
              (std::vector<int32_t>{CDownloadTemplatesTabDlg::kBrowserId, CDownloadTemplatesTabDlg::kBackId,
                                    CDownloadTemplatesTabDlg::kRefreshId, kHelpButtonId,
                                    CDownloadTemplatesTabDlg::kBrowserId}));
}

TEST_F(DownloadTemplatesTabDlgTest, LayoutFollowsTheClientRectangle) {
    struct LayoutCase {
        int32_t right;
        int32_t bottom;
    };
    // Two sizes are needed to show that the controls move with the rectangle; fixed positions
    // could pass for one of them.
    for (const LayoutCase& test : {LayoutCase{620, 460}, LayoutCase{900, 700}}) {
        SCOPED_TRACE(test.right);
        page_->Layout(0, 0, test.right, test.bottom);
        const QRect refresh = page_->GetDlgItem(CDownloadTemplatesTabDlg::kRefreshId)->geometry();
        const QRect back = page_->GetDlgItem(CDownloadTemplatesTabDlg::kBackId)->geometry();
        const QRect browser = page_->GetDlgItem(CDownloadTemplatesTabDlg::kBrowserId)->geometry();
        const QRect help = page_->GetDlgItem(kHelpButtonId)->geometry();
        const QRect banner = page_->GetDlgItem(CDownloadTemplatesTabDlg::kBannerId)->geometry();
        // Edges are worked out as position plus size because QRect's bottom() and right() lie one
        // pixel short of that. At 620 by 460 the buttons end at y 450, and the view and Help at x
        // 610.
        EXPECT_EQ(refresh.y() + refresh.height(), test.bottom - 10);
        EXPECT_EQ(back.y() + back.height(), test.bottom - 10);
        EXPECT_EQ(browser.x() + browser.width(), test.right - 10);
        // The gap of 10 holds between neighbours too: the view ends 10 above Refresh, and the
        // banner 10 to the left of Help.
        EXPECT_EQ(browser.y() + browser.height(), refresh.y() - 10);
        EXPECT_EQ(help.x() + help.width(), test.right - 10);
        EXPECT_EQ(banner.x() + banner.width(), help.x() - 10);
    }
}

}  // namespace
}  // namespace tarveny
