#pragma once

#include <vector>

class QWidget;

namespace tarveny {

// The controls of a window that the keyboard reaches, in reading order: the window is cut
// into bands along the horizontal gaps between its controls, each band into columns along
// the vertical gaps, and so on down (an XY cut), so that a column beside a tall control is
// read down before the next band begins. A control takes part when Tab may focus it and it
// is visible and enabled in the window; the parts of such a control (a combo box's edit)
// do not count on their own.
std::vector<QWidget*> ControlsInReadingOrder(const QWidget& window);

}  // namespace tarveny
