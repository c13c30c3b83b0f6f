#pragma once

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "ui/lists/thumb_item_base.h"

namespace tarveny::test {

// A latch a fake item's job waits at until the test opens it; shared with the jobs, so it
// outlives the items.
class LoadGate {
public:
    void Pass() {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // Waits (a bounded time) until `count` jobs have entered; false when they did not.
    bool WaitUntilEntered(int count = 1) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this, count] { return entered_ >= count; });
    }
    bool Entered(int count = 1) {
        std::lock_guard lock(mutex_);
        return entered_ >= count;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

// An item whose job reads nothing but counts what the loader did (a 4 × 4 picture); with a
// gate its job waits there.
class FakeThumbItem : public CThumbItemBase {
public:
    explicit FakeThumbItem(std::string path = {}, std::shared_ptr<LoadGate> gate = nullptr)
        : CThumbItemBase(125, 105), path_(std::move(path)), gate_(std::move(gate)) {
        ++live;
    }
    ~FakeThumbItem() override { --live; }

    void Draw(QPainter&, const PixelRect&, uint32_t) override {}
    std::string GetPath() const override { return path_; }
    bool Unload() override {
        loaded_ = false;
        ++unloads;
        NewGeneration();
        return true;
    }
    bool IsLoaded() const override { return loaded_; }
    ThumbJob MakeLoadJob(double devicePixelRatio) override {
        ++jobs;
        lastPixelRatio = devicePixelRatio;
        return [gate = gate_](const std::atomic<bool>&) {
            if (gate != nullptr) {
                gate->Pass();
            }
            ThumbResult result;
            result.image = QImage(4, 4, QImage::Format_RGB32);
            return result;
        };
    }
    void TakeLoadResult(ThumbResult) override {
        ++loads;
        loaded_ = true;
        NotifyChanged();
    }
    std::string GetCaption() const override { return path_; }

    // Items alive in the process: a destroyed list leaves none.
    static inline int live = 0;
    int jobs = 0;
    int loads = 0;
    int unloads = 0;
    double lastPixelRatio = 0;

private:
    std::string path_;
    std::shared_ptr<LoadGate> gate_;
    bool loaded_ = false;
};

// Ten fake items named "0" to "9", added at the end of the list.
template <typename List>
void AddDigitItems(List& list) {
    for (int i = 0; i < 10; ++i) {
        list.InsertItem(std::make_unique<FakeThumbItem>(std::to_string(i)), false);
    }
}

// The items' names in list order.
template <typename List>
std::string ItemNames(const List& list) {
    std::string names;
    for (int i = 0; i < list.GetCount(); ++i) {
        names += list.GetItem(i)->GetPath();
    }
    return names;
}

}  // namespace tarveny::test
