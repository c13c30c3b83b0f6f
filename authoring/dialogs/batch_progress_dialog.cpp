/*
 * Runs a job on a pool thread while a local event loop keeps the progress window alive. Progress
 * goes from the worker through a mailbox to the bar, and Cancel goes back through the same
 * mailbox. Run returns after the watcher reports the end of the job.
 */
#include "authoring/dialogs/batch_progress_dialog.h"

#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/thread_hand_off.h"
#include "ui/dialogs/progress_mailbox.h"

namespace tarveny {
namespace {
constexpr int kBatchProgressSteps = 1000;

// Keeps up the progress of a run that cannot stop: Escape and the close box would hide it
// (and free the window under it) while the run goes on.
class BatchProgressKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            // Returning true keeps the event from the dialog, whose own close handling would
            // cancel and hide it.
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

BatchProgressDialog::BatchProgressDialog(QWidget* parent, const QString& title, Stopping stopping)
    : dialog_(QString(), QStringLiteral("Cancel"), 0, kBatchProgressSteps, parent) {
    if (stopping == Stopping::Refused) {
        dialog_.setCancelButton(nullptr);
        // The dialog is the filter's parent, so the filter is deleted with it.
        dialog_.installEventFilter(new BatchProgressKeeper(&dialog_));
    }
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(0);
    // Without these two settings the bar would reset and hide on reaching its maximum, although
    // the job may still be working.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
}

void BatchProgressDialog::Run(const std::function<void(const ProgressCallback&)>& job) {
    const std::shared_ptr<ProgressMailbox> mailbox =
        ProgressMailbox::Make(dialog_, [this](double fraction, const std::string& text) {
            dialog_.setLabelText(QString::fromStdString(text));
            // The fraction is clamped, then scaled: 0.25 gives step 250, and 1.7 gives 1000.
            dialog_.setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kBatchProgressSteps)));
        });
    const QMetaObject::Connection cancel =
        QObject::connect(&dialog_, &QProgressDialog::canceled, &dialog_, [mailbox] { mailbox->Cancel(); });
    QFutureWatcher<void> watcher;
    QEventLoop untilEnded;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &untilEnded, &QEventLoop::quit);
    // The job and watcher are captured by reference, so this frame must outlive the worker; the
    // loop below holds it. The signal is connected before the future is set, and finished arrives
    // through this thread's events, so a very short job is not missed.
    watcher.setFuture(QtConcurrent::run(HandedOffCall([&job, &watcher, progress = mailbox->WorkerCallback()] {
        try {
            // A standard exception ends the job quietly, and Run returns as it does after a normal
            // end.
            job(progress);
        } catch (const std::exception&) {
        }
        MarkThreadHandOff(&watcher);
    })));
    dialog_.show();
    untilEnded.exec();
    TakeThreadHandOff(&watcher);
    // Another Run on this dialog makes its own mailbox, so the old connection must not linger.
    QObject::disconnect(cancel);
}

}  // namespace tarveny
