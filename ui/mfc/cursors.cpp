/*
 * Maps cursor resource ids to Qt's shapes and ties the wait cursor to an object's lifetime.
 */
#include "ui/mfc/cursors.h"

#include <QApplication>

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

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    // Qt stacks override cursors, so nested objects each remove one entry and the outer wait
    // cursor stays.
    QApplication::restoreOverrideCursor();
}

}  // namespace tarveny
