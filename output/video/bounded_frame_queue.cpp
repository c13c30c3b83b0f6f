/*
 * Passes frames between threads under one mutex. Both sides wait on the same condition variable,
 * so each change wakes all waiters and every waiter tests its own condition again.
 */
#include "output/video/bounded_frame_queue.h"

namespace tarveny {

bool BoundedFrameQueue::Push(RenderedFrame frame) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || cancelled_ || frames_.size() < capacity_; });
    if (closed_ || cancelled_) {
        return false;
    }
    frames_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

bool BoundedFrameQueue::Pop(RenderedFrame& frame) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return cancelled_ || closed_ || !frames_.empty(); });
    // An empty queue here means it was closed. Frames left after Close still come out, because
    // closed_ alone does not end Pop.
    if (cancelled_ || frames_.empty()) {
        return false;
    }
    frame = std::move(frames_.front());
    frames_.pop_front();
    changed_.notify_all();
    return true;
}

void BoundedFrameQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void BoundedFrameQueue::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    frames_.clear();
    changed_.notify_all();
}

}  // namespace tarveny
