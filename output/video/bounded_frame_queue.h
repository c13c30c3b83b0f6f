#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace tarveny {

// A rendered video frame on its way to the encoder: B,G,R,x rows, top row first.
struct RenderedFrame {
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
};

// The hand-over between the rendering thread and the encoding thread. It holds a few frames
// at most, so rendering never runs far ahead of encoding and memory stays small.
class BoundedFrameQueue {
  public:
    explicit BoundedFrameQueue(std::size_t capacity) : capacity_(capacity) {}

    // Waits for room; false when the queue was closed meanwhile (the frame is dropped).
    bool Push(RenderedFrame frame);
    // Waits for a frame; false once the queue is closed and empty.
    bool Pop(RenderedFrame& frame);
    // No more frames come; Pop drains what is left.
    void Close();
    // Stops both sides at once: Push and Pop return false, frames left are dropped.
    void Cancel();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<RenderedFrame> frames_;
    std::size_t capacity_;
    bool closed_ = false;
    bool cancelled_ = false;
};

}  // namespace tarveny
