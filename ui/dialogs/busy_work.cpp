/*
 * Runs a dialog's long job on a worker thread, one at a time, and keeps the dialog's input off
 * meanwhile. StartJob records the job, switches the dialog to busy and starts the worker; progress
 * comes back through the mailbox, and the watcher's finished signal leads to OnJobEnded, which
 * undoes those steps before it runs the waiting callbacks. A registry shared by all dialogs lists
 * the running jobs and counts those that work on the document, during which timers are held and
 * players paused. The registry has no lock, and the worker's own code here does not touch it.
 */
#include "ui/dialogs/busy_work.h"

#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/thread_hand_off.h"
#include "ui/controls/link_label.h"
#include "ui/controls/progress_bar.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/dialogs/progress_mailbox.h"
#include "ui/mfc/window_events.h"

namespace tarveny {
namespace {

// pausedByWork marks a player that was playing when the work paused it. Only those are resumed, so
// one the user had paused stays paused.
struct DocumentWorkPlayer {
    QPointer<QObject> player;
    std::function<bool()> isPaused;
    std::function<void(bool)> setPaused;
    bool pausedByWork = false;
};

struct BusyWorkRegistry {
    std::vector<BusyWork*> running;
    std::vector<std::function<void()>> whenAllIdle;
    std::vector<DocumentWorkPlayer> players;
    int32_t documentJobs = 0;
    std::unique_ptr<TimerHold> timerHold;
};

BusyWorkRegistry& BusyRegistry() {
    static BusyWorkRegistry registry;
    return registry;
}

void PauseDocumentPlayers(bool pause) {
    BusyWorkRegistry& registry = BusyRegistry();
    // Entries of deleted players are dropped first, so that their functions are not called any
    // more.
    std::erase_if(registry.players,
                  [](const DocumentWorkPlayer& entry) { return entry.player.isNull(); });
    for (DocumentWorkPlayer& entry : registry.players) {
        if (pause && !entry.isPaused()) {
            entry.setPaused(true);
            entry.pausedByWork = true;
        } else if (!pause && entry.pausedByWork) {
            entry.setPaused(false);
            entry.pausedByWork = false;
        }
    }
}

void BeginDocumentWork() {
    BusyWorkRegistry& registry = BusyRegistry();
    // Only the step from 0 to 1 pauses and only the step back to 0 resumes; a second document job
    // in between changes nothing but the count.
    if (registry.documentJobs++ == 0) {
        registry.timerHold = std::make_unique<TimerHold>();
        PauseDocumentPlayers(true);
    }
}

void EndDocumentWork() {
    BusyWorkRegistry& registry = BusyRegistry();
    if (--registry.documentJobs == 0) {
        registry.timerHold.reset();
        PauseDocumentPlayers(false);
    }
}

void RunWhenAllIdle() {
    BusyWorkRegistry& registry = BusyRegistry();
    if (!registry.running.empty()) {
        return;
    }
    std::vector<std::function<void()>> waiting;
    // The list is taken out before the calls because a callback may add another one, which would
    // upset a loop over the registry's own vector.
    waiting.swap(registry.whenAllIdle);
    for (const std::function<void()>& next : waiting) {
        next();
    }
}

}  // namespace

BusyWork::BusyWork(CAppDialog& dialog)
    : QObject(&dialog), dialog_(&dialog), cancelControl_(kBusyCancelButtonId) {
    QObject::connect(&watcher_, &QFutureWatcherBase::finished, this, [this] { OnJobEnded(); });
}

BusyWork::~BusyWork() {
    // The worker holds a pointer to watcher_, so destruction has to block until the job returns;
    // cancelling first lets it return early. The finished callback is not called on this path.
    if (running_) {
        Cancel();
        watcher_.waitForFinished();
        TakeThreadHandOff(&watcher_);
        std::erase(BusyRegistry().running, this);
        if (shares_ == BusyWorkShares::Document) {
            EndDocumentWork();
        }
    }
}

bool BusyWork::StartJob(std::function<void(const ProgressCallback&)> job,
                        std::function<void()> finished, BusyWorkShares shares) {
    if (running_ || dialog_.isNull()) {
        return false;
    }
    running_ = true;
    shares_ = shares;
    finished_ = std::move(finished);
    mailbox_ = ProgressMailbox::Make(*this, [this](double fraction, const std::string& text) {
        // A report can still arrive after the job has ended or the dialog has gone, and is then
        // dropped.
        if (running_ && !dialog_.isNull()) {
            dialog_->SetProgress(static_cast<float>(fraction), text);
        }
    });
    BusyRegistry().running.push_back(this);
    if (shares == BusyWorkShares::Document) {
        BeginDocumentWork();
    }
    // Must come before BeginProgress, whose UpdateControls already calls KeepInputOff. Clearing
    // later would forget the controls turned off there, and RestoreInput would leave them off.
    disabled_.clear();
    dialog_->BeginProgress(false);
    KeepInputOff();
    if (QWidget* cancel = dialog_->GetDlgItem(cancelControl_);
        cancel != nullptr && cancel->isVisible() && cancel->isEnabled()) {
        cancel->setFocus(Qt::OtherFocusReason);
    }
    const ProgressCallback progress = mailbox_->WorkerCallback();
    // What the job wrote reaches `finished` through the watcher, out of the sanitizer's sight.
    watcher_.setFuture(QtConcurrent::run(HandedOffCall([job = std::move(job), progress, end = &watcher_] {
        try {
            // An exception ends the job like a normal return and `finished` still runs, so a job
            // that must report a failure has to record it itself.
            job(progress);
        } catch (const std::exception&) {
        }
        MarkThreadHandOff(end);
    })));
    return true;
}

// Only asks: running_ stays true until the job has returned and OnJobEnded has run.
void BusyWork::Cancel() {
    if (running_ && mailbox_ != nullptr) {
        mailbox_->Cancel();
    }
}

bool BusyWork::IsCancelRequested() const {
    return mailbox_ != nullptr && mailbox_->IsCancelled();
}

void BusyWork::WhenIdle(std::function<void()> next) {
    if (!running_) {
        next();
        return;
    }
    whenIdle_.push_back(std::move(next));
}

void BusyWork::OnJobEnded() {
    if (!running_) {
        return;
    }
    TakeThreadHandOff(&watcher_);
    // Cleared before the dialog is updated, since UpdateControls would otherwise turn the input
    // off again.
    running_ = false;
    std::erase(BusyRegistry().running, this);
    if (shares_ == BusyWorkShares::Document) {
        EndDocumentWork();
    }
    // Enables everything the work turned off; the dialog's UpdateControls comes after it so that
    // its own rules on what is enabled have the last word.
    RestoreInput();
    if (!dialog_.isNull()) {
        // A Cancel that ended the progress display left the controls to come back here.
        if (dialog_->IsBusy()) {
            dialog_->EndProgress();
        } else {
            dialog_->UpdateControls();
        }
    }
    // finished_ is emptied before the call, because the callback may start the next job and store
    // a new one.
    if (std::function<void()> finished = std::exchange(finished_, nullptr)) {
        finished();
    }
    std::vector<std::function<void()>> waiting;
    waiting.swap(whenIdle_);
    for (const std::function<void()>& next : waiting) {
        next();
    }
    RunWhenAllIdle();
}

void BusyWork::KeepInputOff() {
    if (!running_ || dialog_.isNull()) {
        return;
    }
    // Direct children are enough, as Qt disables what lies inside them too. Controls already off
    // are skipped, so RestoreInput does not enable something that was off before the work; a
    // repeated call adds only those enabled since.
    for (QWidget* control : dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || !control->isEnabled() || StaysOn(*control)) {
            continue;
        }
        control->setEnabled(false);
        disabled_.emplace_back(control);
    }
}

// Needs a live dialog, which KeepInputOff has checked. An id without a control gives null and
// matches nothing.
bool BusyWork::StaysOn(const QWidget& control) const {
    if (&control == dialog_->GetProgressBar() || &control == dialog_->GetStatusLabel() ||
        &control == dialog_->GetDlgItem(cancelControl_)) {
        return true;
    }
    return std::any_of(leftOn_.begin(), leftOn_.end(),
                       [this, &control](int32_t id) { return &control == dialog_->GetDlgItem(id); });
}

void BusyWork::RestoreInput() {
    for (const QPointer<QWidget>& control : disabled_) {
        if (!control.isNull()) {
            control->setEnabled(true);
        }
    }
    disabled_.clear();
}

bool AnyBusyWorkRunning() {
    return !BusyRegistry().running.empty();
}

void WhenBusyWorkIdle(std::function<void()> next) {
    BusyRegistry().whenAllIdle.push_back(std::move(next));
    // With nothing running the callback is called at once; otherwise the last job to end calls it.
    RunWhenAllIdle();
}

void CancelAllBusyWork(std::function<void()> next) {
    for (BusyWork* work : BusyRegistry().running) {
        work->Cancel();
    }
    WhenBusyWorkIdle(std::move(next));
}

void PauseDuringDocumentWork(QObject* player, std::function<bool()> isPaused,
                             std::function<void(bool)> setPaused) {
    BusyWorkRegistry& registry = BusyRegistry();
    DocumentWorkPlayer entry{player, std::move(isPaused), std::move(setPaused)};
    // A player registered in the middle of document work missed the pause at its start, so it is
    // paused and marked here and resumes with the others.
    if (registry.documentJobs > 0 && !entry.isPaused()) {
        entry.setPaused(true);
        entry.pausedByWork = true;
    }
    registry.players.push_back(std::move(entry));
}

}  // namespace tarveny
