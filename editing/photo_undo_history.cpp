/*
 * Keeps the states in one fixed array: Push cuts off whatever follows the current index, while
 * Undo and Redo just move that index and return a pointer into the array.
 */
#include "editing/photo_undo_history.h"

#include <algorithm>

namespace tarveny {

void PhotoUndoHistory::Reset() {
    for (std::vector<uint8_t>& snapshot : snapshots_) {
        snapshot.clear();
    }
    count_ = 0;
    index_ = -1;
}

void PhotoUndoHistory::Push(const std::vector<uint8_t>& bytes) {
    if (index_ >= 0 && snapshots_[static_cast<size_t>(index_)] == bytes) {
        return;
    }
    // At index 19 the states 1 to 19 move down to 0 to 18, and the new one takes place 19 again.
    if (index_ == kCapacity - 1) {
        std::move(snapshots_.begin() + 1, snapshots_.end(), snapshots_.begin());
        --index_;
    }
    ++index_;
    snapshots_[static_cast<size_t>(index_)] = bytes;
    count_ = index_ + 1;
    for (size_t place = static_cast<size_t>(count_); place < snapshots_.size(); ++place) {
        snapshots_[place].clear();
    }
}

const std::vector<uint8_t>* PhotoUndoHistory::Undo() {
    if (!CanUndo()) {
        return nullptr;
    }
    --index_;
    return &snapshots_[static_cast<size_t>(index_)];
}

const std::vector<uint8_t>* PhotoUndoHistory::Redo() {
    if (!CanRedo()) {
        return nullptr;
    }
    ++index_;
    return &snapshots_[static_cast<size_t>(index_)];
}

}  // namespace tarveny
