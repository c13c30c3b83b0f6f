#include "ui/mfc/cursors.h"

#include "ui/mfc/mfc_constants.h"

namespace tarveny {

Qt::CursorShape ResourceCursorShape(int32_t resourceId) {
    switch (resourceId) {
        case kHandCursorId:
            return Qt::PointingHandCursor;
        case kMoveCursorId:
            return Qt::SizeAllCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace tarveny
