#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tarveny::test {

// Runs the action on the modal window that opens next (from the event loop that the
// modal run starts), so that a test can answer a dialog it opens with DoModal.
inline void WhenModalOpens(std::function<void(QWidget& modal)> action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QStringLiteral("WhenModalOpens"));
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(*modal);
        }
    });
    poll->start();
}

// Runs the action on the pop-up menu that opens next, as WhenModalOpens does for a modal
// window.
inline void WhenPopupOpens(std::function<void(QWidget& popup)> action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QStringLiteral("WhenModalOpens"));
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            poll->stop();
            poll->deleteLater();
            action(*popup);
        }
    });
    poll->start();
}

// Clicks the entry of that text in the open pop-up menu; a sub-menu's entry opens it. A
// missing entry fails the test and closes the menu.
inline void ClickMenuEntry(QWidget& popup, const QString& text) {
    auto& menu = dynamic_cast<QMenu&>(popup);
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    menu.close();
}

// Stops the waits of WhenModalOpens whose window never opened, so that a later test's
// window does not meet an action (and the references it holds) of a test that has ended.
inline void CancelModalWaits() {
    const auto polls = QCoreApplication::instance()->findChildren<QTimer*>(
        QStringLiteral("WhenModalOpens"), Qt::FindDirectChildrenOnly);
    for (QTimer* poll : polls) {
        delete poll;
    }
}

// A key press and release sent to the widget, as the keyboard would deliver them.
inline void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &release);
}

}  // namespace tarveny::test
