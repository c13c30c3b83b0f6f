#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/drawing/pixel_rect.h"

class QTimer;
class QWidget;
class QMouseEvent;
class QSinglePointEvent;

namespace tarveny {

// The window-type independent part of MfcWindow: timers by id, the mouse capture and the
// conversions of mouse events into the handlers' flags and points.
class WindowCore {
public:
    // deliverTimer is called with the id of a timer whose tick is due and not dropped.
    WindowCore(QWidget& widget, std::function<void(int32_t)> deliverTimer);
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;
    ~WindowCore();

    // Starts (or restarts) the timer of that id; a tick every `milliseconds`.
    void SetTimer(int32_t id, int32_t milliseconds);
    void KillTimer(int32_t id);
    bool HasTimer(int32_t id) const;
    // Hands a tick to the window unless the layer's timers are suspended.
    void Tick(int32_t id);

    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return capture_; }

    static uint32_t MouseFlags(const QSinglePointEvent& event);
    static PixelPoint PointOf(const QSinglePointEvent& event);

private:
    QWidget& widget_;
    std::function<void(int32_t)> deliverTimer_;
    std::map<int32_t, QPointer<QTimer>> timers_;
    bool capture_ = false;
};

}  // namespace tarveny
