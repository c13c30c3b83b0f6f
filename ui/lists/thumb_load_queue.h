#pragma once

#include <QFutureWatcher>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ui/lists/thumb_item_base.h"

class QThreadPool;

namespace tarveny {

class ThumbItemList;

// The thumbnail loader's threads, shared by every list (made on first use). Tests and
// benchmarks wait on it for the jobs under way.
QThreadPool& ThumbnailPool();

// What a list tells its loads: which rows show now, which items it wants first, and the
// screen's scale.
class ThumbLoadView {
public:
    // The rows on screen, first to last; first > last when none shows.
    virtual std::pair<int32_t, int32_t> VisibleRows() const = 0;
    virtual bool IsPreferredForLoading(const CThumbItemBase& item) const = 0;
    virtual double LoadPixelRatio() const = 0;
    // A result was taken: the item looks different.
    virtual void OnItemLoaded(CThumbItemBase& item) = 0;

protected:
    ~ThumbLoadView() = default;
};

// The reading of one list's pictures on ThumbnailPool: the visible items first (the
// preferred ones before the others), then their neighbours, nearest first, alternately
// before and after; at most a few jobs at a time so that a scroll reorders the rest. Each
// job works on copies and its result comes back through its future's watcher, on the
// interface thread. Jobs of items that scrolled away or left the list are cancelled (their
// results dropped), and above the budget the far pictures are dropped. Every change asks
// for a new plan, made once the events of the moment are handled.
class ThumbLoadQueue {
public:
    ThumbLoadQueue(ThumbItemList& items, ThumbLoadView& view);
    ~ThumbLoadQueue();
    ThumbLoadQueue(const ThumbLoadQueue&) = delete;
    ThumbLoadQueue& operator=(const ThumbLoadQueue&) = delete;

    // Nothing is read before Start.
    void Start() {
        started_ = true;
        Schedule();
    }
    // While paused nothing is read or dropped; jobs under way finish.
    void Pause() { paused_ = true; }
    void Resume() {
        paused_ = false;
        Schedule();
    }

    // A new plan once the events of the moment are handled.
    void Schedule();
    // The item leaves the list: its job is cancelled.
    void Forget(const CThumbItemBase& item);
    // Every job is cancelled.
    void CancelAll();

    // Jobs of this list under way.
    int32_t InFlight() const { return static_cast<int32_t>(inFlight_.size()); }
    // Jobs cancelled because their items scrolled away, in this list's life.
    int32_t CancelledJobs() const { return cancelled_; }

private:
    // What a job and the interface thread share: the cancel flag and the result.
    struct Job {
        std::atomic<bool> cancelled = false;
        ThumbResult result;
    };
    struct Flight {
        uint64_t generation = 0;
        std::shared_ptr<Job> job;
        std::unique_ptr<QFutureWatcher<void>> watcher;
    };

    void Plan();
    void StartJob(CThumbItemBase& item, int priority);
    void Take(const CThumbItemBase* item);
    static void Cancel(Flight& flight);

    ThumbItemList& items_;
    ThumbLoadView& view_;
    QTimer planTimer_;
    bool started_ = false;
    bool paused_ = false;
    int32_t maxInFlight_ = 4;
    int32_t cancelled_ = 0;
    std::unordered_map<const CThumbItemBase*, Flight> inFlight_;
    // Items whose source gave no job at that generation: nothing to read until it changes.
    std::unordered_map<const CThumbItemBase*, uint64_t> nothingToRead_;
};

}  // namespace tarveny
