#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "flash/avm1/script_object.h"

namespace tarveny {

// At most this many objects live at once; past that a new object is not made.
inline constexpr std::size_t kMaxLiveScriptObjects = 1'000'000;

// The objects of one player's scripts. Values hold handles (slots), never pointers, so
// cycles cost nothing: Collect() marks what the roots reach and frees the rest. The owner
// collects only when no script runs, so no handle lives on a native stack meanwhile.
class ScriptHeap {
public:
    explicit ScriptHeap(bool caseSensitive) : caseSensitive_(caseSensitive) {}

    // A new object; nothing past kMaxLiveScriptObjects.
    std::optional<ScriptObjectHandle> Allocate(ObjectKind kind, ScriptValue prototype);
    // The object of a handle; nullptr for a value that is no live object.
    ScriptObject* Get(const ScriptValue& value) const;
    ScriptObject* Get(ScriptObjectHandle handle) const;

    std::size_t LiveCount() const { return liveCount_; }
    // Calls `visit` with every object that lives.
    template <typename Visit>
    void VisitObjects(Visit&& visit) const {
        for (const auto& slot : slots_) {
            if (slot) {
                visit(*slot);
            }
        }
    }
    // True once enough was allocated since the last collection to make one worth it.
    bool CollectionDue() const;
    // Frees every object that the roots do not reach; gives the values it visited.
    int64_t Collect(std::span<const ScriptValue> roots);
    void Clear();

private:
    bool caseSensitive_;
    std::vector<std::unique_ptr<ScriptObject>> slots_;
    std::vector<uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    std::size_t allocatedSinceCollection_ = 0;
};

}  // namespace tarveny
