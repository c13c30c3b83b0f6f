#pragma once

#include <cstdint>

namespace tarveny {

class CSkinScrollBar;
class CThumbListCtrl;

// The pages' thumbnail strips scroll through a skinned bar beside them, along one axis.
enum class ListScrollAxis { Vertical, Horizontal };

// Shows the list's range, page and position on the bar.
void ShowListScrollOnBar(const CThumbListCtrl& list, CSkinScrollBar& bar, ListScrollAxis axis);

// Scrolls the list as the bar's notification asks, within the list's range.
void ScrollListFromBar(CThumbListCtrl& list, ListScrollAxis axis, int32_t code, int32_t position);

}  // namespace tarveny
