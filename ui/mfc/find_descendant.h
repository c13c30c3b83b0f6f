#pragma once

#include <QWidget>

namespace tarveny {

// The first window below `window` whose C++ type is Window, or null. Qt's findChild matches
// by meta-object, and our windows declare none of their own (no Q_OBJECT), so it would hand
// back the first QWidget below, whatever its real type.
template <class Window>
Window* FindDescendant(const QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<Window*>(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace tarveny
