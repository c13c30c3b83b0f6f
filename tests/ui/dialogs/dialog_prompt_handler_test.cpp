/*
 * Checks how a prompt request becomes a dialog and how the dialog's result becomes an answer. The
 * static mappings are tested without windows; the other handler tests send a request and answer
 * the modal box from a callback queued with WhenModalOpens. A lone Ok opens a CMessageDlg, while
 * the other button sets map to the flags of a CConfirmDlg. Two tests ask from a worker thread, and
 * there the box can open only while the test's own thread processes events. The folder chooser
 * tests at the end use the same queued callback.
 */
#include "ui/dialogs/dialog_prompt_handler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <atomic>
#include <future>
#include <thread>

#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/browse_for_folder.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A button set, the flags its box must get, and the answers that IDYES, IDNO and IDCANCEL must
// turn into.
struct PromptCase {
    PromptButtons buttons;
    bool withCancel, singleButton, secondButton;
    PromptAnswer yes, no, escape;
};

TEST(DialogPromptHandlerTest, ButtonsChooseTheBoxAndEveryResultIsOneOfTheRequestsButtons) {
    // An answer has to be one of the buttons offered. YesNo has no Cancel, so IDCANCEL becomes No.
    // OkCancel shows its Cancel as the second button, so IDNO and IDCANCEL both become Cancel.
    // Close has one button and gives Ok for all three results.
    const PromptCase cases[] = {
        {PromptButtons::YesNo, false, false, true, PromptAnswer::Yes, PromptAnswer::No,
         PromptAnswer::No},
        {PromptButtons::YesNoCancel, true, false, true, PromptAnswer::Yes, PromptAnswer::No,
         PromptAnswer::Cancel},
        {PromptButtons::OkCancel, false, true, true, PromptAnswer::Ok, PromptAnswer::Cancel,
         PromptAnswer::Cancel},
        {PromptButtons::Close, false, true, false, PromptAnswer::Ok, PromptAnswer::Ok,
         PromptAnswer::Ok},
    };
    for (const PromptCase& c : cases) {
        const ConfirmFlags flags = DialogPromptHandler::ConfirmFlagsOf(c.buttons);
        EXPECT_EQ(flags.withCancel, c.withCancel);
        EXPECT_EQ(flags.singleButton, c.singleButton);
        EXPECT_EQ(flags.secondButton, c.secondButton);
        // None of these button sets asks for a check box by itself; the tip request further down,
        // which carries a checkLabel, does get one.
        EXPECT_FALSE(flags.checkBox);
        EXPECT_EQ(DialogPromptHandler::AnswerOf(c.buttons, IDYES), c.yes);
        EXPECT_EQ(DialogPromptHandler::AnswerOf(c.buttons, IDNO), c.no);
        EXPECT_EQ(DialogPromptHandler::AnswerOf(c.buttons, IDCANCEL), c.escape);
    }
    EXPECT_EQ(DialogPromptHandler::MessageKindOf(PromptKind::Warning), MessageKind::Warning);
    EXPECT_EQ(DialogPromptHandler::MessageKindOf(PromptKind::Error), MessageKind::Error);
    EXPECT_EQ(DialogPromptHandler::MessageKindOf(PromptKind::Information), MessageKind::Success);
}

TEST(DialogPromptHandlerTest, ALoneOkShowsTheMessageBoxOfItsKind) {
    DialogPromptHandler handler;
    // Starts as Success so that the Error expected below can only have come from the box.
    MessageKind shown = MessageKind::Success;
    std::string text;
    test::WhenModalOpens([&](QWidget& modal) {
        auto& box = dynamic_cast<CMessageDlg&>(modal);
        shown = box.GetKind();
        text = box.GetMessage();
        // Esc closes the box, and since Ok is the only button the answer is still Ok.
        test::PressKey(box, Qt::Key_Escape);
    });
    EXPECT_EQ(handler.Ask({PromptKind::Error, "Disk full", PromptButtons::Ok}), PromptAnswer::Ok);
    EXPECT_EQ(shown, MessageKind::Error);
    EXPECT_EQ(text, "Disk full");
}

// A box put while no window of the program is active (a long job ended while the user
// worked elsewhere) still belongs to the program's window: it opens centred on it, as its
// child, so that it never opens under it.
TEST(DialogPromptHandlerTest, ABoxWithoutAnActiveWindowOpensCentredOnTheProgramsWindow) {
    QWidget mainWindow;
    mainWindow.setGeometry(60, 50, 700, 500);
    mainWindow.show();
    // The case is about having no active window, so the test stops here if showing the main window
    // activated it.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    // Ok opens the message box and YesNo the confirmation box, so parent and place are checked for
    // both kinds.
    for (const PromptButtons buttons : {PromptButtons::Ok, PromptButtons::YesNo}) {
        SCOPED_TRACE(static_cast<int>(buttons));
        QWidget* parent = nullptr;
        QPoint centre;
        test::WhenModalOpens([&](QWidget& modal) {
            parent = modal.parentWidget();
            centre = modal.geometry().center();
            test::PressKey(modal, Qt::Key_Escape);
        });
        DialogPromptHandler handler;
        handler.Ask({PromptKind::Error, "The video is made", buttons});
        EXPECT_EQ(parent, &mainWindow);
        // QRect::center() rounds down, giving 409, 299 for a window at 60, 50 of 700 × 500.
        // manhattanLength() adds the two offsets, so a box centred at 411, 301 is just within the
        // limit.
        EXPECT_LE((centre - mainWindow.geometry().center()).manhattanLength(), 4);
    }
}

TEST(DialogPromptHandlerTest, ACaptionACloseButtonAndACheckBoxGoToTheConfirmationBox) {
    DialogPromptHandler handler;
    std::string caption;
    bool checkShown = false;
    test::WhenModalOpens([&](QWidget& modal) {
        auto& box = dynamic_cast<CConfirmDlg&>(modal);
        caption = box.GetCaption();
        checkShown = box.GetFlags().checkBox && box.GetFlags().closeLabel;
        // Ticked while the box is still open, so that the reply can carry the state back in
        // checked.
        box.SetChecked(true);
        test::PressKey(box, Qt::Key_Return);
    });
    PromptRequest tip{PromptKind::Information, "A tip", PromptButtons::Close};
    tip.caption = "Tips of the day";
    tip.checkLabel = "Do not show up again next time";
    // Reply gives the answer together with the state of the check; Ask gives the answer alone.
    const PromptReply reply = handler.Reply(tip);
    EXPECT_EQ(reply.answer, PromptAnswer::Ok);
    EXPECT_TRUE(reply.checked);
    EXPECT_EQ(caption, "Tips of the day");
    EXPECT_TRUE(checkShown);
    EXPECT_EQ(DialogPromptHandler::MessageKindOf(PromptKind::Success), MessageKind::Success);
}

TEST(DialogPromptHandlerTest, EscOnAQuestionGivesCancelWhereOfferedElseNo) {
    DialogPromptHandler handler;
    for (const auto& [buttons, expected] :
         {std::pair{PromptButtons::YesNoCancel, PromptAnswer::Cancel},
          std::pair{PromptButtons::YesNo, PromptAnswer::No}}) {
        // Queued inside the loop, so that each of the two questions finds an Esc waiting for it.
        test::WhenModalOpens([](QWidget& modal) { test::PressKey(modal, Qt::Key_Escape); });
        EXPECT_EQ(handler.Ask({PromptKind::Question, "Go on?", buttons}), expected);
    }
    test::WhenModalOpens([](QWidget& modal) { test::PressKey(modal, Qt::Key_Return); });
    EXPECT_EQ(handler.Ask({PromptKind::Question, "Go on?", PromptButtons::OkCancel}),
              PromptAnswer::Ok);
}

TEST(DialogPromptHandlerTest, AWorkersNoticeReturnsAtOnceAndShowsOnTheInterfaceThread) {
    DialogPromptHandler handler;
    std::atomic<bool> returned = false;
    std::thread worker([&] {
        // A lone Ok leaves nothing to decide, so the worker gets Ok without waiting for the box.
        EXPECT_EQ(handler.Ask({PromptKind::Warning, "Later", PromptButtons::Ok}), PromptAnswer::Ok);
        returned = true;
    });
    // This thread processes no events until the worker has ended, so join() would hang if Ask
    // waited for the box.
    worker.join();
    EXPECT_TRUE(returned);
    bool shown = false;
    // Queuing the callback after join() is early enough, because the box cannot open before
    // processEvents runs.
    test::WhenModalOpens([&shown](QWidget& modal) {
        shown = dynamic_cast<CMessageDlg&>(modal).GetMessage() == "Later";
        test::PressKey(modal, Qt::Key_Return);
    });
    // The second pass gives a turn to events that the first one may have left queued.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(shown);
}

TEST(DialogPromptHandlerTest, AWorkersQuestionWaitsForTheAnswer) {
    DialogPromptHandler handler;
    std::promise<PromptAnswer> answer;
    std::future<PromptAnswer> result = answer.get_future();
    std::thread worker([&] {
        // A question needs a real answer, so Ask holds the worker until the box closes; the
        // promise then hands the answer to the test's thread.
        answer.set_value(handler.Ask({PromptKind::Question, "Sure?", PromptButtons::YesNo}));
    });
    // The worker may already be asking, but its box cannot open before the loop below processes
    // events, so the callback is in place in time. 1697 is the No button.
    test::WhenModalOpens([](QWidget& modal) {
        static_cast<QAbstractButton*>(dynamic_cast<CConfirmDlg&>(modal).GetDlgItem(1697))->click();
    });
    // Keeps events flowing while polling the future with a zero wait. Blocking in get() or join()
    // here would deadlock: the worker waits for the box, and the box waits for this thread.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    worker.join();
    EXPECT_EQ(result.get(), PromptAnswer::No);
}

TEST(BrowseForFolderTest, CancellingGivesFalseAndAnEmptyPath) {
    // Starts with a path so that the test can tell clearing from leaving alone: cancelling empties
    // it, and the caller loses the previous value.
    std::string path = "/previous";
    test::WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    EXPECT_FALSE(BrowseForFolder(path, "Choose a folder", "/tmp"));
    EXPECT_TRUE(path.empty());
}

TEST(BrowseForFolderTest, AcceptingGivesTheStartFolder) {
    std::string path;
    // Accepted without choosing anything, so the path returned is the start folder itself.
    test::WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).accept(); });
    EXPECT_TRUE(BrowseForFolder(path, "Choose a folder", "/tmp"));
    EXPECT_EQ(path, "/tmp");
}

}  // namespace
}  // namespace tarveny
