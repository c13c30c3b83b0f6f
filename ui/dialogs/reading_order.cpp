#include "ui/dialogs/reading_order.h"

#include <QRect>
#include <QWidget>

#include <algorithm>

namespace tarveny {
namespace {

// Controls whose edges overlap by this much or less still lie in different bands.
constexpr int kReadingOrderOverlap = 2;

struct PlacedControl {
    QWidget* control;
    QRect place;  // in the window's coordinates
};

bool TakesTabFocus(const QWidget& control, const QWidget& window) {
    return (control.focusPolicy() & Qt::TabFocus) != 0 && control.isVisibleTo(&window) &&
           control.isEnabledTo(&window) && control.isEnabled();
}

// Splits the controls where no control crosses the gap between two runs along one axis:
// rows (top to bottom) or columns (left to right). One group when there is no such gap.
std::vector<std::vector<PlacedControl>> SplitAlong(std::vector<PlacedControl> controls, bool rows) {
    const auto start = [rows](const PlacedControl& placed) { return rows ? placed.place.top() : placed.place.left(); };
    const auto end = [rows](const PlacedControl& placed) {
        return rows ? placed.place.top() + placed.place.height() : placed.place.left() + placed.place.width();
    };
    std::stable_sort(controls.begin(), controls.end(),
                     [&start](const PlacedControl& a, const PlacedControl& b) { return start(a) < start(b); });
    std::vector<std::vector<PlacedControl>> groups;
    int reach = 0;
    for (const PlacedControl& placed : controls) {
        if (groups.empty() || start(placed) >= reach - kReadingOrderOverlap) {
            groups.emplace_back();
            reach = end(placed);
        } else {
            reach = std::max(reach, end(placed));
        }
        groups.back().push_back(placed);
    }
    return groups;
}

void AppendInReadingOrder(std::vector<PlacedControl> controls, bool rowsFirst, bool tryOtherAxis,
                          std::vector<QWidget*>& order) {
    if (controls.size() > 1) {
        std::vector<std::vector<PlacedControl>> groups = SplitAlong(controls, rowsFirst);
        if (groups.size() > 1) {
            for (std::vector<PlacedControl>& group : groups) {
                AppendInReadingOrder(std::move(group), !rowsFirst, true, order);
            }
            return;
        }
        if (tryOtherAxis) {
            // No cut this way: try the other before giving up.
            AppendInReadingOrder(std::move(controls), !rowsFirst, false, order);
            return;
        }
        // Controls that overlap both ways: top to bottom, then left to right.
        std::stable_sort(controls.begin(), controls.end(), [](const PlacedControl& a, const PlacedControl& b) {
            return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
        });
    }
    for (const PlacedControl& placed : controls) {
        order.push_back(placed.control);
    }
}

}  // namespace

std::vector<QWidget*> ControlsInReadingOrder(const QWidget& window) {
    std::vector<PlacedControl> controls;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isWindow() || !TakesTabFocus(*control, window)) {
            continue;
        }
        // A control inside another that takes Tab is a part of it.
        bool part = false;
        for (QWidget* parent = control->parentWidget(); parent != nullptr && parent != &window;
             parent = parent->parentWidget()) {
            if (TakesTabFocus(*parent, window)) {
                part = true;
                break;
            }
        }
        if (!part) {
            controls.push_back({control, QRect(control->mapTo(&window, QPoint(0, 0)), control->size())});
        }
    }
    std::vector<QWidget*> order;
    AppendInReadingOrder(std::move(controls), true, true, order);
    return order;
}

}  // namespace tarveny
