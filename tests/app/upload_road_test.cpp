// The upload road through the program started with a show's path, with clicks and keys on
// the real widgets: the player's "Upload online" opens the upload dialog, whose tip comes
// first; "Start uploading" signs in with the stored account on its own (the service names
// the account's FTP site) and sends the movie, its page and its picture there with the
// derived password; the uploaded movie plays with the first photo in it, and Yes to the
// success question opens the show's address in the desktop's browser.
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/quintaloe_dlg.h"
#include "core/files/file_bytes.h"
#include "online/account_validation.h"
#include "online/stored_account.h"
#include "online/ui/upload_show_dlg.h"
#include "pages/play_album_dlg.h"
#include "platform/profile.h"
#include "tests/support/event_wait.h"
#include "tests/app/online_road.h"
#include "tests/app/player_stage.h"
#include "tests/app/run_tarveny_until.h"
#include "tests/support/fake_programs.h"
#include "tests/support/local_ftp_server.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kUploadRoadUploadOnlineButton = 1624;
constexpr int32_t kUploadRoadStartButton = 1630;
constexpr char kUploadRoadUser[] = "anna_b";
constexpr char kUploadRoadPassword[] = "Hosted_pw3";
constexpr auto kUploadRoadOpenLimit = std::chrono::seconds(30);

// The account signs in on its own; its link, from the service, is the hosting FTP site on
// pyftpdlib, where the account logs in with the password derived from its own. The fake
// browser writes the address it was given aside, then renames it, so it appears whole.
class UploadRoadTest : public test::OnlineRoadTest {
protected:
    UploadRoadTest() {
        AppProfile().SetInt("UploadShow", "Tips", 1);
        fs::create_directories(home_);
        test::FtpTestServerOptions options;
        options.users = {{kUploadRoadUser, DeriveHostingPassword(kUploadRoadPassword), home_}};
        hosting_ = std::make_unique<test::LocalFtpServer>(options);
        service_.Answer("qv_gd", "0 5 0 0 " + hosting_->Site());
        EXPECT_TRUE(SaveStoredAccount({kUploadRoadUser, kUploadRoadPassword, true}));
        environment_.Prompts().SetAnswer(PromptAnswer::Yes);
        programs_.Add("xdg-open", "printf '%s\\n' \"$@\" > '" + programs_.File("opening") +
                                      "' && mv '" + programs_.File("opening") + "' '" +
                                      programs_.File("opened") + "'");
    }

    // The tip comes first, from the dialog's own timer unless that has not fired yet; then
    // the upload starts and its timer is stepped to the end, and the dialog closes.
    void Upload(CUploadShowDlg& dialog) {
        if (!tipShown_) {
            dialog.DeliverTimer(CUploadShowDlg::kTipTimer);
        }
        QTest::mouseClick(dialog.GetDlgItem(kUploadRoadStartButton), Qt::LeftButton);
        ASSERT_TRUE(test::WaitForBusyWork(dialog)) << "the export on the dialog's worker";
        signedInOnItsOwn_ = dialog.GetState() == CUploadShowDlg::State::SigningIn;
        test::TickUntil(dialog, CUploadShowDlg::kUploadTimer,
                        [&] { return dialog.GetState() == CUploadShowDlg::State::Idle; });
        test::PressKey(dialog, Qt::Key_Escape);
    }

    // What the fake browser was given; empty when it was not started within the limit.
    std::string OpenedAddress() const {
        const auto end = std::chrono::steady_clock::now() + kUploadRoadOpenLimit;
        while (!fs::exists(programs_.File("opened")) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::vector<uint8_t> text =
            ReadFileBytes(programs_.File("opened")).value_or(std::vector<uint8_t>());
        return std::string(text.begin(), text.end());
    }

    test::TempFolder folder_;
    fs::path home_ = folder_.Path() / "home";
    std::unique_ptr<test::LocalFtpServer> hosting_;
    test::FakePrograms programs_;
    bool tipShown_ = false;
    bool signedInOnItsOwn_ = false;
    bool dialogClosed_ = false;
};

TEST_F(UploadRoadTest, AShowUploadedFromThePlayerPlaysOnlineAndItsAddressOpens) {
    EXPECT_TRUE(test::RunTarvenyWithShow(show_, [&](CQuintaloeDlg& window) {
        auto& player = dynamic_cast<CPlayAlbumDlg&>(*window.GetPage(kPlayerPage));
        test::WhenModalOfClassOpens<CConfirmDlg>([this](CConfirmDlg& tip) {
            tipShown_ = true;
            test::PressKey(tip, Qt::Key_Return);
        });
        test::WhenModalOfClassOpens<CUploadShowDlg>([this](CUploadShowDlg& dialog) {
            Upload(dialog);
            dialogClosed_ = !dialog.isVisible();
        });
        QTest::mouseClick(player.GetDlgItem(kUploadRoadUploadOnlineButton), Qt::LeftButton);
    }));
    EXPECT_TRUE(tipShown_);
    EXPECT_TRUE(signedInOnItsOwn_);
    EXPECT_TRUE(dialogClosed_);
    EXPECT_EQ(service_.RequestsOf("qv_gd").size(), 1u);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{
                  "Show has been uploaded successfully.\n\nDo you want to view your online show now?"});

    for (const char* name : {"Lake.swf", "Lake.html", "Lake.jpg", "ruffle/ruffle.js"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(home_ / name));
        EXPECT_GT(fs::file_size(home_ / name), 0u);
    }
    const QImage stage = test::MovieStageHalfWayThroughFirstPhoto(
        ReadFileBytes((home_ / "Lake.swf").string()).value_or(std::vector<uint8_t>()),
        secondsPerPhoto_);
    ASSERT_FALSE(stage.isNull());
    EXPECT_GT(test::ShareOfColour(stage, test::kOnlineRoadFirstPhoto), 0.05);

    const std::string opened = OpenedAddress();
    const std::string page = "http://" + hosting_->Site() + "/web/anna_b/Lake.html?";
    ASSERT_EQ(opened.substr(0, page.size()), page);
    EXPECT_EQ(opened.back(), '\n');
    EXPECT_GT(opened.size(), page.size() + 1);
}

}  // namespace
}  // namespace tarveny
