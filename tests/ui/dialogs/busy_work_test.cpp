// A dialog's long work runs on a worker: the interface thread goes on meanwhile, progress
// arrives by queued calls, Cancel (button, Esc, the end of the progress display) stops
// the job, and a close waits for the job without blocking.
#include "ui/dialogs/busy_work.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/ui/keyboard_focus.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/window_events.h"

namespace tarveny {
namespace {

// An upper limit for the QTRY waits, which return as soon as their condition holds; the full time
// passes only when a test fails.
constexpr int kBusyTestWaitMs = 20000;
constexpr int32_t kOtherButtonId = 2001;

// A dialog with an ordinary button and the in-progress Cancel, whose click ends the
// progress display as the program's Cancel buttons do.
class WorkingDialog final : public CAppDialog {
public:
    WorkingDialog() : CAppDialog(kDialogBuiltInCode, nullptr) {
        resize(300, 200);
        // The dialog is initialised before the two buttons join it by AddControl, which registers
        // them under the ids that EnableDlgItem and OnCommand use.
        EnsureInitialized();
        other = new QPushButton(QStringLiteral("Other"), this);
        other->setGeometry(10, 150, 80, 24);
        AddControl(kOtherButtonId, other, "BUTTON");
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(100, 150, 80, 24);
        AddControl(kBusyCancelButtonId, cancel, "BUTTON");
        // The click is wired by hand to OnCommand, so a mouse click and Esc both end up in the
        // branch that counts and ends the progress.
        QObject::connect(cancel, &QPushButton::clicked, this,
                         [this] { OnCommand(kBusyCancelButtonId, BN_CLICKED); });
    }
    void OnCommand(int32_t id, int32_t code) override {
        if (id == kBusyCancelButtonId && code == BN_CLICKED) {
            ++cancelClicks;
            EndProgress();
            // Returning here keeps the Cancel click from the base, so it ends the progress and
            // causes no apply.
            return;
        }
        CAppDialog::OnCommand(id, code);
    }
    // The dialog's own rule turns its button on; the busy work keeps it off meanwhile.
    void UpdateControls() override {
        // This turns the button on without asking whether work is running. A test that finds it
        // disabled during a job therefore shows that the busy state outweighs the dialog's own
        // rule.
        EnableDlgItem(kOtherButtonId, true);
        CAppDialog::UpdateControls();
    }
    QPushButton* other;
    QPushButton* cancel;
    int cancelClicks = 0;
    int timerTicks = 0;

protected:
    void OnTimer(int32_t) override { ++timerTicks; }
};

// A job that reports progress and keeps going until it is told to stop.
int RunUntilCancelled(const ProgressCallback& progress) {
    int calls = 0;
    // Progress is both report and question: the call returns false once cancelling was requested,
    // and that is the loop's only way out.
    while (progress(0.25, "Working")) {
        ++calls;
        std::this_thread::yield();
    }
    // The call that returned false is counted too, so the result is at least 1 and differs from
    // the 0 the cancel test starts with.
    return calls + 1;
}

TEST(BusyWorkTest, TheInterfaceThreadRunsWhileTheJobWorks) {
    WorkingDialog dialog;
    dialog.show();
    // Starting at 0, the semaphore blocks the job in acquire until the test releases it, so the
    // checks in between cannot lose a race against the end of the job.
    std::binary_semaphore go(0);
    int heartbeats = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&heartbeats] { ++heartbeats; });
    // A timer of 0 ms fires whenever the event loop is free, so its count rises only if the
    // interface thread is not blocked.
    heartbeat.start(0);
    int result = 0;
    BusyWork& work = dialog.GetBusyWork();
    ASSERT_TRUE(work.Start<int>(
        [&go](const ProgressCallback& progress) {
            progress(0.5, "Half way");
            go.acquire();
            return 42;
        },
        [&result](int value) { result = value; }));
    // The job waits for the release below, so everything here runs beside it.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.GetProgressFraction(), 0.5f, kBusyTestWaitMs);
    // The macro runs the event loop while it waits, which lets both the heartbeat and the queued
    // progress calls through.
    QTRY_VERIFY_WITH_TIMEOUT(heartbeats >= 3, kBusyTestWaitMs);
    EXPECT_TRUE(work.IsRunning());
    EXPECT_TRUE(dialog.IsBusy());
    EXPECT_FALSE(dialog.other->isEnabled()) << "the dialog's input is off";
    EXPECT_TRUE(dialog.cancel->isEnabled()) << "but its Cancel is not";
    // The second job is refused, not queued: Start returns false and the first job goes on
    // undisturbed.
    EXPECT_FALSE(work.Start<int>([](const ProgressCallback&) { return 1; }, nullptr))
        << "one job at a time";
    go.release();
    QTRY_VERIFY_WITH_TIMEOUT(!work.IsRunning(), kBusyTestWaitMs);
    // The value is read right after the wait, so the result callback must have run by the time
    // IsRunning turns false.
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(dialog.other->isEnabled());
}

enum class CancelBy { Button = 1, EscapeKey, EndOfProgress };

class BusyWorkCancelTest : public ::testing::TestWithParam<CancelBy> {};

// Runs once for each way of cancelling. All of them must leave the same state: request noted, job
// ended, result delivered, and the dialog still open with its input on again.
TEST_P(BusyWorkCancelTest, CancelEndsTheJob) {
    WorkingDialog dialog;
    test::ActivateWindow(dialog);
    int calls = 0;
    BusyWork& work = dialog.GetBusyWork();
    ASSERT_TRUE(work.Start<int>(RunUntilCancelled, [&calls](int value) { calls = value; }));
    // Seeing 0.25 proves that the job has started, so the cancel meets running work and not a job
    // still waiting for its thread.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.GetProgressFraction(), 0.25f, kBusyTestWaitMs);
    switch (GetParam()) {
        case CancelBy::Button:
            QTest::mouseClick(dialog.cancel, Qt::LeftButton);
            break;
        case CancelBy::EscapeKey:
            ASSERT_EQ(QApplication::focusWidget(), dialog.cancel) << "Cancel takes the focus";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case CancelBy::EndOfProgress:
            dialog.EndProgress();
            break;
    }
    // The request is visible at once, while the job itself ends only when its next progress call
    // returns false.
    EXPECT_TRUE(work.IsCancelRequested());
    QTRY_VERIFY_WITH_TIMEOUT(!work.IsRunning(), kBusyTestWaitMs);
    EXPECT_GT(calls, 0) << "the job ended and its result arrived";
    // Esc counts as a click because it works through the Cancel button; calling EndProgress
    // directly goes past the button, hence 0.
    EXPECT_EQ(dialog.cancelClicks, GetParam() == CancelBy::EndOfProgress ? 0 : 1);
    EXPECT_TRUE(dialog.isVisible()) << "Esc stopped the work, not the dialog";
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(dialog.other->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, BusyWorkCancelTest,
                         ::testing::Values(CancelBy::Button, CancelBy::EscapeKey,
                                           CancelBy::EndOfProgress),
                         [](const ::testing::TestParamInfo<CancelBy>& info) {
                             // GoogleTest builds the test names from these strings, so they must
                             // be unique and free of spaces. The last value leaves the switch and
                             // gets its name from the return below, which gives every path a
                             // result.
                             switch (info.param) {
                                 case CancelBy::Button:
                                     return std::string("Button");
                                 case CancelBy::EscapeKey:
                                     return std::string("EscapeKey");
                                 case CancelBy::EndOfProgress:
                                     break;
                             }
                             return std::string("EndOfProgress");
                         });

// Stands in for a movie player.
class FakePlayer final : public QObject {
public:
    bool IsPaused() const { return paused; }
    void SetPaused(bool on) { paused = on; }
    bool paused = false;
};

// A job that runs until `go` is released.
bool StartHeldJob(BusyWork& work, std::binary_semaphore& go, BusyWorkShares shares) {
    return work.Start<bool>(
        [&go](const ProgressCallback&) {
            // The semaphore is captured by reference and belongs to the calling test, which must
            // release it and wait for the job's end before it returns.
            go.acquire();
            return true;
        },
        nullptr, shares);
}

TEST(BusyWorkTest, WorkOnTheShowHoldsTheLayerTimersAndPausesPlayers) {
    WorkingDialog dialog;
    FakePlayer playing;
    FakePlayer stopped;
    // This player is paused before the work begins. The work must remember that, or it would start
    // the player again when it ends.
    stopped.paused = true;
    PauseDuringDocumentWork(&playing);
    PauseDuringDocumentWork(&stopped);
    // With a minute between ticks the timer does not fire by itself during the test; DeliverTimer
    // makes each tick by hand.
    dialog.SetTimer(5, 60000);
    std::binary_semaphore go(0);
    BusyWork& work = dialog.GetBusyWork();
    ASSERT_TRUE(StartHeldJob(work, go, BusyWorkShares::Document));
    dialog.DeliverTimer(5);
    EXPECT_EQ(dialog.timerTicks, 0);
    EXPECT_FALSE(ShouldDeliverTimers());
    EXPECT_TRUE(playing.paused);
    go.release();
    QTRY_VERIFY_WITH_TIMEOUT(!work.IsRunning(), kBusyTestWaitMs);
    dialog.DeliverTimer(5);
    // One tick and not two: the delivery made during the work was dropped, not kept for later.
    EXPECT_EQ(dialog.timerTicks, 1);
    EXPECT_FALSE(playing.paused) << "the player goes on";
    EXPECT_TRUE(stopped.paused) << "a player paused before stays paused";
    dialog.KillTimer(5);
}

TEST(BusyWorkTest, WorkOnCopiesLeavesTheTimersRunning) {
    WorkingDialog dialog;
    std::binary_semaphore go(0);
    BusyWork& work = dialog.GetBusyWork();
    ASSERT_TRUE(StartHeldJob(work, go, BusyWorkShares::Nothing));
    // ShouldDeliverTimers takes no dialog, so it answers for the whole program. A job that shares
    // nothing must leave it true.
    EXPECT_TRUE(ShouldDeliverTimers());
    go.release();
    QTRY_VERIFY_WITH_TIMEOUT(!work.IsRunning(), kBusyTestWaitMs);
}

TEST(BusyWorkTest, ClosingTheWindowCancelsTheJobAndClosesOnceItEnded) {
    WorkingDialog dialog;
    dialog.show();
    BusyWork& work = dialog.GetBusyWork();
    ASSERT_TRUE(work.Start<int>(RunUntilCancelled, nullptr));
    bool allIdle = false;
    dialog.close();
    EXPECT_TRUE(work.IsCancelRequested());
    EXPECT_TRUE(dialog.isVisible()) << "the window waits for its work";
    // The job has already been asked to stop by the close. The callback must still come, once no
    // work is left.
    CancelAllBusyWork([&allIdle] { allIdle = true; });
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kBusyTestWaitMs);
    EXPECT_FALSE(work.IsRunning());
    EXPECT_TRUE(allIdle);
    EXPECT_FALSE(AnyBusyWorkRunning());
}

TEST(BusyWorkTest, AJobThatThrowsEndsWithAnEmptyResult) {
    WorkingDialog dialog;
    std::string result = "unset";
    BusyWork& work = dialog.GetBusyWork();
    ASSERT_TRUE(work.Start<std::string>(
        [](const ProgressCallback&) -> std::string { throw std::runtime_error("broken"); },
        [&result](std::string value) { result = std::move(value); }));
    QTRY_VERIFY_WITH_TIMEOUT(!work.IsRunning(), kBusyTestWaitMs);
    EXPECT_EQ(result, "");
    EXPECT_FALSE(dialog.IsBusy());
}

}  // namespace
}  // namespace tarveny
