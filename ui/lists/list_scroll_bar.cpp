/*
 * Turns a wheel event into a scroll bar move, carrying the unused part of a notch over to the next
 * call.
 */
#include "ui/lists/list_scroll_bar.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace tarveny {

bool ScrollByWheel(QScrollBar& bar, const QWheelEvent& wheel, int32_t& remainder) {
    int32_t pixels = 0;
    if (!wheel.pixelDelta().isNull()) {
        const QPoint delta = wheel.pixelDelta();
        pixels = -(delta.y() != 0 ? delta.y() : delta.x());
    } else {
        const QPoint angle = wheel.angleDelta();
        const int32_t eighths = angle.y() != 0 ? angle.y() : angle.x();
        // High-resolution wheels send parts of a notch (120): they add up.
        const int32_t scaled = -eighths * QApplication::wheelScrollLines() * bar.singleStep() + remainder;
        // At 3 lines and a single step of 1, an angle of -50 gives 150: 1 pixel now, 30 kept.
        pixels = scaled / 120;
        remainder = scaled % 120;
    }
    const int32_t before = bar.value();
    bar.setValue(before + pixels);
    // setValue clamps to the bar's range, so a bar already at its end reports false.
    return bar.value() != before;
}

}  // namespace tarveny
