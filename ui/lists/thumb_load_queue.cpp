#include "ui/lists/thumb_load_queue.h"

#include <QThread>

#include <algorithm>
#include <vector>

#include "ui/lists/loader_pass.h"
#include "ui/lists/thumb_item_list.h"

namespace tarveny {
namespace {

constexpr int kVisiblePriority = 2;
constexpr int kPreferredPriority = 3;
constexpr int kNeighbourPriority = 1;

}  // namespace

ThumbLoadQueue::ThumbLoadQueue(ThumbItemList& items, ThumbLoadView& view, QObject& receiver)
    : items_(items), view_(view), receiver_(receiver) {
    planTimer_.setSingleShot(true);
    planTimer_.setInterval(0);
    QObject::connect(&planTimer_, &QTimer::timeout, &receiver_, [this] { Plan(); });
    // Two jobs a loader thread: one running, one waiting, so the order can still change.
    maxInFlight_ = std::clamp(2 * (QThread::idealThreadCount() - 1), 2, 8);
}

ThumbLoadQueue::~ThumbLoadQueue() {
    CancelAll();
}

void ThumbLoadQueue::Start() {
    started_ = true;
    Schedule();
}

void ThumbLoadQueue::Pause() {
    paused_ = true;
}

void ThumbLoadQueue::Resume() {
    paused_ = false;
    Schedule();
}

void ThumbLoadQueue::Schedule() {
    if (started_ && !paused_ && !planTimer_.isActive()) {
        planTimer_.start();
    }
}

void ThumbLoadQueue::Forget(const CThumbItemBase& item) {
    const auto found = inFlight_.find(&item);
    if (found != inFlight_.end()) {
        ThumbnailLoader::Instance().Cancel(found->second.ticket);
        inFlight_.erase(found);
    }
    nothingToRead_.erase(&item);
}

void ThumbLoadQueue::CancelAll() {
    for (const auto& [item, flight] : inFlight_) {
        ThumbnailLoader::Instance().Cancel(flight.ticket);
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
        CThumbItemBase& item = *items_.GetItem(static_cast<int32_t>(index));
        item.Unload();
        states[index].loaded = false;
    }
    // Jobs for items no longer wanted (scrolled away) go.
    const std::vector<size_t> order = PlanLoadOrder(states, static_cast<size_t>(count));
    std::unordered_set<const CThumbItemBase*> wanted;
    for (size_t index = 0; index < order.size() && index < static_cast<size_t>(maxInFlight_) * 2; ++index) {
        wanted.insert(items_.GetItem(static_cast<int32_t>(order[index])));
    }
    for (auto flight = inFlight_.begin(); flight != inFlight_.end();) {
        const bool stale = flight->first->GetLoadGeneration() != flight->second.generation;
        const bool awayFromView = wanted.count(flight->first) == 0;
        if (stale || awayFromView) {
            ThumbnailLoader::Instance().Cancel(flight->second.ticket);
            cancelled_ += awayFromView ? 1 : 0;
            flight = inFlight_.erase(flight);
        } else {
            ++flight;
        }
    }
    for (size_t index : order) {
        if (InFlight() >= maxInFlight_) {
            break;
        }
        CThumbItemBase& item = *items_.GetItem(static_cast<int32_t>(index));
        if (IsLoading(item)) {
            continue;
        }
        const bool visible = static_cast<int32_t>(index) >= firstVisible && static_cast<int32_t>(index) <= lastVisible;
        const int priority = !visible ? kNeighbourPriority
                             : view_.IsPreferredForLoading(item) ? kPreferredPriority
                                                                 : kVisiblePriority;
        StartJob(item, priority);
    }
}

void ThumbLoadQueue::StartJob(CThumbItemBase& item, int priority) {
    ThumbJob job = item.MakeLoadJob(view_.LoadPixelRatio());
    if (!job) {
        nothingToRead_[&item] = item.GetLoadGeneration();
        return;
    }
    const CThumbItemBase* key = &item;
    const ThumbnailLoader::Ticket ticket = ThumbnailLoader::Instance().Start(
        std::move(job), priority, &receiver_,
        [this, key](ThumbnailLoader::Ticket done, ThumbResult result) { Take(key, done, std::move(result)); });
    inFlight_[key] = {ticket, item.GetLoadGeneration()};
}

void ThumbLoadQueue::Take(const CThumbItemBase* key, ThumbnailLoader::Ticket ticket, ThumbResult result) {
    const auto found = inFlight_.find(key);
    if (found == inFlight_.end() || found->second.ticket != ticket) {
        return;
    }
    const uint64_t generation = found->second.generation;
    inFlight_.erase(found);
    // The item is known to be in the list: it would have been forgotten on leaving it.
    auto* item = const_cast<CThumbItemBase*>(key);
    if (item->GetLoadGeneration() == generation) {
        item->TakeLoadResult(std::move(result));
        view_.OnItemLoaded(*item);
    }
    Schedule();
}

}  // namespace tarveny
