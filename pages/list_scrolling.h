#pragma once

#include <cstdint>

namespace tarveny {

class CSkinScrollBar;
class CThumbListCtrl;

// A list that scrolls by a skinned scroll bar beside it.

// Gives the bar the list's scroll range and position, after scrolling the list to the top
// when asked.
void SyncListScrollBar(CThumbListCtrl& list, CSkinScrollBar& bar, bool toTop);
// Moves the list as the bar's notification asks (line, position, start, end) and sets the
// bar to where the list went.
void ScrollListByBar(CThumbListCtrl& list, CSkinScrollBar& bar, int32_t code, int32_t position);

}  // namespace tarveny
