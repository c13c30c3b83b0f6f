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
    // The key event last offered and where its walk began: Qt hands an ignored key on to
    // the parent widgets, and the walk must run once per key.
    const QEvent* lastWalkedKey = nullptr;
    QPointer<QWidget> lastWalkStart;
    int timerHolds = 0;
};

WindowLayerState& LayerState() {
    static WindowLayerState state;
    return state;
}

// Offers the key to the windows from the receiver outwards, up to its top-level window.
bool WalkPreTranslate(WindowLayerState& state, QWidget* start, QKeyEvent& key) {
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
        if (event->type() == QEvent::KeyPress) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                return WalkPreTranslate(LayerState(), widget, static_cast<QKeyEvent&>(*event));
            }
        }
        return false;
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
