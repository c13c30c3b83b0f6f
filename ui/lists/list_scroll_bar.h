#pragma once

#include <cstdint>

class QAbstractScrollArea;
class QScrollBar;
class QWheelEvent;

namespace tarveny {

class CSkinScrollBar;
class CThumbListCtrl;

// The pages' lists and trees scroll through a skinned bar beside them, along one axis.
enum class ListScrollAxis { Vertical, Horizontal };

// Makes the skinned bar show the view's scroll state along the bar's axis from now on,
// whatever moves the view (the wheel, the keys, a drag near an edge), and sends the wheel
// turned over the bar to the view.
void BindScrollBar(QAbstractScrollArea& view, CSkinScrollBar& bar);
// The same for a page's controls, either of which may be missing (then nothing).
void BindScrollBar(QAbstractScrollArea* view, CSkinScrollBar* bar);

// Scrolls the bar as the wheel asks: a touchpad's pixels as they come, a mouse's notches
// (parts of a notch add up in `remainder`) by the desktop's lines a notch and the bar's
// single step. True when the bar moved.
bool ScrollByWheel(QScrollBar& bar, const QWheelEvent& wheel, int32_t& remainder);

// Shows the list's range, page and position on the bar.
void ShowListScrollOnBar(const CThumbListCtrl& list, CSkinScrollBar& bar, ListScrollAxis axis);

// Scrolls the list as the bar's notification asks, within the list's range.
void ScrollListFromBar(CThumbListCtrl& list, ListScrollAxis axis, int32_t code, int32_t position);

}  // namespace tarveny
