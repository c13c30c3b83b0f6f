/*
 * Checks the page view of the online content against a scripted local HTTP server: what it loads,
 * which limits stop it, and where an activated link goes. A test creates the browser with its own
 * limits, serves pages and pictures, then calls Load, which navigates and steps until nothing is
 * left to do. Links resolved as downloads reach a recording handler, ordinary pages are navigated
 * to, and other schemes leave the program only after a prompt. Files must be served before the
 * page that needs them is loaded.
 */
#include "online/ui/content_browser.h"

#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <filesystem>

#include "platform/prompt_service.h"
#include "tests/online/download_test_support.h"
#include "tests/online/online_test_support.h"
#include "tests/online/ui/download_page_fixtures.h"
#include "tests/support/fake_programs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

// Red, green and blue in one byte each, the layout QImage pixels have below their alpha byte.
constexpr uint32_t kBrowserTestBlue = 0x2060C0;

// The view against a site on 127.0.0.1, with small limits so that a test can pass them.
class ContentBrowserTest : public ::testing::Test {
protected:
    // The browser is created per test because the limits are constructor arguments. They are, in
    // order, the page size in bytes, the number of pictures and the size of one picture.
    void MakeBrowser(ContentBrowserLimits limits) {
        FetcherOptions options;
        options.session = test::FastOnlineOptions();
        browser_ = std::make_unique<ContentBrowser>(nullptr, (folder_.Path() / "scratch").string(),
                                                    folder_.File("loading.html"),
                                                    folder_.File("error.html"), options, limits);
        downloads_.clear();
        // The handler only records the address, so a link to a download can be checked without
        // downloading anything.
        browser_->SetDownloadHandler(
            [this](const std::string& address) { downloads_.push_back(address); });
    }

    void Serve(const std::string& path, std::string body) {
        test::HttpTestResponse response;
        response.body = std::move(body);
        server_.Serve(path, response);
    }

    void Load(const std::string& path) {
        browser_->Navigate(server_.Url(path));
        // Step returns false once neither the page nor its pictures need more work, so ShownImages
        // can be checked right after Load.
        test::StepUntil([&] { return !browser_->Step(); },
                        [&](std::chrono::milliseconds limit) { browser_->WaitForActivity(limit); });
    }

    std::string ImageAddress(const std::string& name) const { return server_.Url("/images/" + name); }

    test::TestEnvironment environment_;
    test::TempFolder folder_;
    test::ScriptedHttpServer server_;
    // Declared after the folder and the server, so it is destroyed before the things it loads
    // from.
    std::unique_ptr<ContentBrowser> browser_;
    std::vector<std::string> downloads_;
};

TEST_F(ContentBrowserTest, PicturesComeThroughOurReadersWithinTheLimits) {
    MakeBrowser({1 << 20, 3, 4096});
    Serve("/images/a.png", test::SolidPngBytes(8, 6, kBrowserTestBlue));
    Serve("/images/b.png", test::SolidPngBytes(4, 4, 0xFF0000));
    Serve("/images/c.png", test::SolidPngBytes(4, 4, 0x00FF00));
    Serve("/images/d.png", test::SolidPngBytes(4, 4, 0x0000FF));
    test::HttpTestResponse large;
    // One byte above the limit of 4096 given to MakeBrowser, so this picture fails on its size
    // alone.
    large.generatedBodySize = 4097;
    server_.Serve("/images/large.png", large);
    Serve("/images/broken.png", "not a picture");
    // The repeated a.png takes no second place in the count, and the file address takes none
    // either, as it is not fetched over http.
    Serve("/page.html", test::DownloadSectionPage(
                            "Pictures", {{"A", "a.aft", "images/a.png"},
                                         {"Large", "l.aft", "images/large.png"},
                                         {"Broken", "x.aft", "images/broken.png"},
                                         {"B", "b.aft", "images/b.png"},
                                         {"A again", "a2.aft", "images/a.png"},
                                         {"Local", "f.aft", "file:///etc/passwd"},
                                         {"C", "c.aft", "images/c.png"},
                                         {"D", "d.aft", "images/d.png"}}));
    Load("/page.html");

    const std::map<std::string, QImage>& images = browser_->ShownImages();
    // The first three distinct http pictures are fetched; the large and the broken one
    // leave their places empty, and the ones past the count are not fetched.
    ASSERT_EQ(images.size(), 1u);
    const QImage& a = images.at(ImageAddress("a.png"));
    EXPECT_EQ(a.size(), QSize(8, 6));
    // The mask drops the alpha byte, which is not part of the test color.
    EXPECT_EQ(a.pixel(3, 3) & 0xFFFFFF, kBrowserTestBlue);
    // An entry keeps its text when its picture is refused.
    EXPECT_NE(browser_->toPlainText().toStdString().find("Large"), std::string::npos);
}

TEST_F(ContentBrowserTest, ThePictureCountLimitStopsFetching) {
    // The pictures are far below the size limit of 1 MiB, so only the count of 2 can stop c.png.
    MakeBrowser({1 << 20, 2, 1 << 20});
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        Serve(std::string("/images/") + name, test::SolidPngBytes(4, 4, kBrowserTestBlue));
    }
    Serve("/page.html", test::DownloadSectionPage("Pictures", {{"A", "a.aft", "images/a.png"},
                                                               {"B", "b.aft", "images/b.png"},
                                                               {"C", "c.aft", "images/c.png"}}));
    Load("/page.html");
    EXPECT_EQ(browser_->ShownImages().size(), 2u);
    EXPECT_EQ(browser_->ShownImages().count(ImageAddress("c.png")), 0u);
    // One request for the page and two for pictures: c.png is not even asked for, rather than
    // fetched and then dropped.
    EXPECT_EQ(server_.RequestCount(), 3u);
}

TEST_F(ContentBrowserTest, APageOverItsLimitShowsTheErrorPage) {
    // Only the page limit of 64 bytes can be passed here; the page has no pictures to count
    // against the other two.
    MakeBrowser({64, 200, 1 << 20});
    Serve("/page.html", test::DownloadSectionPage("Too long for the limit", {}));
    Load("/page.html");
    EXPECT_EQ(browser_->CurrentAddress(), "file://" + folder_.File("error.html"));
}

TEST_F(ContentBrowserTest, LinksGoWhereTheirKindSays) {
    MakeBrowser({});
    Serve("/page.html", test::DownloadSectionPage("Links", {}));
    Serve("/next.html", test::DownloadSectionPage("Next", {}));
    Load("/page.html");
    // One link is relative, the other starts at the root. The page lies at the root, so both
    // resolve to an address directly below it. The capital letters in ".AFT" must not keep it from
    // being seen as a download.
    for (const char* link : {"Templates-DownloadMore/Cat/Lily.AFT", "/Music-DownloadMore/a.ap3"}) {
        browser_->ActivateLink(QUrl(link));
    }
    EXPECT_EQ(downloads_, (std::vector<std::string>{
                              server_.Url("/Templates-DownloadMore/Cat/Lily.AFT"),
                              server_.Url("/Music-DownloadMore/a.ap3")}));
    // A download link leaves the shown page in place.
    EXPECT_EQ(browser_->CurrentAddress(), server_.Url("/page.html"));
    browser_->ActivateLink(QUrl("next.html"));
    // ActivateLink only starts the navigation; the new page needs the same stepping as in Load.
    EXPECT_TRUE(browser_->IsNavigating());
    test::StepUntil([&] { return !browser_->Step(); },
                    [&](std::chrono::milliseconds limit) { browser_->WaitForActivity(limit); });
    EXPECT_EQ(browser_->CurrentAddress(), server_.Url("/next.html"));
    EXPECT_NE(browser_->toPlainText().toStdString().find("Next"), std::string::npos);
}

TEST_F(ContentBrowserTest, OtherSchemesGoToTheDesktop) {
    test::FakePrograms programs;
    // Written aside, then renamed, so the file appears whole.
    programs.Add("xdg-open", "printf '%s\\n' \"$@\" > '" + programs.File("opening") + "' && mv '" +
                                 programs.File("opening") + "' '" + programs.File("opened") + "'");
    MakeBrowser({});
    Serve("/page.html", test::DownloadSectionPage("Links", {}));
    Load("/page.html");
    // No outside opener is set in this test, so the link takes the real route and runs the fake
    // xdg-open.
    browser_->ActivateLink(QUrl("mailto:shop@example.org"));
    // The program runs as a process of its own, so its file appears some time later. The deadline
    // keeps a failed start from looping forever; the comparison below then reports it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(programs.File("opened")) &&
           std::chrono::steady_clock::now() < end) {
        QTest::qWait(20);
    }
    const std::vector<uint8_t> opened = test::ReadTestFile(programs.File("opened"));
    // The script prints one line per argument, so this also shows that the address was passed as a
    // single argument and unchanged.
    EXPECT_EQ(std::string(opened.begin(), opened.end()), "mailto:shop@example.org\n");
    EXPECT_EQ(browser_->CurrentAddress(), server_.Url("/page.html"));
    EXPECT_TRUE(downloads_.empty());
}

// A page from the network never hands a link of another scheme to the desktop unasked;
// only a yes opens it.
TEST_F(ContentBrowserTest, OtherSchemesOpenOnlyWhenTheUserAgrees) {
    MakeBrowser({});
    std::vector<std::string> opened;
    // Takes the place of the desktop's opener, so agreeing to a link starts no program.
    browser_->SetOutsideOpener([&opened](const std::string& address) { opened.push_back(address); });
    Serve("/page.html", test::DownloadSectionPage("Links", {}));
    Load("/page.html");
    // The same smb link appears with No and with Yes, so the answer alone makes the difference;
    // mailto is asked about like the rest.
    const struct {
        const char* link;
        PromptAnswer answer;
        bool opens;
    } cases[] = {
        {"smb://server/share/file", PromptAnswer::No, false},
        {"ssh://root@example.org", PromptAnswer::No, false},
        {"steam://run/1", PromptAnswer::No, false},
        {"mailto:shop@example.org", PromptAnswer::No, false},
        {"smb://server/share/file", PromptAnswer::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Must be set before the link is activated, because the question is asked and answered
        // within that call.
        environment_.Prompts().SetAnswer(c.answer);
        opened.clear();
        // Prompts add up over the cases, so each one is checked for exactly one more than before.
        const size_t asked = environment_.Prompts().Texts().size();
        browser_->ActivateLink(QUrl(QString::fromLatin1(c.link)));
        ASSERT_EQ(environment_.Prompts().Texts().size(), asked + 1);
        // The question has to name the address, so the user knows what would be opened.
        EXPECT_NE(environment_.Prompts().Texts().back().find(c.link), std::string::npos);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{});
    }
    EXPECT_EQ(browser_->CurrentAddress(), server_.Url("/page.html"));
    EXPECT_TRUE(downloads_.empty());
}

TEST_F(ContentBrowserTest, TheViewReadsNoFileOnItsOwn) {
    MakeBrowser({});
    browser_->ShowPage("<img src=\"file:///etc/hostname\"><img src=\"/etc/hostname\">",
                       "http://127.0.0.1/", {});
    // The list goes beyond what the page refers to: http and data addresses are tried as well.
    // Whatever is asked for, the view answers with a single-pixel picture instead of loading it.
    for (const char* name : {"file:///etc/hostname", "/etc/hostname", "http://127.0.0.1/x.png",
                             "data:image/png;base64,AAAA"}) {
        const QVariant answer =
            browser_->document()->resource(QTextDocument::ImageResource, QUrl(name));
        EXPECT_EQ(answer.value<QImage>().size(), QSize(1, 1)) << name;
    }
    // Style sheets are requested as a different resource type, so they need their own check; any
    // text here would be the file's contents.
    EXPECT_TRUE(browser_->document()
                    ->resource(QTextDocument::StyleSheetResource, QUrl("file:///etc/hostname"))
                    .toString()
                    .isEmpty());
}

}  // namespace
}  // namespace tarveny
