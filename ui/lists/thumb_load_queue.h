#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "ui/lists/thumbnail_loader.h"

namespace tarveny {

class ThumbItemList;
class CThumbItemBase;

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

// The reading of one list's pictures through the loader: the visible items first (the
// preferred ones before the others), then their neighbours, nearest first, alternately
// before and after; at most a few jobs at a time so that a scroll reorders the rest. Jobs
// of items that scrolled away or left the list are cancelled, and above the budget the
// far pictures are dropped. Every change asks for a new plan, made once the events of the
// moment are handled.
class ThumbLoadQueue {
public:
    ThumbLoadQueue(ThumbItemList& items, ThumbLoadView& view, QObject& receiver);
    ~ThumbLoadQueue();
    ThumbLoadQueue(const ThumbLoadQueue&) = delete;
    ThumbLoadQueue& operator=(const ThumbLoadQueue&) = delete;

    // Nothing is read before Start.
    void Start();
    bool IsStarted() const { return started_; }
    // While paused nothing is read or dropped; jobs under way finish.
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }

    // A new plan once the events of the moment are handled.
    void Schedule();
    // A new plan now.
    void Plan();
    // The item leaves the list: its job is cancelled.
    void Forget(const CThumbItemBase& item);
    // Every job is cancelled.
    void CancelAll();

    // Jobs of this list under way.
    int32_t InFlight() const { return static_cast<int32_t>(inFlight_.size()); }
    bool IsLoading(const CThumbItemBase& item) const { return inFlight_.count(&item) != 0; }
    // Jobs cancelled because their items scrolled away, in this list's life.
    int32_t CancelledJobs() const { return cancelled_; }

private:
    struct Flight {
        ThumbnailLoader::Ticket ticket = 0;
        uint64_t generation = 0;
    };

    void Take(const CThumbItemBase* item, ThumbnailLoader::Ticket ticket, ThumbResult result);
    void StartJob(CThumbItemBase& item, int priority);

    ThumbItemList& items_;
    ThumbLoadView& view_;
    QObject& receiver_;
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
