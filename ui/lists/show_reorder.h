#pragma once

#include <cstdint>
#include <optional>

namespace tarveny {

// Where a show picked up at `dragged` goes when it is dropped beside the show at
// `dropIndex` (after it when dropAfter, else before it; -1: beside none): the index the
// owner moves it to, or nothing when it stays (its own place, no place, or outside the
// list of `count` shows).
std::optional<int32_t> ReorderTarget(int32_t dragged, int32_t dropIndex, bool dropAfter, int32_t count);

}  // namespace tarveny
