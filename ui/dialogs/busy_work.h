#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/progress_callback.h"

class QWidget;

namespace tarveny {

class CAppDialog;
class ProgressMailbox;

// What a job reaches besides what it was handed.
enum class BusyWorkShares {
    // Nothing of the program: copies, files of its own, the network.
    Nothing = 1,
    // The open show. While such a job runs the window layer's timers hold their ticks and
    // the movie players that asked for it pause, so that nothing on the user-interface
    // thread changes the show under the job; the dialog's own input is off besides.
    Document,
};

// A dialog's long work on a worker thread of the pool, watched from the user-interface
// thread:
//   1. Start puts the dialog in its busy mode (progress bar and status label shown) and
//      turns its controls off, all but the progress bar, the status label, the Cancel
//      control (the in-progress Cancel 1437 unless the dialog names another) and those it
//      leaves on; the window stays painted and movable.
//   2. The job runs on the worker. Its progress callback may be called from any thread:
//      the latest fraction and text reach the dialog's SetProgress by a queued call, and it
//      returns false once Cancel was asked for. The job must not touch widgets.
//   3. When the job has ended, on the user-interface thread: the controls come back, the
//      dialog leaves its busy mode (unless its Cancel did that already), the job's
//      `finished` runs with its result, then whatever waited for the work to end.
// One job at a time per BusyWork.
class BusyWork final : public QObject {
public:
    explicit BusyWork(CAppDialog& dialog);
    // Asks a running job to stop and waits for it: only the program's end gets here with a
    // job still running, since closing a window first cancels its work and waits for it
    // without blocking (WhenIdle).
    ~BusyWork() override;
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

    // Starts the job and returns true; false, nothing started, while a job runs. A job that
    // throws ends as if it returned Result{}.
    template <typename Result>
    bool Start(std::function<Result(const ProgressCallback&)> job,
               std::function<void(Result)> finished,
               BusyWorkShares shares = BusyWorkShares::Document) {
        auto result = std::make_shared<std::optional<Result>>();
        return StartJob(
            [job = std::move(job), result](const ProgressCallback& progress) {
                *result = job(progress);
            },
            [finished = std::move(finished), result] {
                if (finished) {
                    finished(result->has_value() ? std::move(**result) : Result{});
                }
            },
            shares);
    }

    bool IsRunning() const { return running_; }
    // The running job's next progress call returns false; the job is expected to stop.
    void Cancel();
    // Cancel was asked for the running or last job.
    bool IsCancelRequested() const;
    // Runs `next` once the running job has ended and its `finished` has run; at once when
    // no job runs.
    void WhenIdle(std::function<void()> next);
    // Turns off again what the dialog turned on while the job runs (its UpdateControls).
    void KeepInputOff();
    // The control that cancels the dialog's work (Esc presses it while busy), and other
    // controls that stay on while a job runs (a label that shows the work's progress).
    void SetCancelControl(int32_t id) { cancelControl_ = id; }
    int32_t GetCancelControl() const { return cancelControl_; }
    void LeaveOn(int32_t id) { leftOn_.push_back(id); }

private:

    bool StartJob(std::function<void(const ProgressCallback&)> job, std::function<void()> finished,
                  BusyWorkShares shares);
    void OnJobEnded();
    void RestoreInput();
    bool StaysOn(const QWidget& control) const;

    QPointer<CAppDialog> dialog_;
    QFutureWatcher<void> watcher_;
    std::shared_ptr<ProgressMailbox> mailbox_;
    std::function<void()> finished_;
    std::vector<std::function<void()>> whenIdle_;
    std::vector<QPointer<QWidget>> disabled_;
    std::vector<int32_t> leftOn_;
    int32_t cancelControl_;
    BusyWorkShares shares_ = BusyWorkShares::Nothing;
    bool running_ = false;
};

// True while some dialog's BusyWork runs a job.
bool AnyBusyWorkRunning();
// Runs `next` once no dialog's job runs any more (at once when none does).
void WhenBusyWorkIdle(std::function<void()> next);
// Asks every running job to stop, then WhenBusyWorkIdle(next). The main window closes
// this way.
void CancelAllBusyWork(std::function<void()> next);

// A movie player that pauses while a job on the open show runs (a save rebuilding the
// movie), and goes on afterwards unless it was paused before. Player has IsPaused() and
// SetPaused(bool); the pause lasts no longer than the player.
void PauseDuringDocumentWork(QObject* player, std::function<bool()> isPaused,
                             std::function<void(bool)> setPaused);
template <class Player>
void PauseDuringDocumentWork(Player* player) {
    PauseDuringDocumentWork(
        player, [player] { return player->IsPaused(); },
        [player](bool paused) { player->SetPaused(paused); });
}

}  // namespace tarveny
