#pragma once

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QResizeEvent>
#include <QWidget>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/drawing/painter_dc.h"
#include "platform/drawing/pixel_rect.h"
#include "ui/mfc/message_target.h"
#include "ui/mfc/window_core.h"

class QDialog;

namespace tarveny {

// A Qt widget with the window protocol the program's windows are written against: paint
// through a device context, the mouse handlers with their MK_ flags, timers by id, the
// mouse capture, focus and size handlers. QtBase is QWidget for plain windows, QDialog for
// dialogs, or a Qt control class whose own behaviour is kept (a button still clicks).
//
// Painting: the window paints itself whole in OnEraseBkgnd (background) and OnPaint (the
// rest); Qt never erases it first.
template <class QtBase>
class MfcWindow : public QtBase, public MessageTarget {
public:
    template <class... Args>
    explicit MfcWindow(Args&&... args)
        : QtBase(std::forward<Args>(args)...),
          core_(*this, [this](int32_t id) { OnTimer(id); }) {
        this->setAttribute(Qt::WA_OpaquePaintEvent);
        this->setMouseTracking(true);
    }

    // Timers by id: OnTimer(id) every `milliseconds` until killed. Ticks are dropped while
    // the program waits for another program or pumps a long operation's events.
    void SetTimer(int32_t id, int32_t milliseconds) { core_.SetTimer(id, milliseconds); }
    void KillTimer(int32_t id) { core_.KillTimer(id); }
    bool HasTimer(int32_t id) const { return core_.HasTimer(id); }
    // One tick of a running timer, as the clock would give it (tests drive timers this
    // way); nothing for a timer that is not running.
    void DeliverTimer(int32_t id) {
        if (core_.HasTimer(id)) {
            core_.Tick(id);
        }
    }

    void SetCapture() { core_.SetCapture(); }
    void ReleaseCapture() { core_.ReleaseCapture(); }
    bool HasCapture() const { return core_.HasCapture(); }

    // Repaints without erasing.
    void Invalidate() { this->update(); }
    PixelRect GetClientRect() const { return {0, 0, this->width(), this->height()}; }
    // The window's rectangle in screen coordinates.
    PixelRect GetWindowRect() const {
        const QPoint topLeft = this->mapToGlobal(QPoint(0, 0));
        return PixelRect::FromSize(topLeft.x(), topLeft.y(), this->width(), this->height());
    }
    PixelPoint ClientToScreen(PixelPoint point) const {
        const QPoint screen = this->mapToGlobal(QPoint(point.x, point.y));
        return {screen.x(), screen.y()};
    }
    PixelPoint ScreenToClient(PixelPoint point) const {
        const QPoint client = this->mapFromGlobal(QPoint(point.x, point.y));
        return {client.x(), client.y()};
    }

    bool PreTranslateKey(QKeyEvent&) override { return false; }

protected:
    virtual void OnEraseBkgnd(CDC&) {}
    virtual void OnPaint(CDC&) {}
    virtual void OnLButtonDown(uint32_t, PixelPoint) {}
    virtual void OnLButtonUp(uint32_t, PixelPoint) {}
    virtual void OnLButtonDblClk(uint32_t, PixelPoint) {}
    virtual void OnRButtonDown(uint32_t, PixelPoint) {}
    virtual void OnRButtonUp(uint32_t, PixelPoint) {}
    virtual void OnMouseMove(uint32_t, PixelPoint) {}
    // The mouse came over the window, and left it.
    virtual void OnMouseHover() {}
    virtual void OnMouseLeave() {}
    virtual void OnSize(int32_t, int32_t) {}
    virtual void OnTimer(int32_t) {}

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PainterDC dc(&painter);
        OnEraseBkgnd(dc);
        OnPaint(dc);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if constexpr (kQtBaseHandlesMouse) {
            QtBase::mousePressEvent(event);
        }
        if (event->button() == Qt::LeftButton) {
            OnLButtonDown(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
        } else if (event->button() == Qt::RightButton) {
            OnRButtonDown(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
        }
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if constexpr (kQtBaseHandlesMouse) {
            QtBase::mouseReleaseEvent(event);
        }
        if (event->button() == Qt::LeftButton) {
            OnLButtonUp(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
        } else if (event->button() == Qt::RightButton) {
            OnRButtonUp(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
        }
        event->accept();
    }
    // A double click is only a double click: the press handler does not run again.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            OnLButtonDblClk(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
        }
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if constexpr (kQtBaseHandlesMouse) {
            QtBase::mouseMoveEvent(event);
        }
        OnMouseMove(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
        event->accept();
    }
    void enterEvent(QEnterEvent* event) override {
        QtBase::enterEvent(event);
        OnMouseHover();
    }
    void leaveEvent(QEvent* event) override {
        QtBase::leaveEvent(event);
        OnMouseLeave();
    }
    void resizeEvent(QResizeEvent* event) override {
        QtBase::resizeEvent(event);
        OnSize(event->size().width(), event->size().height());
    }

private:
    // Plain windows and dialogs take every click themselves, as windows do; a Qt control
    // keeps its own handling (a button still presses and clicks).
    static constexpr bool kQtBaseHandlesMouse =
        !std::is_same_v<QtBase, QWidget> && !std::is_same_v<QtBase, QDialog>;

    WindowCore core_;
};

}  // namespace tarveny
