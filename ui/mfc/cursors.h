#pragma once

#include <Qt>

#include <cstdint>

namespace tarveny {

// The program's cursors by resource id: 132 the pointing hand of links and cells, 139 the
// four-way move; any other id gives the arrow.
Qt::CursorShape ResourceCursorShape(int32_t resourceId);

// The wait cursor over the whole program while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tarveny
