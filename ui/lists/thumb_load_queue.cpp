#include "ui/lists/thumb_load_queue.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/thread_hand_off.h"
#include "ui/lists/loader_pass.h"
#include "ui/lists/thumb_item_list.h"

namespace tarveny {
namespace {

constexpr int kNeighbourLoadPriority = 1;
constexpr int kVisibleLoadPriority = 2;
constexpr int kPreferredLoadPriority = 3;

class ThumbnailThreadPool : public QThreadPool {
public:
    // One thread is left to the interface and the player.
    ThumbnailThreadPool() { setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4)); }
};

}  // namespace

QThreadPool& ThumbnailPool() {
    static ThumbnailThreadPool pool;
    return pool;
}

ThumbLoadQueue::ThumbLoadQueue(ThumbItemList& items, ThumbLoadView& view) : items_(items), view_(view) {
    planTimer_.setSingleShot(true);
    planTimer_.setInterval(0);
    QObject::connect(&planTimer_, &QTimer::timeout, &planTimer_, [this] { Plan(); });
    // Two jobs a loader thread: one running, one waiting, so the order can still change.
    maxInFlight_ = std::clamp(2 * (QThread::idealThreadCount() - 1), 2, 8);
}

ThumbLoadQueue::~ThumbLoadQueue() {
    CancelAll();
}

void ThumbLoadQueue::Schedule() {
    if (started_ && !paused_ && !planTimer_.isActive()) {
        planTimer_.start();
    }
}

void ThumbLoadQueue::Cancel(Flight& flight) {
    // A queued job never starts; a running one sees the flag. The watcher goes with its
    // pending report, so the result is never seen.
    flight.job->cancelled = true;
    flight.watcher->future().cancel();
    flight.watcher.reset();
}

void ThumbLoadQueue::Forget(const CThumbItemBase& item) {
    const auto found = inFlight_.find(&item);
    if (found != inFlight_.end()) {
        Cancel(found->second);
        inFlight_.erase(found);
    }
    nothingToRead_.erase(&item);
}

void ThumbLoadQueue::CancelAll() {
    for (auto& [item, flight] : inFlight_) {
        Cancel(flight);
    }
    inFlight_.clear();
    nothingToRead_.clear();
}

void ThumbLoadQueue::Plan() {
    if (!started_ || paused_) {
        return;
    }
    const int32_t count = items_.GetCount();
    const auto [firstVisible, lastVisible] = view_.VisibleRows();
    std::vector<LoaderItemState> states(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index) {
        const CThumbItemBase& item = *items_.GetItem(index);
        const auto nothing = nothingToRead_.find(&item);
        const bool unreadable = nothing != nothingToRead_.end() && nothing->second == item.GetLoadGeneration();
        // An item with nothing to read counts as loaded: it is never waited for.
        states[static_cast<size_t>(index)] = {(item.IsLoaded() && !item.IsStale()) || unreadable,
                                              index >= firstVisible && index <= lastVisible,
                                              view_.IsPreferredForLoading(item), item.KeepsPicture()};
    }
    for (size_t index : PlanUnloads(states)) {
        items_.GetItem(static_cast<int32_t>(index))->Unload();
        states[index].loaded = false;
    }
    // Jobs for items no longer near the head of the order (scrolled away) or whose source
    // changed go.
    const std::vector<size_t> order = PlanLoadOrder(states, static_cast<size_t>(count));
    std::unordered_set<const CThumbItemBase*> wanted;
    for (size_t index = 0; index < order.size() && index < static_cast<size_t>(maxInFlight_) * 2; ++index) {
        wanted.insert(items_.GetItem(static_cast<int32_t>(order[index])));
    }
    for (auto flight = inFlight_.begin(); flight != inFlight_.end();) {
        const bool awayFromView = wanted.count(flight->first) == 0;
        if (!awayFromView && flight->first->GetLoadGeneration() == flight->second.generation) {
            ++flight;
            continue;
        }
        Cancel(flight->second);
        cancelled_ += awayFromView ? 1 : 0;
        flight = inFlight_.erase(flight);
    }
    for (size_t index : order) {
        if (InFlight() >= maxInFlight_) {
            break;
        }
        CThumbItemBase& item = *items_.GetItem(static_cast<int32_t>(index));
        if (inFlight_.count(&item) == 0) {
            const LoaderItemState& state = states[index];
            StartJob(item, !state.visible    ? kNeighbourLoadPriority
                           : state.preferred ? kPreferredLoadPriority
                                             : kVisibleLoadPriority);
        }
    }
}

void ThumbLoadQueue::StartJob(CThumbItemBase& item, int priority) {
    ThumbJob work = item.MakeLoadJob(view_.LoadPixelRatio());
    if (!work) {
        nothingToRead_[&item] = item.GetLoadGeneration();
        return;
    }
    const CThumbItemBase* key = &item;
    Flight& flight = inFlight_[key];
    flight.generation = item.GetLoadGeneration();
    flight.job = std::make_shared<Job>();
    flight.watcher = std::make_unique<QFutureWatcher<void>>();
    QObject::connect(flight.watcher.get(), &QFutureWatcherBase::finished, flight.watcher.get(),
                     [this, key] { Take(key); });
    // The result reaches Take through the watcher, out of the sanitizer's sight.
    auto run = HandedOffCall([work = std::move(work), job = flight.job] {
        if (!job->cancelled) {
            job->result = work(job->cancelled);
        }
        MarkThreadHandOff(job.get());
    });
    flight.watcher->setFuture(
        QtConcurrent::task(std::move(run)).onThreadPool(ThumbnailPool()).withPriority(priority).spawn());
}

void ThumbLoadQueue::Take(const CThumbItemBase* key) {
    const auto found = inFlight_.find(key);
    if (found == inFlight_.end()) {
        return;
    }
    Flight flight = std::move(found->second);
    inFlight_.erase(found);
    // Called from the watcher's own signal: it goes once that has returned.
    flight.watcher->disconnect();
    flight.watcher.release()->deleteLater();
    TakeThreadHandOff(flight.job.get());
    // The item is known to be in the list: it would have been forgotten on leaving it.
    auto* item = const_cast<CThumbItemBase*>(key);
    if (item->GetLoadGeneration() == flight.generation) {
        item->TakeLoadResult(std::move(flight.job->result));
        view_.OnItemLoaded(*item);
    }
    Schedule();
}

}  // namespace tarveny
