// The e-card road through the program started with a show's path, with clicks and keys on
// the real widgets: the player's "Send by email" signs in through the sign-in dialog, the e-card page takes the card and sends it to a fake online service, the
// player comes back with the good news, and the service holds a compressed movie that our
// player plays with the first photo in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/quintaloe_dlg.h"
#include "core/files/path_names.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "online/ecard_send_flow.h"
#include "online/ui/insert_messages_tab_dlg.h"
#include "online/ui/sign_in_dlg.h"
#include "pages/play_album_dlg.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/server_config.h"
#include "tests/app/player_stage.h"
#include "tests/app/program_road_fixture.h"
#include "tests/app/run_tarveny_until.h"
#include "tests/online/online_test_support.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/fake_online_service.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/page_container.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kECardRoadEmailButton = 1190;
constexpr int32_t kECardRoadUserEdit = 1249;
constexpr int32_t kECardRoadPasswordEdit = 1250;
constexpr int32_t kECardRoadSignInButton = 1253;
constexpr int32_t kECardRoadSendButton = 1091;
constexpr int32_t kECardRoadFrameRate = 15;
const QColor kECardRoadFirstPhoto(30, 200, 60);
const QColor kECardRoadSecondPhoto(230, 30, 200);

uint32_t ECardRoadColourValue(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

// Runs the action on the next modal window of that class, from the event loop of its modal
// run.
template <class Dialog>
void WhenModalOfClassOpens(std::function<void(Dialog&)> action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QStringLiteral("WhenModalOpens"));
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto* modal = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            modal != nullptr && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(*modal);
        }
    });
    poll->start();
}

// Delivers the timer of the dialog until the condition holds, giving the network a moment
// in between; false after the suite's ten seconds.
bool TickUntil(CDialog& dialog, int32_t timer, const std::function<bool()>& done) {
    return test::StepUntil(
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

// A show of two photos on a template of the content library, saved; the online service's
// configuration names the fake service as its one server. The program then starts anew
// with the show's path.
class ECardRoadTest : public test::ProgramRoadTest {
protected:
    ECardRoadTest() {
        EXPECT_TRUE(document_->LoadNewTemplate("Events/Birthday"));
        for (const QColor& colour : {kECardRoadFirstPhoto, kECardRoadSecondPhoto}) {
            const std::string photo =
                (environment_.DocumentsFolder() / (colour.name().mid(1).toStdString() + ".jpg"))
                    .string();
            test::WriteColourJpeg(photo, 640, 480, ECardRoadColourValue(colour));
            EXPECT_TRUE(document_->AddPhoto(photo, false, 0));
        }
        document_->SetTitle("Lake");
        fs::create_directories(ShowFolder());
        show_ = JoinPath(ShowFolder(), "Lake.qvm");
        EXPECT_TRUE(document_->Save2(show_, nullptr, "Saving"));
        secondsPerPhoto_ = document_->GetSecondsPerPhoto();
        SetMainWindowServices(nullptr);
        SetEditedShow(nullptr);
        SetShowDocument(nullptr);
        access_.reset();
        document_.reset();
        AppState::Reset();

        service_.UseInSettings();
        service_.Answer("qv_pn", "0");
        service_.Answer("qv_gd", "0 5 0 0 " + service_.Host());
        service_.Answer("qv_cs", "-240");
        service_.Answer("qv_us", "0");
        service_.Answer("qv_se", "0");
        EXPECT_TRUE(ServerConfig::FromText("s:3\r\nm:" + service_.Host() + "\r\nu:" +
                                           service_.Host() + " 1\r\n")
                        .Save(QuintaloeDoc::ServerConfigPath()));
    }
    static int32_t CurrentPageOf(CQuintaloeDlg& window) {
        return window.GetPageContainer()->GetCurrentIndex();
    }

    // "Send by email", then the sign-in typed into its dialog; the status of an account in
    // good standing passes without a question.
    void SignIn(CQuintaloeDlg& window) {
        auto& player = dynamic_cast<CPlayAlbumDlg&>(*window.GetPage(kPlayerPage));
        WhenModalOfClassOpens<CSignInDlg>([this](CSignInDlg& dialog) {
            TypeInto(dialog, kECardRoadUserEdit, QStringLiteral("anna_b"));
            TypeInto(dialog, kECardRoadPasswordEdit, QStringLiteral("Secret_77"));
            signInShown_ = true;
            QTest::mouseClick(dialog.GetDlgItem(kECardRoadSignInButton), Qt::LeftButton);
            TickUntil(dialog, CSignInDlg::kTimerId, [&] { return !dialog.isVisible(); });
        });
        QTest::mouseClick(player.GetDlgItem(kECardRoadEmailButton), Qt::LeftButton);
        TickUntil(player, CPlayAlbumDlg::kSignInTimerId,
                  [&] { return CurrentPageOf(window) != kPlayerPage || AppState::IsReady(); });
    }

    // The card typed in and sent.
    void SendCard(CInsertMessagesTabDlg& page) {
        TypeInto(page, 1075, QStringLiteral("Ben"));
        TypeInto(page, 1076, QStringLiteral("ben@example.org"));
        TypeInto(page, 1073, QStringLiteral("Anna"));
        TypeInto(page, 1074, QStringLiteral("anna@example.org"));
        TypeInto(page, 1267, QStringLiteral("Our lake"));
        TypeInto(page, 1077, QStringLiteral("Look at these!"));
        QTest::mouseClick(page.GetDlgItem(kECardRoadSendButton), Qt::LeftButton);
        readyWhileSending_ = AppState::IsReady();
        sendingStarted_ = page.IsSending();
        TickUntil(page, CInsertMessagesTabDlg::kSendTimerId, [&] { return !page.IsSending(); });
    }

    std::string show_;
    int32_t secondsPerPhoto_ = 0;
    test::FakeOnlineService service_;
    bool signInShown_ = false;
    bool readyWhileSending_ = true;
    bool sendingStarted_ = false;
};

TEST_F(ECardRoadTest, AShowSentByEmailReachesTheServiceAsAMovieThatPlays) {
    int32_t pageAfterSignIn = -1;
    int32_t pageAfterSending = -1;
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        SignIn(window);
        pageAfterSignIn = CurrentPageOf(window);
        ASSERT_EQ(pageAfterSignIn, kInsertMessagesPage);
        SendCard(dynamic_cast<CInsertMessagesTabDlg&>(*window.GetPage(kInsertMessagesPage)));
        pageAfterSending = CurrentPageOf(window);
    }));
    EXPECT_TRUE(signInShown_);
    EXPECT_TRUE(sendingStarted_);
    EXPECT_FALSE(readyWhileSending_);
    EXPECT_EQ(pageAfterSending, kPlayerPage);
    const std::vector<PromptRequest> prompts = environment_.Prompts().Requests();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "Notification");
    EXPECT_EQ(prompts[0].text, "Congratulations, your show has been sent!\nA notification will be "
                               "sent to your email address.");

    const auto uploads = service_.RequestsOf("qv_us");
    ASSERT_EQ(uploads.size(), 1u);
    const std::string& movie = uploads[0].fileBytes;
    ASSERT_GT(movie.size(), 3u);
    EXPECT_EQ(movie.substr(0, 3), "CWS");
    ASSERT_EQ(uploads[0].fields.size(), 6u);
    EXPECT_EQ(uploads[0].fields[3], std::to_string(movie.size()));
    const std::vector<uint8_t> bytes(movie.begin(), movie.end());
    EXPECT_EQ(uploads[0].fields[4].substr(0, uploads[0].fields[4].find('.')),
              std::to_string(SumMovieBytes(bytes)));
    ASSERT_EQ(service_.RequestsOf("qv_se").size(), 1u);
    EXPECT_NE(service_.RequestsOf("qv_se")[0].fileBytes.find("To: Ben <ben@example.org>\n\n"),
              std::string::npos);

    SwfPlayer player;
    ASSERT_TRUE(player.Load(bytes));
    bool started = false;
    player.SetFsCommandHandler([&started](const std::string& command, const std::string& arguments) {
        started = started || (command == "start" && arguments == "1");
    });
    player.SetVariable("_root.movie", "2");
    for (int frame = 0; frame < 60 * kECardRoadFrameRate && !started; ++frame) {
        player.Advance();
    }
    ASSERT_TRUE(started);
    for (int frame = 0; frame < secondsPerPhoto_ * kECardRoadFrameRate / 2; ++frame) {
        player.Advance();
    }
    MovieRenderer renderer;
    const QImage stage = renderer.RenderFrame(player, 732, 549);
    EXPECT_GT(test::ShareOfColour(stage, kECardRoadFirstPhoto), 0.05);
}

}  // namespace
}  // namespace tarveny
