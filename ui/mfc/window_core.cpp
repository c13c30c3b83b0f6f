/*
 * Keeps a widget's timers and mouse capture, and turns Qt mouse events into flags and points. Each
 * timer id maps to a QTimer that the widget owns; its timeout goes through Tick, which asks the
 * window layer whether ticks may pass before calling the window back.
 */
#include "ui/mfc/window_core.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/window_events.h"

namespace tarveny {

WindowCore::WindowCore(QWidget& widget, std::function<void(int32_t)> deliverTimer)
    : widget_(widget), deliverTimer_(std::move(deliverTimer)) {
    InstallWindowEvents();
}

WindowCore::~WindowCore() = default;

void WindowCore::SetTimer(int32_t id, int32_t milliseconds) {
    // A new id gets a null entry here and its QTimer below; a known id keeps its QTimer and
    // connection, so restarting never doubles the ticks.
    QPointer<QTimer>& timer = timers_[id];
    if (timer.isNull()) {
        timer = new QTimer(&widget_);
        QObject::connect(timer.data(), &QTimer::timeout, &widget_, [this, id] { Tick(id); });
    }
    timer->start(std::max(milliseconds, 0));
}

void WindowCore::KillTimer(int32_t id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) {
        return;
    }
    // A timer may be killed from its own tick: it goes once the tick is over.
    if (QTimer* timer = found->second.data()) {
        timer->stop();
        timer->deleteLater();
    }
    timers_.erase(found);
}

bool WindowCore::HasTimer(int32_t id) const {
    const auto found = timers_.find(id);
    return found != timers_.end() && !found->second.isNull() && found->second->isActive();
}

void WindowCore::Tick(int32_t id) {
    if (ShouldDeliverTimers()) {
        deliverTimer_(id);
    }
}

void WindowCore::SetCapture() {
    capture_ = true;
    // The capture is remembered even for a hidden widget, but Qt can grab the mouse only for a
    // visible one.
    if (widget_.isVisible()) {
        widget_.grabMouse();
    }
}

void WindowCore::ReleaseCapture() {
    // Another widget may have taken the grab since, and that one must keep it.
    if (capture_ && QWidget::mouseGrabber() == &widget_) {
        widget_.releaseMouse();
    }
    capture_ = false;
}

uint32_t WindowCore::MouseFlags(const QSinglePointEvent& event) {
    uint32_t flags = 0;
    // Qt reports the buttons held after the event, so a left release carries no MK_LBUTTON. A left
    // press with Shift gives 0x0001 | 0x0004 = 0x0005.
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        flags |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        flags |= MK_MBUTTON;
    }
    if (event.modifiers() & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

PixelPoint WindowCore::PointOf(const QSinglePointEvent& event) {
    const QPoint point = event.position().toPoint();
    return {point.x(), point.y()};
}

}  // namespace tarveny
