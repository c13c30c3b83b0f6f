#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tarveny {

// The undo and redo steps of the photo-effects page's current photo: up to 20 snapshots
// of its edited JPEG bytes, the one at the current index being the photo as it is now.
class PhotoUndoHistory {
public:
    static constexpr int32_t kCapacity = 20;

    void Reset();
    // A new present state: the redo steps after the current index go, and when the history
    // is full at its last place the oldest state makes room. Bytes equal to the present
    // state add no step.
    void Push(const std::vector<uint8_t>& bytes);
    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < count_ - 1; }
    // One step back or forward: the state to put into the photo, or null when none.
    const std::vector<uint8_t>* Undo();
    const std::vector<uint8_t>* Redo();

    int32_t GetCount() const { return count_; }
    int32_t GetIndex() const { return index_; }

private:
    std::array<std::vector<uint8_t>, kCapacity> snapshots_;
    int32_t count_ = 0;
    int32_t index_ = -1;
};

}  // namespace tarveny
