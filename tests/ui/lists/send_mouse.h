#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace tarveny::test {

// Where the mouse meets a widget: a list's or a tree's viewport, any other widget itself.
inline QWidget& MouseTarget(QWidget& widget) {
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    return area != nullptr ? *area->viewport() : widget;
}

// A mouse event sent straight to the widget (shown or not): a press, release or double
// click of the left button, or a move with the buttons held.
inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QWidget& target = MouseTarget(widget);
    QMouseEvent event(type, point, target.mapToGlobal(point), button, buttons, modifiers);
    QApplication::sendEvent(&target, &event);
}

// A press and release of the left button at the point.
inline void SendClick(QWidget& widget, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
}

// A press and release of the right button at the point.
inline void SendRightClick(QWidget& widget, QPoint point) {
    QWidget& target = MouseTarget(widget);
    QMouseEvent press(QEvent::MouseButtonPress, point, target.mapToGlobal(point), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, target.mapToGlobal(point), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
}

// What a drag brings over a widget as the platform would deliver it: an enter and a move
// at the point, then the drop when asked. True when the widget took the drop (or, without
// one, accepted the move).
inline bool SendDrag(QWidget& widget, const QMimeData& data, QPoint point, bool drop) {
    QWidget& target = MouseTarget(widget);
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    if (!drop) {
        return move.isAccepted();
    }
    QDropEvent dropped(point, actions, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &dropped);
    return dropped.isAccepted();
}

}  // namespace tarveny::test
