/*
 * Runs the upload dialog from export to FTP transfer, with a real show, a local FTP server and,
 * for the hosted account, a fake online service. The fixture saves a small show and makes it the
 * edited one, which is what the dialog exports. An upload has two stages: the export on the
 * dialog's worker, then the transfer, which moves on with the upload timer's ticks. The tests wait
 * for the first and deliver the ticks of the second, then compare the exported files with those in
 * the server's folder. The edited show, the online services and the prompt handler are global, so
 * tests that change them must put them back.
 */
#include "online/ui/upload_show_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/files/program_folders.h"
#include "online/account_validation.h"
#include "online/document_server_config.h"
#include "online/stored_account.h"
#include "online/ui/app_online_services.h"
#include "output/settings/compression_settings_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/secret/secret_store.h"
#include "show/document/quintaloe_doc.h"
#include "tests/support/event_wait.h"
#include "tests/online/online_test_support.h"
#include "tests/pages/recording_show_manager.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/local_ftp_server.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/dialog_prompt_handler.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/online_services.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kUploadDlgName = 1625;
constexpr int32_t kUploadDlgStart = 1630;
constexpr int32_t kUploadDlgPreview = 1629;
constexpr int32_t kUploadDlgOwnLabel = 1636;
constexpr int32_t kUploadDlgFtpButton = 1181;
constexpr int32_t kUploadDlgOrganize = 1639;
constexpr int32_t kUploadDlgCompression = 1637;
// This id and kUploadDlgUseSetting belong to the compression dialog, not to the upload dialog.
// 1181 therefore appears twice: it is the FTP button in one dialog and the accepting button in the
// other.
constexpr int32_t kUploadDlgCompressMusic = 1675;
constexpr int32_t kUploadDlgUseSetting = 1181;
// Written without the extension, as LoadNewTemplate takes it; the fixture adds .afc to find the
// file.
constexpr char kUploadDlgTemplate[] = "Events/Birthday";
constexpr char kUploadDlgPassword[] = "Own_site_pw1";

// Reads in binary so that the bytes compare as they are on disk. A file that cannot be opened
// reads as an empty string, so a comparison of two files needs a check that they exist.
std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A saved show of two photos on a shipped template, open for editing, and an own FTP site
// on pyftpdlib in the settings.
class UploadShowDlgTest : public test::EnvironmentTest {
protected:
    // Builds the show in the order its parts need: the template file is copied to where it is
    // loaded from, then the template, title and photos are set, and the show is saved before it
    // becomes the edited one. The title "My show 1" is what later gives the file name My_show_1.
    UploadShowDlgTest() {
        // With 0 the tip stays away; otherwise its box could open in the middle of a test.
        AppProfile().SetInt("UploadShow", "Tips", 0);
        const fs::path source =
            fs::path(ShippedContentFolder()) / "Templates" / (std::string(kUploadDlgTemplate) + ".afc");
        const fs::path target =
            fs::path(GetTemplatesFolder()) / (std::string(kUploadDlgTemplate) + ".afc");
        // copy_file does not create folders, so the Events folder has to be there first.
        fs::create_directories(target.parent_path());
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        show_ = QuintaloeDoc::CreatePrimary(false);
        show_->CreateNew("Family", 3, false);
        // A constructor cannot use GoogleTest's ASSERT macros, which return from the function, so
        // the failures here are recorded and the set-up goes on.
        EXPECT_TRUE(show_->LoadNewTemplate(kUploadDlgTemplate));
        show_->SetTitle("My show 1");
        const fs::path photos = environment_.DocumentsFolder();
        for (const auto& [name, colour] : {std::pair{"a.jpg", 0x2080E0}, std::pair{"b.jpg", 0xE08020}}) {
            EXPECT_TRUE(show_->AddPhoto(
                test::WriteColourJpeg((photos / name).string(), 320, 240, colour), false, 0));
        }
        EXPECT_TRUE(show_->Save2((photos / "My show 1.qvm").string(), nullptr, "Saving"));
        // The global gets a plain pointer and the fixture keeps the ownership, so it has to be
        // cleared before show_ goes.
        SetEditedShow(show_.get());
    }
    // This body runs before the members are destroyed, so the global is cleared while the show
    // still exists.
    ~UploadShowDlgTest() override { SetEditedShow(nullptr); }

    // Call it before the dialog is built, as the tests do. The folder is relative to the FTP
    // user's root, home_: "shows" in the settings is home_ / "shows" on disk. The server must be
    // running before its site can be written to the settings, and the password is stored in
    // protected form.
    void UseOwnSite(const std::string& folder) {
        fs::create_directories(home_ / folder);
        test::FtpTestServerOptions options;
        options.users = {{"anna", kUploadDlgPassword, home_}};
        server_ = std::make_unique<test::LocalFtpServer>(options);
        AppProfile().SetString("FTPDetails", "Host", server_->Site());
        AppProfile().SetString("FTPDetails", "Username", "anna");
        AppProfile().SetString("FTPDetails", "Folder", folder);
        AppProfile().SetString("FTPDetails", "Password", ProtectSecret(kUploadDlgPassword).value());
    }

    // Clicks Start uploading and steps the upload's timer until it ends.
    void Upload(CUploadShowDlg& dialog) {
        // The click starts the export; the transfer can be ticked once the worker is done. If the
        // upload has already ended by then, the first step finds the dialog idle and the loop
        // stops. A failed ASSERT leaves just this helper, and the calling test goes on.
        QTest::mouseClick(dialog.GetDlgItem(kUploadDlgStart), Qt::LeftButton);
        ASSERT_TRUE(test::WaitForBusyWork(dialog)) << "the export on the dialog's worker";
        test::StepUntil(
            [&] {
                dialog.DeliverTimer(CUploadShowDlg::kUploadTimer);
                return dialog.GetState() == CUploadShowDlg::State::Idle;
            },
            [&](std::chrono::milliseconds limit) { dialog.GetFlow().WaitForActivity(limit); });
    }

    // The order of these members matters: home_ is made from folder_, so it must follow it, and
    // because members are destroyed in reverse, the server goes before the folder it serves.
    test::TempFolder folder_;
    fs::path home_ = folder_.Path() / "home";
    std::unique_ptr<test::LocalFtpServer> server_;
    std::unique_ptr<QuintaloeDoc> show_;
};

TEST_F(UploadShowDlgTest, TheShowNameIsMadeWebSafeAndAnEmptyOneDisablesTheButtons) {
    CUploadShowDlg dialog(nullptr);
    dialog.EnsureInitialized();
    dialog.ApplyAndUpdate();
    // The title's spaces become underscores; this name is the base of the files on the site.
    EXPECT_EQ(dialog.GetShowName(), "My_show_1");
    EXPECT_TRUE(dialog.GetDlgItem(kUploadDlgStart)->isEnabled());
    auto& edit = dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(kUploadDlgName));
    edit.clear();
    // Two spaces count as no name at all, so the check has to look past the length of the text.
    QTest::keyClicks(&edit, QStringLiteral("  "));
    EXPECT_FALSE(dialog.GetDlgItem(kUploadDlgStart)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(kUploadDlgPreview)->isEnabled());
}

TEST_F(UploadShowDlgTest, ControlsFollowTheDestinationAndTheAccount) {
    struct AtCase {
        const char* link;
        const char* user;
        std::string at;
    };
    const AtCase cases[] = {
        {"NONE", "anna_b", ""},
        {"cards.example.org", "", ""},
        {"cards.example.org", "anna_b", "At: https://cards.example.org/web/anna_b"},
        {"evil/x", "anna_b", ""},
    };
    for (const AtCase& test : cases) {
        SCOPED_TRACE(test.link);
        SaveAccountLink(test.link);
        ASSERT_TRUE(SaveStoredAccount({test.user, "Stored_pw1", false}));
        CUploadShowDlg dialog(nullptr);
        dialog.EnsureInitialized();
        EXPECT_EQ(dialog.AtText(), test.at);
        EXPECT_TRUE(dialog.GetDlgItem(kUploadDlgFtpButton)->isHidden());
        // The label works like the choice beside it: it switches the destination, which brings out
        // the FTP button and hides Organize.
        dialog.OnCommand(kUploadDlgOwnLabel, STN_CLICKED);
        EXPECT_EQ(dialog.GetDestination(), CUploadShowDlg::Destination::OwnSite);
        EXPECT_FALSE(dialog.GetDlgItem(kUploadDlgFtpButton)->isHidden());
        EXPECT_TRUE(dialog.GetDlgItem(kUploadDlgOrganize)->isHidden());
    }
}

TEST_F(UploadShowDlgTest, UploadsTheExportToTheOwnSiteAndReportsSuccess) {
    UseOwnSite("shows");
    CUploadShowDlg dialog(nullptr, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    dialog.OnCommand(kUploadDlgOwnLabel, STN_CLICKED);
    Upload(dialog);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Show has been uploaded successfully."});
    for (const char* extension : {".swf", ".html", ".jpg"}) {
        SCOPED_TRACE(extension);
        const std::string local = dialog.LocalBase() + extension;
        // Stops here if the export is missing, since two unreadable files would compare as equal
        // below.
        ASSERT_TRUE(fs::exists(local));
        // The comparison sits inside EXPECT_TRUE because EXPECT_EQ would print both files when
        // they differ.
        EXPECT_TRUE(FileText(home_ / "shows" / ("My_show_1" + std::string(extension))) ==
                    FileText(local));
    }
    // The Ruffle player goes up along with the show, in a folder of its own.
    EXPECT_TRUE(fs::exists(home_ / "shows" / "ruffle" / "ruffle.js"));

    // The same name and compression: the local files go up again as they are.
    std::ofstream(dialog.LocalBase() + ".html", std::ios::app) << "<!-- marker -->";
    Upload(dialog);
    // The marker was added to the local page alone, so finding it on the site shows that no new
    // export replaced that page.
    EXPECT_NE(FileText(home_ / "shows" / "My_show_1.html").find("marker"), std::string::npos);

    // A changed compression value makes the files stale: the next upload exports anew.
    const bool musicCompressed = LoadCompressionSettings(AppProfile(), "CompressShow").compressMusic;
    // The hook has to be set before the click, which does not return until the compression dialog
    // closes. It flips the music choice and accepts, so one stored value differs from those of the
    // last export.
    test::WhenModalOpens([](QWidget& modal) {
        auto& compression = dynamic_cast<CCompressionSettingsDlg&>(modal);
        compression.OnCommand(kUploadDlgCompressMusic, STN_CLICKED);
        compression.OnCommand(kUploadDlgUseSetting, BN_CLICKED);
    });
    QTest::mouseClick(dialog.GetDlgItem(kUploadDlgCompression), Qt::LeftButton);
    Upload(dialog);
    // A fresh export writes the page anew, so the marker is gone from the local file and from the
    // site.
    EXPECT_EQ(FileText(home_ / "shows" / "My_show_1.html").find("marker"), std::string::npos);
    EXPECT_TRUE(FileText(home_ / "shows" / "My_show_1.swf") == FileText(dialog.LocalBase() + ".swf"));

    // Taken before the dialog closes, because Escape also deletes the exported files that the next
    // check looks for.
    const std::string base = dialog.LocalBase();
    test::PressKey(dialog, Qt::Key_Escape);
    EXPECT_FALSE(fs::exists(base + ".swf"));
    EXPECT_EQ(AppProfile().GetString("FTPDetails", "Host"), server_->Site());
    EXPECT_EQ(UnprotectSecret(AppProfile().GetString("FTPDetails", "Password")), kUploadDlgPassword);
    EXPECT_NE(LoadCompressionSettings(AppProfile(), "CompressShow").compressMusic, musicCompressed);
    std::string config;
    // The whole config folder is read after the dialog has closed, so what it saved on closing is
    // searched too. The password may be there in protected form, but not as plain text.
    for (const auto& entry : fs::recursive_directory_iterator(environment_.ConfigFolder())) {
        if (entry.is_regular_file()) {
            config += FileText(entry.path());
        }
    }
    EXPECT_EQ(config.find(kUploadDlgPassword), std::string::npos);
}

// The hosted account: the session signs in with the stored account (the service names the
// FTP site as the account's link), then the files go up with the derived password.
TEST_F(UploadShowDlgTest, UploadsToTheHostedAccountAfterSigningIn) {
    test::FakeOnlineService service;
    service.UseInSettings();
    fs::create_directories(home_);
    test::FtpTestServerOptions options;
    // The server expects the derived password, while the account below is stored with Hosted_pw3
    // itself. The login succeeds just if the dialog derives the one from the other.
    options.users = {{"anna_b", DeriveHostingPassword("Hosted_pw3"), home_}};
    test::LocalFtpServer hosting(options);
    service.Answer("qv_pn", "0");
    // The last field names the FTP site, so the dialog learns from this reply where to send the
    // files.
    service.Answer("qv_gd", "0 5 0 0 " + hosting.Site());
    ASSERT_TRUE(SaveStoredAccount({"anna_b", "Hosted_pw3", true}));
    DocumentServerConfig config(*show_);
    AppOnlineServices online(config, test::FastOnlineOptions());
    // The global points at a local object, so it is reset once the upload is over, before that
    // object is destroyed.
    SetOnlineServices(&online);
    // The success message asks whether to view the show; No ends the upload there.
    environment_.Prompts().SetAnswer(PromptAnswer::No);

    CUploadShowDlg dialog(nullptr, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    Upload(dialog);
    SetOnlineServices(nullptr);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{
                  "Show has been uploaded successfully.\n\nDo you want to view your online show now?"});
    // The hosted files lie directly in the user's root, with no folder as on the own site.
    EXPECT_TRUE(FileText(home_ / "My_show_1.swf") == FileText(dialog.LocalBase() + ".swf"));
    EXPECT_TRUE(fs::exists(home_ / "My_show_1.html"));
    EXPECT_TRUE(fs::exists(home_ / "My_show_1.jpg"));
    EXPECT_EQ(dialog.AtText(), "At: http://" + hosting.Site() + "/web/anna_b");
    // One sign-in has to serve the whole upload.
    ASSERT_EQ(service.RequestsOf("qv_gd").size(), 1u);
}

// Escape while the files go up presses the progress's Cancel, as a click on it does: the
// runner's job is aborted and its worker joined, and later ticks send nothing more. The
// dialog stays; a second Escape closes it and removes the exported files.
enum class UploadCancelBy { EscapeKey = 1, CancelClick };

// Adds the parameter to the existing fixture, so both ways of cancelling run on the same show and
// server set-up.
class UploadShowDlgCancelTest : public UploadShowDlgTest,
                                public ::testing::WithParamInterface<UploadCancelBy> {};

TEST_P(UploadShowDlgCancelTest, CancelWhileUploadingAbortsTheTransferAndKeepsTheDialog) {
    UseOwnSite("shows");
    CUploadShowDlg dialog(nullptr, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    // Shown for real, since the test later relies on isVisible to tell a cancelled upload from a
    // closed dialog.
    dialog.show();
    dialog.OnCommand(kUploadDlgOwnLabel, STN_CLICKED);
    QTest::mouseClick(dialog.GetDlgItem(kUploadDlgStart), Qt::LeftButton);
    ASSERT_TRUE(test::WaitForBusyWork(dialog));
    // The export is done and no upload tick has been delivered yet, so the cancel meets the
    // transfer stage and not the export.
    ASSERT_EQ(dialog.GetState(), CUploadShowDlg::State::Uploading);
    ASSERT_FALSE(dialog.GetDlgItem(kBusyCancelButtonId)->isHidden());

    if (GetParam() == UploadCancelBy::EscapeKey) {
        test::PressKey(dialog, Qt::Key_Escape);
    } else {
        QTest::mouseClick(dialog.GetDlgItem(kBusyCancelButtonId), Qt::LeftButton);
    }
    // No tick comes between the cancel and these checks: the dialog must be idle as soon as the
    // key or click returns.
    EXPECT_EQ(dialog.GetState(), CUploadShowDlg::State::Idle);
    EXPECT_FALSE(dialog.GetFlow().IsBusy());
    EXPECT_TRUE(dialog.GetDlgItem(kBusyCancelButtonId)->isHidden());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(fs::exists(dialog.LocalBase() + ".swf")) << "closing would have deleted it";
    // A tick that arrives after the cancel must find nothing left to send.
    dialog.DeliverTimer(CUploadShowDlg::kUploadTimer);
    EXPECT_FALSE(fs::exists(home_ / "shows" / "My_show_1.html"));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    test::PressKey(dialog, Qt::Key_Escape);
    EXPECT_FALSE(fs::exists(dialog.LocalBase() + ".swf"));
}

INSTANTIATE_TEST_SUITE_P(Ways, UploadShowDlgCancelTest,
                         ::testing::Values(UploadCancelBy::EscapeKey, UploadCancelBy::CancelClick),
                         [](const ::testing::TestParamInfo<UploadCancelBy>& info) {
                             // GoogleTest takes letters, digits and underscores in these names;
                             // they make a test end in /EscapeKey or /CancelClick.
                             return std::string(info.param == UploadCancelBy::EscapeKey ? "EscapeKey"
                                                                                       : "CancelClick");
                         });

// Organize signs in with the stored account, then starts the online-show manager with the
// e-card server, the user and the passive flag; the password goes to its standard input.
TEST_F(UploadShowDlgTest, OrganizeSignsInThenStartsTheShowManager) {
    const fs::path tools = GetCDToolsFolder();
    test::InstallRecordingManager(tools);
    test::FakeOnlineService service;
    service.UseInSettings();
    service.Answer("qv_pn", "0");
    service.Answer("qv_gd", "0 5 0 0 cards.example.org");
    ASSERT_TRUE(SaveAccountLink("cards.example.org"));
    ASSERT_TRUE(SaveStoredAccount({"anna_b", "Hosted_pw3", true}));
    DocumentServerConfig config(*show_);
    AppOnlineServices online(config, test::FastOnlineOptions());
    SetOnlineServices(&online);

    CUploadShowDlg dialog(nullptr, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    ASSERT_FALSE(dialog.GetDlgItem(kUploadDlgOrganize)->isHidden());
    QTest::mouseClick(dialog.GetDlgItem(kUploadDlgOrganize), Qt::LeftButton);
    EXPECT_EQ(dialog.GetState(), CUploadShowDlg::State::Organizing);
    // The application counts as not ready while the organizing runs, and is ready again once the
    // dialog is idle.
    EXPECT_FALSE(AppState::IsReady());
    test::StepUntil(
        [&] {
            // Organize has its own timer, so ticks of the upload's timer would not bring this
            // state to its end.
            dialog.DeliverTimer(CUploadShowDlg::kOrganizeTimer);
            return dialog.GetState() == CUploadShowDlg::State::Idle;
        },
        [](std::chrono::milliseconds limit) { std::this_thread::sleep_for(limit / 4); });
    SetOnlineServices(nullptr);
    EXPECT_TRUE(AppState::IsReady());
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    // The manager is a separate process that may still be writing when the dialog turns idle,
    // hence the wait. The file has one argument on each line, ending with the passive flag, 1, and
    // the password is not among them.
    EXPECT_EQ(test::WaitForFile(tools / "arguments.txt"), "cards.example.org\nanna_b\n1\n");
    EXPECT_EQ(test::WaitForFile(tools / "input.txt"), "Hosted_pw3\n");
}

TEST_F(UploadShowDlgTest, AFailedExportStopsWithItsMessageAndLeavesNoFile) {
    UseOwnSite("shows");
    CUploadShowDlg dialog(nullptr, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    dialog.OnCommand(kUploadDlgOwnLabel, STN_CLICKED);
    // With no edited show there is nothing to export. It is cleared after the dialog is set up, so
    // that the failure falls in the export.
    SetEditedShow(nullptr);
    // An old file at the export's path must not survive the failure, or it could pass for a
    // finished export.
    std::ofstream(dialog.LocalBase() + ".swf") << "stale";
    QTest::mouseClick(dialog.GetDlgItem(kUploadDlgStart), Qt::LeftButton);
    // No worker is awaited: the failure has already been reported and the dialog is idle when the
    // click returns.
    EXPECT_EQ(dialog.GetState(), CUploadShowDlg::State::Idle);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Failed to export show for uploading!"});
    EXPECT_FALSE(fs::exists(dialog.LocalBase() + ".swf"));
    EXPECT_FALSE(fs::exists(home_ / "shows" / "My_show_1.swf"));
}

// With the program's own boxes, every message the upload puts to the user closes with Esc,
// and the dialog is idle again with its settings kept, ready for another try.
TEST_F(UploadShowDlgTest, EachMessageOfTheUploadClosesAndTheDialogIsIdleAgain) {
    enum class Trouble { RefusedLogin = 1, ShowOnTheSite, FailedExport };
    struct TroubleCase {
        Trouble trouble;
        // The error's text; empty for the Overwrite question.
        std::string error;
    };
    const TroubleCase cases[] = {
        {Trouble::RefusedLogin, "Failed to connect to host server"},
        {Trouble::ShowOnTheSite, ""},
        {Trouble::FailedExport, "Failed to export show for uploading!"},
    };
    UseOwnSite("shows");
    // Real boxes replace the recorded prompts here; the former handler is kept so that it can be
    // put back at the end.
    const std::shared_ptr<PromptHandler> previous = SetPromptHandler(std::make_shared<DialogPromptHandler>());
    for (const TroubleCase& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.trouble));
        // Set in each round, so that a round does not depend on the one before; the failed export
        // clears it.
        SetEditedShow(show_.get());
        AppProfile().SetString(
            "FTPDetails", "Password",
            ProtectSecret(test.trouble == Trouble::RefusedLogin ? "Wrong_pw9" : kUploadDlgPassword).value());
        if (test.trouble == Trouble::ShowOnTheSite) {
            std::ofstream(home_ / "shows" / "My_show_1.swf") << "older show";
        }
        CUploadShowDlg dialog(nullptr, test::FastOnlineOptions());
        dialog.EnsureInitialized();
        dialog.OnCommand(kUploadDlgOwnLabel, STN_CLICKED);
        if (test.trouble == Trouble::FailedExport) {
            SetEditedShow(nullptr);
        }
        std::string error;
        bool question = false;
        bool closedByEscape = false;
        // The hook runs while the box is open and notes its kind. A refused login gives a message
        // box, so error is filled and question is false; the show already on the site gives a
        // confirm box, so error stays empty and question is true.
        test::WhenModalOpens([&](QWidget& modal) {
            if (const auto* box = dynamic_cast<const CMessageDlg*>(&modal)) {
                error = box->GetMessage();
            }
            question = dynamic_cast<const CConfirmDlg*>(&modal) != nullptr;
            test::PressKey(modal, Qt::Key_Escape);
            closedByEscape = !modal.isVisible();
            if (!closedByEscape) {
                modal.hide();  // ends the box's wait, so that the test goes on
            }
        });
        Upload(dialog);
        // Drops a hook that no box has used, because it refers to variables of this round that are
        // about to go.
        test::CancelModalWaits();
        EXPECT_TRUE(closedByEscape);
        EXPECT_EQ(error, test.error);
        EXPECT_EQ(question, test.error.empty());
        EXPECT_EQ(dialog.GetState(), CUploadShowDlg::State::Idle);
        EXPECT_FALSE(dialog.IsBusy());
        EXPECT_TRUE(dialog.GetDlgItem(kBusyCancelButtonId)->isHidden());
        EXPECT_TRUE(dialog.GetDlgItem(kUploadDlgName)->isEnabled());
        EXPECT_EQ(dialog.GetDestination(), CUploadShowDlg::Destination::OwnSite);
        // Closes the dialog first, so that the checks see the settings as they stand after it has
        // gone.
        test::PressKey(dialog, Qt::Key_Escape);
        EXPECT_EQ(AppProfile().GetString("FTPDetails", "Host"), server_->Site());
        EXPECT_EQ(AppProfile().GetString("FTPDetails", "Username"), "anna");
        EXPECT_EQ(AppProfile().GetString("FTPDetails", "Folder"), "shows");
    }
    SetPromptHandler(previous);
    // Escape on the Overwrite question counts as a refusal, so the older file keeps its content
    // through the rounds.
    EXPECT_EQ(FileText(home_ / "shows" / "My_show_1.swf"), "older show");
}

TEST_F(UploadShowDlgTest, TheTipShowsTickedOnceAndIsNotShownAgain) {
    AppProfile().SetInt("UploadShow", "Tips", 2);
    int shown = 0;
    // The first opening finds 2, shows the tip and leaves 0 behind; the second finds 0 and shows
    // nothing, so the count ends at 1.
    for (int opening = 0; opening < 2; ++opening) {
        CUploadShowDlg dialog(nullptr);
        dialog.EnsureInitialized();
        test::WhenModalOpens([&shown](QWidget& modal) {
            auto& notice = dynamic_cast<CConfirmDlg&>(modal);
            ++shown;
            // The box comes up already ticked, so Enter alone is enough to keep the tip from
            // coming back.
            EXPECT_TRUE(notice.IsChecked());
            test::PressKey(notice, Qt::Key_Return);
        });
        dialog.DeliverTimer(CUploadShowDlg::kTipTimer);
        // In the second round no box opens, and the unused hook has to be dropped here.
        test::CancelModalWaits();
        EXPECT_FALSE(dialog.HasTimer(CUploadShowDlg::kTipTimer));
        // The default of -1 tells a missing value from a stored 0.
        EXPECT_EQ(AppProfile().GetInt("UploadShow", "Tips", -1), 0);
    }
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace tarveny
