/*
 * Runs the question asked when the main window closes and checks what becomes of the show, its
 * file and the window. The fixture puts a real file in a temporary folder and installs fake
 * services and a fake document in place of the program's own. A test sets the document's flags,
 * arms an answer and then calls RunClose; the answer must be armed first, because the prompt is
 * modal and RunClose does not return while it is open.
 */
#include "ui/dialogs/close_prompt.h"

#include <fstream>

#include "platform/prompt_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/hover_button.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

// A main window whose page saves nothing (SaveChanges as the base leaves it), or whose
// page fails to save and says so, as the pages do.
class MainWindow final : public CAppDialog {
public:
    MainWindow() : CAppDialog(kDialogBuiltInCode, nullptr) {
        resize(800, 600);
        // Marks this dialog as the main window, the role in which RunClose hands it to the close
        // prompt.
        SetMainWindowMode(true);
    }
    int closes = 0;
    bool pageSaveFails = false;

    bool SaveChanges() override {
        if (pageSaveFails) {
            Prompt({PromptKind::Error, "Failed to save the show to disk!"});
            // False after a message of its own tells the caller that the save failed and that the
            // user already knows.
            return false;
        }
        return CAppDialog::SaveChanges();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        CAppDialog::closeEvent(event);
    }
};

class ClosePromptTest : public ::testing::Test {
protected:
    ClosePromptTest() : document_(folder_.Path() / "show.qvm") {
        // The file really exists because several tests judge by whether it is still there. The
        // temporary stream closes at the end of the statement, so the text is on disk before any
        // test body runs.
        std::ofstream(folder_.Path() / "show.qvm") << "show";
        // Services and document are installed before the window is initialised and shown, so it
        // does not meet them unset.
        SetMainWindowServices(&services_);
        SetShowDocumentAccess(&document_);
        window_.EnsureInitialized();
        window_.show();
    }
    ~ClosePromptTest() override {
        // A wait whose box never opened (a failure shown some other way) must not meet the
        // next test's box.
        test::CancelModalWaits();
        SetShowDocumentAccess(nullptr);
        SetMainWindowServices(nullptr);
    }

    // Answers the close prompt with the button of that id and remembers what it asked.
    void AnswerPromptWith(int32_t buttonId) {
        test::WhenModalOpens([this, buttonId](QWidget& modal) {
            // Casting to a reference throws if some other box opens, so an unexpected dialog
            // cannot be answered by mistake.
            auto& prompt = dynamic_cast<CConfirmDlg&>(modal);
            asked_ = true;
            // The flags are copied before the click, because the click ends the box they are read
            // from.
            promptFlags_ = prompt.GetFlags();
            static_cast<CHoverButton*>(prompt.GetDlgItem(buttonId))->click();
        });
    }
    void RunClose() {
        RunMainWindowClosePrompt(window_);
        // Delivers events the prompt has left queued, so the checks that follow see the final
        // state.
        QApplication::processEvents();
    }
    bool FileExists() const { return std::filesystem::exists(folder_.Path() / "show.qvm"); }

    // Members are built in this order: the folder must exist before document_ takes a path inside
    // it. They are destroyed in reverse, so the window goes before the objects it works with.
    test::TempFolder folder_;
    test::RecordingMainWindowServices services_;
    test::FakeShowDocument document_;
    MainWindow window_;
    bool asked_ = false;
    ConfirmFlags promptFlags_;
};

TEST_F(ClosePromptTest, YesOnAPageThatSavesNothingSavesTheShowWithProgress) {
    document_.modified = true;
    AnswerPromptWith(IDOK);
    RunClose();
    EXPECT_TRUE(asked_);
    EXPECT_TRUE(promptFlags_.withCancel && promptFlags_.secondButton);
    // The services hear true when the prompt opens and false when it is gone, once each.
    EXPECT_EQ(services_.promptOpenChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(document_.saves, 1);
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(FileExists());
}

TEST_F(ClosePromptTest, AFailedSaveIsReportedAndKeepsWindowAndFile) {
    document_.modified = true;
    document_.newShow = true;
    document_.saveFails = true;
    std::string reported;
    // The second wait is armed from inside the first. The click only ends the confirm box, and the
    // save runs after this handler has returned, so the wait is in place before the failure box
    // opens.
    test::WhenModalOpens([&reported](QWidget& modal) {
        static_cast<CHoverButton*>(dynamic_cast<CConfirmDlg&>(modal).GetDlgItem(IDOK))->click();
        test::WhenModalOpens([&reported](QWidget& failure) {
            auto& box = dynamic_cast<CMessageDlg&>(failure);
            reported = box.GetMessage();
            box.EndDialog(IDOK);
        });
    });
    RunClose();
    EXPECT_EQ(reported, "Failed to save the show to disk!");
    EXPECT_TRUE(window_.isVisible());
    // A new show's file is deleted when the user declines to save. A save that failed must not
    // take that path, or the work would be lost.
    EXPECT_TRUE(FileExists());
}

// A full disc when quitting: the page that failed to save has said so, once.
TEST_F(ClosePromptTest, APageThatFailedToSaveIsReportedOnce) {
    document_.modified = true;
    document_.saveFails = true;
    window_.pageSaveFails = true;
    // With this handler installed the page's own message is recorded and opens no box. A message
    // box that still appears would be a second report by the close, and failureBoxes counts it.
    const auto prompts = std::make_shared<RecordingPromptHandler>();
    const std::shared_ptr<PromptHandler> previous = SetPromptHandler(prompts);
    // The counter is shared because the inner wait stays armed when no box opens, and so outlives
    // this test body until the fixture cancels it.
    const auto failureBoxes = std::make_shared<int>(0);
    test::WhenModalOpens([failureBoxes](QWidget& modal) {
        static_cast<CHoverButton*>(dynamic_cast<CConfirmDlg&>(modal).GetDlgItem(IDOK))->click();
        test::WhenModalOpens([failureBoxes](QWidget& failure) {
            ++*failureBoxes;
            dynamic_cast<CMessageDlg&>(failure).EndDialog(IDOK);
        });
    });
    RunClose();
    EXPECT_EQ(prompts->Texts(), std::vector<std::string>{"Failed to save the show to disk!"});
    EXPECT_EQ(*failureBoxes, 0);
    EXPECT_TRUE(window_.isVisible());
    SetPromptHandler(previous);
}

// An online request never keeps the window open: the close cancels it first.
TEST_F(ClosePromptTest, TheCloseCancelsTheOnlineRequestUnderWay) {
    int cancels = 0;
    // The document is unmodified, so no question comes up and the request is the only thing the
    // close has to deal with.
    AppState::BeginOnlineWork(this, [&cancels] { ++cancels; });
    RunClose();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(AppState::IsOnlineWorkRunning());
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(ClosePromptTest, NoDeletesANewShowsFile) {
    document_.modified = true;
    document_.newShow = true;
    // 1697 is the button that declines to save. For a new show this also removes the file, since
    // the show was never kept.
    AnswerPromptWith(1697);
    RunClose();
    EXPECT_EQ(document_.saves, 0);
    EXPECT_FALSE(FileExists());
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(ClosePromptTest, CancelKeepsEverything) {
    document_.modified = true;
    document_.newShow = true;
    // 1696 backs out of closing: neither the window nor the new show's file may go, although the
    // show is modified.
    AnswerPromptWith(1696);
    RunClose();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(FileExists());
}

TEST_F(ClosePromptTest, AnUnmodifiedNewShowClosesWithoutAsking) {
    document_.newShow = true;
    RunClose();
    EXPECT_FALSE(asked_);
    // There are no changes to ask about, so a new show's file is removed just as if the answer had
    // been No.
    EXPECT_FALSE(FileExists());
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(ClosePromptTest, NothingHappensWhileClosingIsNotAllowed) {
    // This is decided before the modified show is looked at, so not even the question appears.
    services_.closeAllowed = false;
    document_.modified = true;
    RunClose();
    EXPECT_FALSE(asked_);
    EXPECT_TRUE(window_.isVisible());
}

}  // namespace
}  // namespace tarveny
