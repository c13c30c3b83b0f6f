/*
 * Prepares a saved two-photo show and a test service for the online tests, and gives them helpers
 * to drive dialogs and look at a movie. The fixture's constructor builds the show in document_,
 * saves it, releases it and only then points the settings and the server configuration at
 * service_. Tests are left with the file's path and its seconds per photo. The photos' plain
 * colours let a rendered stage be checked for them.
 */
#include "tests/app/online_road.h"

#include <QTest>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/files/path_names.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/server_config.h"
#include "tests/online/online_test_support.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/cdialog.h"

namespace tarveny::test {
namespace {

constexpr int32_t kOnlineRoadFrameRate = 15;

// Packs red into the lowest byte and blue into the third: (30, 200, 60) gives 0x3CC81E.
uint32_t OnlineRoadColourValue(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

}  // namespace

const QColor kOnlineRoadFirstPhoto(30, 200, 60);
const QColor kOnlineRoadSecondPhoto(230, 30, 200);

OnlineRoadTest::OnlineRoadTest() {
    AppProfile().SetInt("Settings", "Welcome", 0);
    AppProfile().SetInt("Settings", "Tips", 0);
    EXPECT_TRUE(SeedProgramFolder());
    EXPECT_TRUE(document_->LoadNewTemplate("Events/Birthday"));
    for (const QColor& colour : {kOnlineRoadFirstPhoto, kOnlineRoadSecondPhoto}) {
        // The colour's name without its leading # serves as the file name, so the first photo is
        // 1ec83c.jpg and the two cannot collide.
        const std::string photo =
            (environment_.DocumentsFolder() / (colour.name().mid(1).toStdString() + ".jpg")).string();
        WriteColourJpeg(photo, 640, 480, OnlineRoadColourValue(colour));
        EXPECT_TRUE(document_->AddPhoto(photo, false, 0));
    }
    document_->SetTitle("Lake");
    std::filesystem::create_directories(ShowFolder());
    show_ = JoinPath(ShowFolder(), "Lake.qvm");
    EXPECT_TRUE(document_->Save2(show_, nullptr, "Saving"));
    // Read while the document still holds the show, as the next call releases it.
    secondsPerPhoto_ = document_->GetSecondsPerPhoto();
    ReleaseShow();

    service_.UseInSettings();
    service_.Answer("qv_pn", "0");
    EXPECT_TRUE(ServerConfig::FromText("s:3\r\nm:" + service_.Host() + "\r\nu:" + service_.Host() +
                                       " 1\r\n")
                    .Save(QuintaloeDoc::ServerConfigPath()));
}

// Drops waits a test left unmet, so that they cannot act on a later test's dialog.
OnlineRoadTest::~OnlineRoadTest() { CancelModalWaits(); }

// Delivers the timer by hand and checks the condition after each delivery, sleeping at most 5 ms
// between steps, or less if less time is left.
bool TickUntil(CDialog& dialog, int32_t timer, const std::function<bool()>& done) {
    return StepUntil(
        [&] {
            dialog.DeliverTimer(timer);
            return done();
        },
        [](std::chrono::milliseconds limit) {
            std::this_thread::sleep_for(std::min(limit, std::chrono::milliseconds(5)));
        });
}

void TypeInto(CDialog& dialog, int32_t id, const QString& text) {
    QWidget* control = dialog.GetDlgItem(id);
    control->setFocus();
    QTest::keyClicks(control, text);
}

// Returns a null image if the movie does not load or never sends its start command.
QImage MovieStageHalfWayThroughFirstPhoto(const std::vector<uint8_t>& movie, int32_t secondsPerPhoto) {
    SwfPlayer player;
    if (!player.Load(movie)) {
        return {};
    }
    bool started = false;
    player.SetFsCommandHandler([&started](const std::string& command, const std::string& arguments) {
        started = started || (command == "start" && arguments == "1");
    });
    // Gives up after 60 * 15 = 900 frames, so a movie that never starts cannot hang the test.
    for (int frame = 0; frame < 60 * kOnlineRoadFrameRate && !started; ++frame) {
        player.Advance();
    }
    if (!started) {
        return {};
    }
    // Integer division rounds down: 5 seconds per photo give 75 / 2 = 37 frames.
    for (int frame = 0; frame < secondsPerPhoto * kOnlineRoadFrameRate / 2; ++frame) {
        player.Advance();
    }
    return MovieRenderer().RenderFrame(player, 732, 549);
}

}  // namespace tarveny::test
