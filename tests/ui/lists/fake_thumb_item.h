#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "ui/lists/thumb_item_base.h"

namespace tarveny::test {

// A latch a fake item's Load waits at until the test opens it; owned by the test, so it
// outlives the items.
class LoadGate {
public:
    void Pass() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void WaitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

// An item that loads nothing but counts what the loader did; with a gate its Load waits
// there.
class FakeThumbItem : public CThumbItemBase {
public:
    explicit FakeThumbItem(std::string path = {}, LoadGate* gate = nullptr)
        : CThumbItemBase(125, 105), path_(std::move(path)), gate_(gate) {
        ++live;
    }
    ~FakeThumbItem() override { --live; }

    void Draw(CDC&, const PixelRect&, uint32_t) override {}
    std::string GetPath() const override { return path_; }
    bool Unload() override {
        loaded_ = false;
        ++unloads;
        return true;
    }
    bool IsLoaded() const override { return loaded_; }
    bool Load() override {
        if (gate_ != nullptr) {
            gate_->Pass();
        }
        ++loads;
        loaded_ = true;
        return true;
    }
    std::string GetCaption() const override { return path_; }

    // Items alive in the process: a destroyed list leaves none.
    static inline std::atomic<int> live = 0;
    std::atomic<int> loads = 0;
    std::atomic<int> unloads = 0;

private:
    std::string path_;
    LoadGate* gate_;
    std::atomic<bool> loaded_ = false;
};

}  // namespace tarveny::test
