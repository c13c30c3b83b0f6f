#pragma once

#include <cstdint>

class QScrollBar;
class QWheelEvent;

namespace tarveny {

// Scrolls the bar as the wheel asks: a touchpad's pixels as they come, a mouse's notches
// (parts of a notch add up in `remainder`) by the desktop's lines a notch and the bar's
// single step. True when the bar moved.
bool ScrollByWheel(QScrollBar& bar, const QWheelEvent& wheel, int32_t& remainder);

}  // namespace tarveny
