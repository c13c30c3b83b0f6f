#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "ui/lists/thumb_item_list.h"

namespace tarveny {

// The background loader of a thumbnail list: every 50 ms one pass (PlanLoaderPass) under
// the list lock, which unloads far-away pictures and loads at most one item, then asks
// for a repaint. The list keeps the loader as a member and starts it once the list is
// built, with a preference that reads only the items, so stopping it in the list's
// destructor is safe. Stop ends the 50-ms wait at once.
class ThumbLoader {
public:
    explicit ThumbLoader(ThumbItemList& list);
    // Stops and joins the thread.
    ~ThumbLoader();
    ThumbLoader(const ThumbLoader&) = delete;
    ThumbLoader& operator=(const ThumbLoader&) = delete;

    // Starts the thread (once) with the items the list prefers to load first.
    void Start(ThumbItemList::Preference preferred);
    // Ends the thread and waits for a load under way.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

    // While paused no pass loads or unloads anything; a pass under way finishes.
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }

    // One pass, as the thread makes it every 50 ms (tests call it directly); nothing while
    // paused. True when it loaded an item.
    bool RunPass();

private:
    void Loop(std::stop_token stop);

    ThumbItemList& list_;
    ThumbItemList::Preference preferred_;
    std::atomic<bool> paused_ = false;
    // Only the pass touches it: true looks before the visible run next.
    bool turnBefore_ = true;
    std::mutex waitMutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;
};

}  // namespace tarveny
