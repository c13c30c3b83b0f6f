/*
 * Stores script objects in a table of slots, where a handle is just an index into the table.
 * Allocation fills a freed slot before it grows the table, and lookups turn a handle back into a
 * pointer or nullptr. A collection marks from the roots with a work list, then empties the
 * unmarked slots and offers them for reuse.
 */
#include "flash/avm1/script_heap.h"

#include <algorithm>

namespace tarveny {
namespace {

// Collect after this many new objects, or after as many as were alive at the last
// collection when that is more, so the cost stays in proportion to the work.
constexpr std::size_t kCollectionThreshold = 10'000;

}  // namespace

std::optional<ScriptObjectHandle> ScriptHeap::Allocate(ObjectKind kind, ScriptValue prototype) {
    if (liveCount_ >= kMaxLiveScriptObjects) {
        return std::nullopt;
    }
    auto object = std::make_unique<ScriptObject>(kind, std::move(prototype), caseSensitive_);
    uint32_t slot = 0;
    // A reused slot gives its old number to a new object, so a handle still in use must be
    // reachable from the roots at each collection.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = std::move(object);
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::move(object));
    }
    ++liveCount_;
    ++allocatedSinceCollection_;
    return ScriptObjectHandle{slot};
}

ScriptObject* ScriptHeap::Get(ScriptObjectHandle handle) const {
    return handle.slot < slots_.size() ? slots_[handle.slot].get() : nullptr;
}

ScriptObject* ScriptHeap::Get(const ScriptValue& value) const {
    return value.IsObject() ? Get(value.AsObject()) : nullptr;
}

bool ScriptHeap::CollectionDue() const {
    return allocatedSinceCollection_ >= std::max(kCollectionThreshold, liveCount_);
}

int64_t ScriptHeap::Collect(std::span<const ScriptValue> roots) {
    std::vector<bool> marked(slots_.size(), false);
    std::vector<uint32_t> pending;
    int64_t visited = 0;
    const auto mark = [&](const ScriptValue& value) {
        ++visited;
        if (value.IsObject()) {
            const uint32_t slot = value.AsObject().slot;
            // Numbers past the table and empty slots are skipped. The marked test queues a slot
            // once, which is what ends the walk on cycles.
            if (slot < slots_.size() && slots_[slot] && !marked[slot]) {
                marked[slot] = true;
                pending.push_back(slot);
            }
        }
    };
    for (const ScriptValue& root : roots) {
        mark(root);
    }
    // An explicit list instead of recursion keeps a long chain of objects from using up the native
    // stack.
    while (!pending.empty()) {
        const uint32_t slot = pending.back();
        pending.pop_back();
        slots_[slot]->VisitValues(mark);
    }
    for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot] && !marked[slot]) {
            slots_[slot].reset();
            // Slots are freed in rising order and reused from the back: after 2 and 5 are freed, 5
            // is filled first.
            freeSlots_.push_back(slot);
            --liveCount_;
        }
    }
    allocatedSinceCollection_ = 0;
    return visited;
}

void ScriptHeap::Clear() {
    slots_.clear();
    freeSlots_.clear();
    liveCount_ = 0;
    allocatedSinceCollection_ = 0;
}

}  // namespace tarveny
