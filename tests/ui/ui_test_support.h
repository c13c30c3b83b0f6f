#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarveny::test {

// Runs the action on the modal window that opens next (from the event loop that the
// modal run starts), so that a test can answer a dialog it opens with DoModal.
inline void WhenModalOpens(std::function<void(QWidget& modal)> action) {
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [action, attempt] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            action(*modal);
            return;
        }
        QTimer::singleShot(1, *attempt);
    };
    QTimer::singleShot(0, *attempt);
}

// A key press and release sent to the widget, as the keyboard would deliver them.
inline void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &release);
}

}  // namespace tarveny::test
