/*
 * Takes the page that mails a show through its whole path: the card's fields are read and checked,
 * the show is exported on a worker, and the movie and the mail go to the online service in steps
 * of a timer. The fixture opens a show for editing and puts a fake service in place of the real
 * one. A test waits in two stages, with WaitForBusyWork for the export and then RunSending for the
 * online part. Results are read from the prompts, the window calls, the global application state
 * and the requests the service recorded.
 */
#include "online/ui/insert_messages_tab_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "core/files/program_folders.h"
#include "online/stored_account.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/server_config.h"
#include "tests/support/event_wait.h"
#include "tests/online/online_test_support.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPageRecipient1Name = 1075;
constexpr int32_t kPageRecipient1Email = 1076;
constexpr int32_t kPageRecipient2Email = 1084;
constexpr int32_t kPageSenderName = 1073;
constexpr int32_t kPageSenderEmail = 1074;
constexpr int32_t kPageSubject = 1267;
constexpr int32_t kPageMessage = 1077;
constexpr int32_t kPageSend = 1091;
constexpr int32_t kPageBack = 1092;
constexpr int32_t kPageAbort = 1230;
constexpr int32_t kPageProgress = 1205;
constexpr char kPageTemplate[] = "Events/Birthday";
constexpr char kPageSent[] =
    "Congratulations, your show has been sent!\nA notification will be sent to your email "
    "address.";

// A saved show of two photos on a shipped template, open for editing; a signed-in account;
// the online service's configuration naming the fake service as its one server.
class InsertMessagesTabDlgTest : public test::EnvironmentTest {
protected:
    InsertMessagesTabDlgTest() {
        const fs::path source =
            fs::path(ShippedContentFolder()) / "Templates" / (std::string(kPageTemplate) + ".afc");
        const fs::path target =
            fs::path(GetTemplatesFolder()) / (std::string(kPageTemplate) + ".afc");
        // copy_file doesn't create folders, and the template's name contains one, Events. The copy
        // must be in place before LoadNewTemplate asks for the template.
        fs::create_directories(target.parent_path());
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        show_ = QuintaloeDoc::CreatePrimary(false);
        show_->CreateNew("Family", 3, false);
        // EXPECT is used throughout the constructor because a fatal ASSERT contains a return with
        // a value, which a constructor doesn't allow.
        EXPECT_TRUE(show_->LoadNewTemplate(kPageTemplate));
        const fs::path photos = environment_.DocumentsFolder();
        for (const auto& [name, colour] : {std::pair{"a.jpg", 0x2080E0}, std::pair{"b.jpg", 0xE08020}}) {
            EXPECT_TRUE(show_->AddPhoto(
                test::WriteColourJpeg((photos / name).string(), 320, 240, colour), false, 0));
        }
        EXPECT_TRUE(show_->Save2((photos / "Card.qvm").string(), nullptr, "Saving"));
        SetEditedShow(show_.get());
        SetMainWindowServices(&window_);

        service_.UseInSettings();
        service_.Answer("qv_pn", "0");
        EXPECT_TRUE(ServerConfig::FromText("s:3\r\nm:" + service_.Host() + "\r\nu:" +
                                           service_.Host() + " 1\r\n")
                        .Save(QuintaloeDoc::ServerConfigPath()));
        EXPECT_TRUE(SaveStoredAccount({"anna_b", "Secret_77", true}));
    }
    ~InsertMessagesTabDlgTest() override {
        // Both globals point at members of this fixture, so they are cleared here, before those
        // members are destroyed.
        SetMainWindowServices(nullptr);
        SetEditedShow(nullptr);
    }

    void FillCard(CInsertMessagesTabDlg& page) {
        page.SetDlgItemText(kPageRecipient1Name, "  Ben ");
        page.SetDlgItemText(kPageRecipient1Email, " ben@example.org  ");
        page.SetDlgItemText(kPageSenderName, "Anna");
        page.SetDlgItemText(kPageSenderEmail, "anna@example.org");
        page.SetDlgItemText(kPageSubject, "Our week");
        page.SetDlgItemText(kPageMessage, "Hello,\nlook!");
    }

    // Steps the page's timer until the sending ends.
    void RunSending(CInsertMessagesTabDlg& page) {
        // Needs a sending that has already started, which the tests assert first, because the
        // waiting goes through the page's flow.
        test::StepUntil(
            [&] {
                page.DeliverTimer(CInsertMessagesTabDlg::kSendTimerId);
                return !page.IsSending();
            },
            [&](std::chrono::milliseconds limit) { page.GetFlow()->WaitForActivity(limit); });
    }

    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    std::unique_ptr<QuintaloeDoc> show_;
    test::RecordingMainWindowServices window_;
    test::FakeOnlineService service_;
};

TEST_F(InsertMessagesTabDlgTest, CardDetailValuesComeFromTheDocumentAndGoBackTrimmed) {
    // The document is filled before the page exists, so the texts found below can only have come
    // from it during EnsureInitialized.
    show_->SetYourName("Anna");
    show_->SetYourEmail("anna@example.org");
    show_->SetRecipientName("Ben");
    show_->SetRecipientEmail("ben@example.org");
    show_->SetMessage("Hi");
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    EXPECT_EQ(page.GetDlgItemText(kPageSenderName), "Anna");
    EXPECT_EQ(page.GetDlgItemText(kPageRecipient1Email), "ben@example.org");
    EXPECT_EQ(page.GetDlgItemText(kPageMessage), "Hi");
    EXPECT_EQ(page.GetDlgItemText(kPageSubject), "");
    EXPECT_EQ(page.GetTitle(), "Insert Messages");

    page.SetDlgItemText(kPageRecipient1Name, "  Cleo\t");
    page.SetDlgItemText(kPageRecipient2Email, " dan@example.org ");
    page.SetDlgItemText(kPageSenderEmail, "anna@example.net");
    // Works in both directions: the trimmed texts go to the card and the document, and then back
    // into the edits. A tab is trimmed like a space, so the name becomes plain Cleo.
    page.ApplyAndUpdate();
    EXPECT_EQ(show_->GetRecipientName(), "Cleo");
    EXPECT_EQ(show_->GetYourEmail(), "anna@example.net");
    // Recipients count from 0, so index 1 is the second row, the one with edit 1084.
    EXPECT_EQ(page.GetCard().recipients[1].email, "dan@example.org");
    EXPECT_EQ(page.GetDlgItemText(kPageRecipient2Email), "dan@example.org");
}

TEST_F(InsertMessagesTabDlgTest, CreditsTextRepeatsTheCredits) {
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    page.SetRecipientCredits(4);
    page.UpdateControls();
    EXPECT_EQ(page.GetDlgItemText(1246), "4. You can send show to 4 recipients");
    // The text is kept up to date although the control is hidden.
    EXPECT_TRUE(page.GetDlgItem(1246)->isHidden());
}

TEST_F(InsertMessagesTabDlgTest, ACardThatFailsItsChecksIsNeitherExportedNorSent) {
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    page.SetRecipientCredits(5);
    FillCard(page);
    // The rest of the card is valid and the credits cover its one recipient, so the empty name is
    // what stops the sending.
    page.SetDlgItemText(kPageSenderName, "");
    QTest::mouseClick(page.GetDlgItem(kPageSend), Qt::LeftButton);
    ASSERT_TRUE(test::WaitForBusyWork(page));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Please suply your name!"});
    EXPECT_FALSE(page.IsSending());
    EXPECT_TRUE(AppState::IsReady());
    // The check comes before the export and the online work, so the service must not have seen a
    // single request.
    EXPECT_TRUE(service_.RawRequests().empty());
}

TEST_F(InsertMessagesTabDlgTest, SendingExportsACompactMovieAndReturnsToThePlayer) {
    // These answers let the sending run to its end: qv_us receives the movie and qv_se the mail.
    // -240 is an answer to qv_cs with which it goes on, whereas the -7 of the failing case stops
    // it.
    service_.Answer("qv_cs", "-240");
    service_.Answer("qv_us", "0");
    service_.Answer("qv_se", "0");
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    page.SetRecipientCredits(1);
    FillCard(page);
    QTest::mouseClick(page.GetDlgItem(kPageSend), Qt::LeftButton);
    // The sending begins only after the worker has finished the export, so IsSending says nothing
    // useful before this wait.
    ASSERT_TRUE(test::WaitForBusyWork(page));
    ASSERT_TRUE(page.IsSending()) << ::testing::PrintToString(Prompts());
    EXPECT_TRUE(AppState::IsOnlineWorkRunning());
    EXPECT_TRUE(AppState::IsReady()) << "the window can be closed";
    EXPECT_FALSE(page.GetDlgItem(kPageSend)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(kPageRecipient1Email)->isEnabled());
    // Abort and the progress bar belong to the sending, while the busy Cancel button belongs to
    // the export and is hidden again by now.
    EXPECT_FALSE(page.GetDlgItem(kPageAbort)->isHidden());
    EXPECT_FALSE(page.GetDlgItem(kPageProgress)->isHidden());
    EXPECT_TRUE(page.GetDlgItem(kBusyCancelButtonId)->isHidden());
    RunSending(page);

    EXPECT_FALSE(AppState::IsOnlineWorkRunning());
    ASSERT_EQ(environment_.Prompts().Requests().size(), 1u);
    const PromptRequest sent = environment_.Prompts().Requests()[0];
    EXPECT_EQ(sent.text, kPageSent);
    EXPECT_EQ(sent.caption, "Notification");
    EXPECT_EQ(sent.kind, PromptKind::Success);
    EXPECT_EQ(window_.calls, std::vector<std::string>{"ShowPage 5 activate"});
    EXPECT_TRUE(page.GetDlgItem(kPageAbort)->isHidden());
    EXPECT_TRUE(page.GetDlgItem(kPageSend)->isEnabled());

    const auto uploads = service_.RequestsOf("qv_us");
    ASSERT_EQ(uploads.size(), 1u);
    const std::string& movie = uploads[0].fileBytes;
    // CWS is the signature of a Flash movie compressed with zlib; an uncompressed one starts with
    // FWS.
    EXPECT_EQ(movie.substr(0, 3), "CWS");
    EXPECT_EQ(uploads[0].fields[3], std::to_string(movie.size()));
    const uint32_t sum = SumMovieBytes(std::span(reinterpret_cast<const uint8_t*>(movie.data()),
                                                 movie.size()));
    // The field joins the sum of the movie's bytes and the show's modification count with a dot: a
    // sum of 1234 and a count of 7 would be sent as 1234.7.
    EXPECT_EQ(uploads[0].fields[4],
              std::to_string(sum) + "." + std::to_string(show_->GetModificationCount()));
    ASSERT_EQ(service_.RequestsOf("qv_se").size(), 1u);
    // An empty line separates the headers from the message, whose own line break is kept.
    EXPECT_EQ(service_.RequestsOf("qv_se")[0].fileBytes,
              "From: Anna <anna@example.org>\nSubject: Our week\nTo: Ben <ben@example.org>\n\n"
              "Hello,\nlook!");
    // The exported movie is gone from the scratch folder.
    EXPECT_TRUE(fs::is_empty(GetScratchFolder()));
}

TEST_F(InsertMessagesTabDlgTest, AFailedSendingSaysWhyAndLetsTheUserTryAgain) {
    service_.Answer("qv_cs", "-7");
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    // No credits are set here, so this flag alone must let the card pass.
    page.SetUnlimitedRecipients(true);
    FillCard(page);
    QTest::mouseClick(page.GetDlgItem(kPageSend), Qt::LeftButton);
    ASSERT_TRUE(test::WaitForBusyWork(page));
    ASSERT_TRUE(page.IsSending());
    RunSending(page);
    // The server's answer is repeated after Info, so the user can report the number that wasn't
    // understood.
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Failed to interpret server answer!\nError code: 0018 Info:-7"});
    EXPECT_TRUE(AppState::IsReady());
    // A failure stays on this page with its controls enabled again; only a finished sending moves
    // on to the player.
    EXPECT_TRUE(window_.calls.empty());
    EXPECT_TRUE(page.GetDlgItem(kPageSend)->isEnabled());
    EXPECT_TRUE(page.GetDlgItem(kPageBack)->isEnabled());
}

TEST_F(InsertMessagesTabDlgTest, AbortStopsTheSendingAndSetsReady) {
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    page.SetRecipientCredits(1);
    FillCard(page);
    QTest::mouseClick(page.GetDlgItem(kPageSend), Qt::LeftButton);
    ASSERT_TRUE(test::WaitForBusyWork(page));
    ASSERT_TRUE(page.IsSending());
    EXPECT_TRUE(page.GetDlgItem(kPageAbort)->isEnabled());
    page.OnCommand(kPageAbort, BN_CLICKED);
    EXPECT_FALSE(page.IsSending());
    EXPECT_TRUE(AppState::IsReady());
    EXPECT_TRUE(page.GetDlgItem(kPageAbort)->isHidden());
    // A tick that still arrives after the abort must neither resume the sending nor raise a
    // prompt.
    page.DeliverTimer(CInsertMessagesTabDlg::kSendTimerId);
    EXPECT_TRUE(Prompts().empty());
    // No tick was delivered before the abort, so the sending had not yet got as far as this
    // request.
    EXPECT_TRUE(service_.RequestsOf("qv_cs").empty());
}

TEST_F(InsertMessagesTabDlgTest, CancelDuringTheExportStopsItSilently) {
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    page.SetRecipientCredits(1);
    FillCard(page);
    bool cancelShown = false;
    // Clicked while the export runs on the page's worker.
    page.OnCommand(kPageSend, BN_CLICKED);
    // Read now and checked later, because the button is hidden again once the export has stopped.
    cancelShown = !page.GetDlgItem(kBusyCancelButtonId)->isHidden() &&
                  page.GetDlgItem(kBusyCancelButtonId)->isEnabled();
    EXPECT_FALSE(page.GetDlgItem(kPageSend)->isEnabled()) << "the page is off while it exports";
    page.OnCommand(kBusyCancelButtonId, BN_CLICKED);
    // Cancel only asks the worker to stop. The page is ready again, and the scratch folder empty,
    // after the worker has ended.
    ASSERT_TRUE(test::WaitForBusyWork(page));
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(page.IsSending());
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(AppState::IsReady());
    EXPECT_TRUE(page.GetDlgItem(kBusyCancelButtonId)->isHidden());
    EXPECT_TRUE(service_.RawRequests().empty());
    EXPECT_TRUE(fs::is_empty(GetScratchFolder()));
}

TEST_F(InsertMessagesTabDlgTest, BackShowsThePlayer) {
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    QTest::mouseClick(page.GetDlgItem(kPageBack), Qt::LeftButton);
    // The player is page 5, the same page that a successful sending returns to.
    EXPECT_EQ(window_.calls, std::vector<std::string>{"ShowPage 5 activate"});
}

}  // namespace
}  // namespace tarveny
