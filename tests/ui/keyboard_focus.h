#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "ui/mfc/control_ids.h"

namespace tarveny::test {

// Shows the window and makes it the active one, so that keys reach its focused control.
inline void ActivateWindow(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The control ids the focus visits from the focused control on, pressing Tab (with the
// modifiers) at each step.
inline std::vector<int32_t> FocusRun(QWidget& window, int steps, Qt::KeyboardModifiers modifiers = {}) {
    std::vector<int32_t> ids;
    for (int step = 0; step < steps; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ids.push_back(focus == nullptr ? -1 : ControlIdOf(*focus));
        QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Tab, modifiers);
    }
    return ids;
}

}  // namespace tarveny::test
