#include "ui/mfc/window_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/timer_suspension.h"
#include "ui/mfc/message_target.h"

namespace tarveny {
namespace {

struct WindowLayerState {
    // Qt hands a key its receiver ignored on to the receiver's parent, the same event each
    // time: the walk runs at the first receiver only. A receiver that is the parent of the
    // last one, with the same event, is such a hand-on. The next key may reuse the
    // event's address, so a key release or shortcut check (which come between two key
    // presses) forgets the last key.
    const QEvent* lastKey = nullptr;
    QPointer<QWidget> lastReceiver;
    int timerHolds = 0;
};

WindowLayerState& LayerState() {
    static WindowLayerState state;
    return state;
}

bool IsHandedOn(const WindowLayerState& state, const QWidget& receiver, const QEvent& key) {
    return state.lastKey == &key && state.lastReceiver != nullptr &&
           state.lastReceiver->parentWidget() == &receiver;
}

// Offers the key to the windows from the receiver outwards, up to its top-level window.
bool WalkPreTranslate(QWidget& start, QKeyEvent& key) {
    for (QWidget* window = &start; window != nullptr; window = window->parentWidget()) {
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
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) {
            LayerState().lastKey = nullptr;
            return false;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            return false;
        }
        WindowLayerState& state = LayerState();
        const bool handedOn = IsHandedOn(state, *widget, *event);
        state.lastKey = event;
        state.lastReceiver = widget;
        return !handedOn && WalkPreTranslate(*widget, static_cast<QKeyEvent&>(*event));
    }
};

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

TimerHold::TimerHold() {
    ++LayerState().timerHolds;
}

TimerHold::~TimerHold() {
    --LayerState().timerHolds;
}

bool ShouldDeliverTimers() {
    return !TimersSuspended() && LayerState().timerHolds == 0;
}

}  // namespace tarveny
