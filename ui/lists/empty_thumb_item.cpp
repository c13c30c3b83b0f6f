/*
 * Supplies a load job that reads nothing and reports its result as unread.
 */
#include "ui/lists/empty_thumb_item.h"

namespace tarveny {

ThumbJob CEmptyThumbItem::MakeLoadJob(double /*devicePixelRatio*/) {
    return [](const std::atomic<bool>&) {
        ThumbResult nothing;
        nothing.read = false;
        return nothing;
    };
}

}  // namespace tarveny
