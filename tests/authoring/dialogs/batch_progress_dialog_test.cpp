#include "authoring/dialogs/batch_progress_dialog.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <string>
#include <thread>

namespace tarveny {
namespace {

constexpr int kBatchTestWaitMs = 20000;

struct EscapeCase {
    BatchProgressDialog::Stopping stopping;
    bool cancels;
    const char* name;
};

class BatchProgressEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// Escape on the progress of a run that can stop cancels it as its Cancel button does; on
// a run that cannot, it is ignored and the progress stays up until the run has ended.
TEST_P(BatchProgressEscapeTest, EscapeCancelsOnlyWhatCanStop) {
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    BatchProgressDialog progress(&parent, QStringLiteral("Packing"), GetParam().stopping);
    std::atomic<bool> release{false};
    std::atomic<bool> cancelled{false};
    bool visibleAfterEscape = false;
    // Once the run shows half way: Escape, then the run is let go.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (!progress.Dialog().isVisible() || progress.Dialog().value() != 500) {
            return;
        }
        // Escape is the dialog's shortcut, which only an active window takes; activation
        // comes later than the show when the machine is slow.
        if (!progress.Dialog().isActiveWindow()) {
            progress.Dialog().activateWindow();
            return;
        }
        poll.stop();
        QTest::keyClick(&progress.Dialog(), Qt::Key_Escape);
        visibleAfterEscape = progress.Dialog().isVisible();
        release = true;
    });
    poll.start(1);
    const QDeadlineTimer deadline(kBatchTestWaitMs);
    progress.Run([&](const ProgressCallback& report) {
        bool going = report(0.5, "Half way");
        while (going && !release && !deadline.hasExpired()) {
            std::this_thread::yield();
            going = report(0.5, "Half way");
        }
        // What the callback answers once Escape was handled.
        cancelled = !report(0.75, "Three quarters");
    });
    ASSERT_TRUE(release) << "the run reached half way and Escape was pressed";
    EXPECT_EQ(cancelled, GetParam().cancels);
    EXPECT_EQ(visibleAfterEscape, !GetParam().cancels) << "a run that cannot stop keeps its progress up";
}

INSTANTIATE_TEST_SUITE_P(
    Stopping, BatchProgressEscapeTest,
    ::testing::Values(EscapeCase{BatchProgressDialog::Stopping::Allowed, true, "Allowed"},
                      EscapeCase{BatchProgressDialog::Stopping::Refused, false, "Refused"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarveny
