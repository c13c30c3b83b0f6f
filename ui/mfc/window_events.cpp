#include "ui/mfc/window_events.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/timer_suspension.h"
#include "ui/mfc/message_target.h"

namespace tarveny {
namespace {

struct BusyWindow {
    QPointer<QWidget> window;
    QPointer<QWidget> cancelControl;
};

struct WindowEventState {
    std::vector<BusyWindow> busyWindows;
    std::vector<QPointer<QWidget>> deferredCloses;
    int pumpDepth = 0;
    int timerHolds = 0;
    // The key event last offered and where its walk began: Qt hands an ignored key on to
    // the parent widgets, and the walk must run once per key.
    const QEvent* lastWalkedKey = nullptr;
    QPointer<QWidget> lastWalkStart;
};

WindowEventState& EventState() {
    static WindowEventState state;
    return state;
}

void ForgetDeadBusyWindows(WindowEventState& state) {
    std::erase_if(state.busyWindows, [](const BusyWindow& busy) { return busy.window.isNull(); });
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
    }
}

bool IsCancelControlInput(const WindowEventState& state, QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr) {
        return false;
    }
    return std::any_of(state.busyWindows.begin(), state.busyWindows.end(),
                       [widget](const BusyWindow& busy) {
                           QWidget* cancel = busy.cancelControl.data();
                           return cancel != nullptr &&
                                  (cancel == widget || cancel->isAncestorOf(widget));
                       });
}

// Offers the key to the windows from the receiver outwards, up to its top-level window.
bool WalkPreTranslate(WindowEventState& state, QWidget* start, QKeyEvent& key) {
    if (state.lastWalkedKey == &key && state.lastWalkStart != nullptr &&
        (state.lastWalkStart == start || start->isAncestorOf(state.lastWalkStart))) {
        return false;
    }
    state.lastWalkedKey = &key;
    state.lastWalkStart = start;
    for (QWidget* window = start; window != nullptr; window = window->parentWidget()) {
        if (auto* target = dynamic_cast<MessageTarget*>(window)) {
            if (target->PreTranslateKey(key)) {
                return true;
            }
        }
        if (window->isWindow()) {
            break;
        }
    }
    return false;
}

class WindowEventFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        WindowEventState& state = EventState();
        if (event->type() == QEvent::Close && AnyWindowBusy()) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
                event->ignore();
                state.deferredCloses.emplace_back(widget);
                return true;
            }
        }
        if (state.pumpDepth > 0 && IsUserInput(event->type())) {
            return !IsCancelControlInput(state, watched);
        }
        if (event->type() == QEvent::KeyPress) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                return WalkPreTranslate(state, widget, static_cast<QKeyEvent&>(*event));
            }
        }
        return false;
    }
};

void CarryOutDeferredCloses(WindowEventState& state) {
    std::vector<QPointer<QWidget>> closes;
    closes.swap(state.deferredCloses);
    for (const QPointer<QWidget>& window : closes) {
        if (!window.isNull()) {
            QMetaObject::invokeMethod(window.data(), &QWidget::close, Qt::QueuedConnection);
        }
    }
}

}  // namespace

void InstallWindowEvents() {
    static QPointer<QCoreApplication> installedInto;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || installedInto == application) {
        return;
    }
    installedInto = application;
    auto* filter = new WindowEventFilter;
    filter->setParent(application);
    application->installEventFilter(filter);
}

void SetWindowBusy(QWidget* window, QWidget* cancelControl, bool busy) {
    WindowEventState& state = EventState();
    ForgetDeadBusyWindows(state);
    std::erase_if(state.busyWindows,
                  [window](const BusyWindow& entry) { return entry.window == window; });
    if (busy) {
        state.busyWindows.push_back({window, cancelControl});
    } else if (state.busyWindows.empty()) {
        CarryOutDeferredCloses(state);
    }
}

bool AnyWindowBusy() {
    WindowEventState& state = EventState();
    ForgetDeadBusyWindows(state);
    return !state.busyWindows.empty();
}

ProgressPump::ProgressPump() {
    ++EventState().pumpDepth;
}

ProgressPump::~ProgressPump() {
    --EventState().pumpDepth;
}

void ProgressPump::RunOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool IsProgressPumpRunning() {
    return EventState().pumpDepth > 0;
}

TimerHold::TimerHold() {
    ++EventState().timerHolds;
}

TimerHold::~TimerHold() {
    --EventState().timerHolds;
}

bool ShouldDeliverTimers() {
    return !TimersSuspended() && !IsProgressPumpRunning() && EventState().timerHolds == 0;
}

}  // namespace tarveny
