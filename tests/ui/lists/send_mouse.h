#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tarveny::test {

// A mouse event sent straight to the widget (shown or not): a press, release or double
// click of the left button, or a move with the buttons held.
inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

// A press and release of the left button at the point.
inline void SendClick(QWidget& widget, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
}

// A press and release of the right button at the point.
inline void SendRightClick(QWidget& widget, QPoint point) {
    QMouseEvent press(QEvent::MouseButtonPress, point, widget.mapToGlobal(point), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget.mapToGlobal(point), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

}  // namespace tarveny::test
