// The exported show plays in a current browser: the dialog exports a show into a folder, a
// local web server serves it, and headless chromium loads the page, whose web player
// replaces the plugin's OBJECT, loads the movie and shows the first photo.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <filesystem>
#include <thread>

#include "output/web/make_html_dlg.h"
#include "tests/output/web/web_export_fixture.h"
#include "tests/support/http_folder_handler.h"
#include "tests/support/local_http_server.h"
#include "tests/support/web_driver_session.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Loading a 14 MB player and its movie in a browser on a loaded machine takes a while.
constexpr auto kBrowserWaitLimit = std::chrono::seconds(120);
constexpr auto kBrowserPollGap = std::chrono::milliseconds(250);

// The state of the page's player, as its JavaScript API reports it. The web player takes
// the place of the plugin's EMBED inside the OBJECT, whose ActiveX class id no browser
// knows (it takes the OBJECT itself only when there is no EMBED to play).
constexpr const char* kPlayerStateScript = R"(
const player = document.querySelector('ruffle-embed, ruffle-object');
if (!player) {
  return {replaced: false, embeds: document.getElementsByTagName('embed').length};
}
const api = typeof player.ruffle === 'function' ? player.ruffle() : player;
const metadata = api.metadata;
const panic = player.shadowRoot ? player.shadowRoot.querySelector('#panic') : null;
return {
  replaced: true,
  embeds: document.getElementsByTagName('embed').length,
  insideTheObject: player.closest('object') !== null,
  readyState: api.readyState,
  width: metadata ? metadata.width : 0,
  height: metadata ? metadata.height : 0,
  panic: panic !== null,
  panicText: panic ? panic.textContent : ''
};
)";

// The share of the picture's pixels near the colour (red in the low byte).
double ShareOfColour(const QImage& picture, uint32_t colour) {
    constexpr int kTolerance = 48;
    const QColor wanted(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    int64_t near = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            near += std::abs(pixel.red() - wanted.red()) <= kTolerance &&
                    std::abs(pixel.green() - wanted.green()) <= kTolerance &&
                    std::abs(pixel.blue() - wanted.blue()) <= kTolerance;
        }
    }
    const int64_t all = static_cast<int64_t>(picture.width()) * picture.height();
    return all == 0 ? 0.0 : static_cast<double>(near) / static_cast<double>(all);
}

// Polls until the check gives true or the wait limit passes; the last answer.
template <typename Check>
bool WaitFor(Check check) {
    const auto deadline = std::chrono::steady_clock::now() + kBrowserWaitLimit;
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(kBrowserPollGap);
    }
    return true;
}

class WebExportBrowserTest : public test::WebExportTest {};

TEST_F(WebExportBrowserTest, TheExportedShowPlaysInAHeadlessBrowser) {
    CMakeHtmlDlg dialog(nullptr, "", ExportFolder().string());
    test::WhenModalOpens([&dialog](QWidget&) { TypeNameAndClickOk(dialog, "my show"); });
    ASSERT_EQ(dialog.DoModal(), IDOK);

    test::LocalHttpServer server(test::ServeFolder(ExportFolder().string()));
    test::WebDriverSession browser(1024, 768);
    browser.Navigate(server.Url("/my_show.html"));

    QJsonObject state;
    const bool loaded = WaitFor([&] {
        state = browser.Execute(kPlayerStateScript).toObject();
        return state.value("replaced").toBool() && state.value("readyState").toInt() == 2;
    });
    ASSERT_TRUE(loaded) << "the player did not load the movie: "
                        << QJsonDocument(state).toJson().toStdString();
    EXPECT_EQ(state.value("embeds").toInt(), 0) << "the player replaced the plugin's EMBED";
    EXPECT_TRUE(state.value("insideTheObject").toBool());
    EXPECT_EQ(state.value("width").toInt(), 732);
    EXPECT_EQ(state.value("height").toInt(), 549);
    EXPECT_FALSE(state.value("panic").toBool())
        << state.value("panicText").toString().toStdString();

    const std::string player = browser.FindElement("ruffle-embed, ruffle-object");
    ASSERT_FALSE(player.empty());
    QImage shown;
    double left = 0;
    double right = 0;
    const bool photoShown = WaitFor([&] {
        shown = QImage::fromData(browser.ElementScreenshot(player), "PNG");
        left = ShareOfColour(shown, test::kFirstPhotoLeftColour);
        right = ShareOfColour(shown, test::kFirstPhotoRightColour);
        return left > 0.02 && right > 0.02 && left + right >= 0.10;
    });
    // Kept for a person to look at.
    std::filesystem::create_directories(
        std::filesystem::path(TARVENY_BROWSER_SCREENSHOT).parent_path());
    shown.save(QStringLiteral(TARVENY_BROWSER_SCREENSHOT));
    EXPECT_TRUE(photoShown) << "the first photo's colours cover " << left * 100 << " % and "
                            << right * 100 << " % of the player (" << shown.width() << " x "
                            << shown.height() << ")";
}

}  // namespace
}  // namespace tarveny
