#pragma once

#include <QPointer>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "ui/lists/thumb_item_base.h"

class QObject;

namespace tarveny {

// The one thumbnail loader of the program: load jobs run on a pool of its own threads, the
// higher priority first, and each result comes back to the interface thread by a queued
// call on the receiver (dropped when the receiver has gone or the job was cancelled). No
// job touches an item: it reads copies and hands over a picture.
class ThumbnailLoader {
public:
    using Ticket = uint64_t;
    using Done = std::function<void(Ticket, ThumbResult)>;

    // The process's loader (made on first use, on the interface thread).
    static ThumbnailLoader& Instance();

    ThumbnailLoader();
    // Cancels what is queued and waits for the jobs under way.
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    // Queues the job; `done` runs on the receiver's thread with the result.
    Ticket Start(ThumbJob job, int priority, QObject* receiver, Done done);
    // A queued job leaves the queue; a running one sees its cancel flag and its result is
    // dropped.
    void Cancel(Ticket ticket);
    // Jobs queued or running.
    int Pending() const;
    // Waits (blocking) until no job is queued or running; false after `milliseconds`. For
    // tests and benchmarks only.
    bool WaitForDone(int milliseconds);

private:
    struct Job;
    class Runner;
    void Finish(Ticket ticket);

    mutable std::mutex mutex_;
    std::unordered_map<Ticket, std::shared_ptr<Job>> jobs_;
    Ticket nextTicket_ = 1;
    QThreadPool pool_;
};

}  // namespace tarveny
