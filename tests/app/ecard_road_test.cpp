// The e-card road through the program started with a show's path, with clicks and keys on
// the real widgets: the player's "Send by email" signs in through the sign-in dialog, the
// e-card page takes the card and sends it to a fake online service, the player comes back
// with the good news, and the service holds a compressed movie that our player plays with
// the first photo in it.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdint>
#include <vector>

#include "app/quintaloe_dlg.h"
#include "online/ecard_send_flow.h"
#include "online/ui/insert_messages_tab_dlg.h"
#include "online/ui/sign_in_dlg.h"
#include "pages/play_album_dlg.h"
#include "tests/support/event_wait.h"
#include "tests/app/online_road.h"
#include "tests/app/player_stage.h"
#include "tests/app/run_tarveny_until.h"
#include "ui/controls/page_container.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

constexpr int32_t kECardRoadEmailButton = 1190;
constexpr int32_t kECardRoadUserEdit = 1249;
constexpr int32_t kECardRoadPasswordEdit = 1250;
constexpr int32_t kECardRoadSignInButton = 1253;
constexpr int32_t kECardRoadSendButton = 1091;

// The account's link names the fake service as the e-card server, which takes the card.
class ECardRoadTest : public test::OnlineRoadTest {
protected:
    ECardRoadTest() {
        service_.Answer("qv_gd", "0 5 0 0 " + service_.Host());
        service_.Answer("qv_cs", "-240");
        service_.Answer("qv_us", "0");
        service_.Answer("qv_se", "0");
    }

    static int32_t CurrentPageOf(CQuintaloeDlg& window) {
        return window.GetPageContainer()->GetCurrentIndex();
    }

    // "Send by email", then the sign-in typed into its dialog; the status of an account in
    // good standing passes without a question.
    void SignIn(CQuintaloeDlg& window) {
        auto& player = dynamic_cast<CPlayAlbumDlg&>(*window.GetPage(kPlayerPage));
        test::WhenModalOfClassOpens<CSignInDlg>([this](CSignInDlg& dialog) {
            test::TypeInto(dialog, kECardRoadUserEdit, QStringLiteral("anna_b"));
            test::TypeInto(dialog, kECardRoadPasswordEdit, QStringLiteral("Secret_77"));
            signInShown_ = true;
            QTest::mouseClick(dialog.GetDlgItem(kECardRoadSignInButton), Qt::LeftButton);
            test::TickUntil(dialog, CSignInDlg::kTimerId, [&] { return !dialog.isVisible(); });
        });
        QTest::mouseClick(player.GetDlgItem(kECardRoadEmailButton), Qt::LeftButton);
        test::TickUntil(player, CPlayAlbumDlg::kSignInTimerId,
                        [&] { return CurrentPageOf(window) != kPlayerPage || !AppState::IsOnlineWorkRunning(); });
    }

    // The card typed in and sent.
    void SendCard(CInsertMessagesTabDlg& page) {
        test::TypeInto(page, 1075, QStringLiteral("Ben"));
        test::TypeInto(page, 1076, QStringLiteral("ben@example.org"));
        test::TypeInto(page, 1073, QStringLiteral("Anna"));
        test::TypeInto(page, 1074, QStringLiteral("anna@example.org"));
        test::TypeInto(page, 1267, QStringLiteral("Our lake"));
        test::TypeInto(page, 1077, QStringLiteral("Look at these!"));
        QTest::mouseClick(page.GetDlgItem(kECardRoadSendButton), Qt::LeftButton);
        ASSERT_TRUE(test::WaitForBusyWork(page)) << "the export on the page's worker";
        onlineWhileSending_ = AppState::IsOnlineWorkRunning();
        sendingStarted_ = page.IsSending();
        test::TickUntil(page, CInsertMessagesTabDlg::kSendTimerId, [&] { return !page.IsSending(); });
    }

    bool signInShown_ = false;
    bool onlineWhileSending_ = false;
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
    EXPECT_TRUE(onlineWhileSending_);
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

    const QImage stage = test::MovieStageHalfWayThroughFirstPhoto(bytes, secondsPerPhoto_);
    ASSERT_FALSE(stage.isNull());
    EXPECT_GT(test::ShareOfColour(stage, test::kOnlineRoadFirstPhoto), 0.05);
}

}  // namespace
}  // namespace tarveny
