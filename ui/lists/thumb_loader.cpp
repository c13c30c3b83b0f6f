/*
 * Keeps one worker thread making passes over a list. Each pass turns the items' states into a plan
 * and carries it out: unloads first, then at most one load with a repaint request.
 */
#include "ui/lists/thumb_loader.h"

#include <chrono>

namespace tarveny {

ThumbLoader::ThumbLoader(ThumbItemList& list) : list_(list) {}

ThumbLoader::~ThumbLoader() {
    Stop();
}

void ThumbLoader::Start(ThumbItemList::Preference preferred) {
    if (thread_.joinable()) {
        return;
    }
    preferred_ = std::move(preferred);
    thread_ = std::jthread([this](std::stop_token stop) { Loop(std::move(stop)); });
}

void ThumbLoader::Stop() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void ThumbLoader::Loop(std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(waitMutex_);
            // The predicate is never true, so only the timeout or a stop request ends the wait.
            wake_.wait_for(lock, stop, std::chrono::milliseconds(50), [] { return false; });
        }
        if (!stop.stop_requested()) {
            RunPass();
        }
    }
}

bool ThumbLoader::RunPass() {
    if (paused_) {
        return false;
    }
    // Held through Load as well, so the plan's row numbers are used under the same lock as the
    // states they came from.
    std::lock_guard lock(list_.ListMutex());
    const std::vector<LoaderItemState> states = list_.LoaderStates(preferred_);
    const LoaderPassPlan plan = PlanLoaderPass(states, turnBefore_);
    for (size_t index : plan.unload) {
        list_.GetItem(static_cast<int32_t>(index))->Unload();
    }
    if (!plan.load) {
        return false;
    }
    list_.GetItem(static_cast<int32_t>(*plan.load))->Load();
    list_.SetRepaintPending();
    return true;
}

}  // namespace tarveny
