/*
 * Runs picture jobs on a small thread pool and hands each result back through the receiver's event
 * loop. Start files a shared job under a new ticket and queues a runner, which does the work,
 * posts the result and then removes the ticket. Callers and pool threads share the ticket table
 * under a mutex; each job's cancel flag is atomic, so a runner reads it without the lock.
 */
#include "ui/lists/thumbnail_loader.h"

#include <QMetaObject>
#include <QObject>
#include <QRunnable>
#include <QThread>

#include <algorithm>

#include "platform/thread_hand_off.h"

namespace tarveny {

struct ThumbnailLoader::Job {
    ThumbJob work;
    std::atomic<bool> cancelled = false;
    QPointer<QObject> receiver;
    Done done;
};

class ThumbnailLoader::Runner final : public QRunnable {
public:
    Runner(ThumbnailLoader& loader, Ticket ticket, std::shared_ptr<Job> job)
        : loader_(loader), ticket_(ticket), job_(std::move(job)) {
        setAutoDelete(true);
    }

    void run() override {
        TakeThreadHandOff(this);
        if (!job_->cancelled) {
            ThumbResult result = job_->work(job_->cancelled);
            QObject* receiver = job_->receiver.data();
            if (!job_->cancelled && receiver != nullptr) {
                // The cancel flag is read again on arrival: a cancel may come while the
                // call waits in the queue.
                QMetaObject::invokeMethod(
                    receiver,
                    HandedOffCall([job = job_, ticket = ticket_, result = std::move(result)]() mutable {
                        if (!job->cancelled) {
                            job->done(ticket, std::move(result));
                        }
                    }),
                    Qt::QueuedConnection);
            }
        }
        loader_.Finish(ticket_);
    }

private:
    ThumbnailLoader& loader_;
    Ticket ticket_;
    std::shared_ptr<Job> job_;
};

ThumbnailLoader& ThumbnailLoader::Instance() {
    static ThumbnailLoader loader;
    return loader;
}

// With 8 hardware threads 7 is clamped to 4; with one, 0 is raised to 1.
ThumbnailLoader::ThumbnailLoader() {
    // One thread is left to the interface and the player.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
}

ThumbnailLoader::~ThumbnailLoader() {
    {
        // The lock must be released before the wait below: running jobs need it in Finish, and
        // waiting with it held would deadlock.
        std::lock_guard lock(mutex_);
        for (auto& [ticket, job] : jobs_) {
            job->cancelled = true;
        }
    }
    // Drops the runners still queued, so the wait is only for those already running.
    pool_.clear();
    pool_.waitForDone();
}

ThumbnailLoader::Ticket ThumbnailLoader::Start(ThumbJob job, int priority, QObject* receiver, Done done) {
    auto state = std::make_shared<Job>();
    state->work = std::move(job);
    state->receiver = receiver;
    state->done = std::move(done);
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        // Filed before the pool gets the runner, so that Finish finds the entry however soon the
        // job ends.
        jobs_[ticket] = state;
    }
    auto* runner = new Runner(*this, ticket, std::move(state));
    // The pool hands the runner over out of the sanitizer's sight.
    MarkThreadHandOff(runner);
    pool_.start(runner, priority);
    return ticket;
}

void ThumbnailLoader::Cancel(Ticket ticket) {
    std::lock_guard lock(mutex_);
    const auto found = jobs_.find(ticket);
    if (found != jobs_.end()) {
        found->second->cancelled = true;
    }
}

void ThumbnailLoader::Finish(Ticket ticket) {
    std::lock_guard lock(mutex_);
    jobs_.erase(ticket);
}

int ThumbnailLoader::Pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size());
}

// Waits for the pool's threads only; the done calls they posted still need the receiver's event
// loop to run.
bool ThumbnailLoader::WaitForDone(int milliseconds) {
    return pool_.waitForDone(milliseconds);
}

}  // namespace tarveny
