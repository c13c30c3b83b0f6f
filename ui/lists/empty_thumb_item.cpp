#include "ui/lists/empty_thumb_item.h"

namespace tarveny {

bool CEmptyThumbItem::Load() {
    Publish(Picture(), false);
    return false;
}

}  // namespace tarveny
