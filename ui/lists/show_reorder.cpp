/*
 * Turns a drop beside a show into an index counted after the dragged show has been taken out.
 */
#include "ui/lists/show_reorder.h"

namespace tarveny {

std::optional<int32_t> ReorderTarget(int32_t dragged, int32_t dropIndex, bool dropAfter, int32_t count) {
    if (dropIndex == dragged) {
        return std::nullopt;
    }
    // Dragging 1 before 3 gives 2; dragging 3 after 0 gives 1.
    int32_t target = dropIndex;
    if (dropIndex < dragged && dropAfter) {
        ++target;
    } else if (dropIndex > dragged && !dropAfter) {
        --target;
    }
    if (dropIndex < 0 || target < 0 || target >= count) {
        return std::nullopt;
    }
    return target;
}

}  // namespace tarveny
