#include "ui/lists/list_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "ui/controls/scroll_bar_geometry.h"
#include "ui/controls/skin_scroll_bar.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {
namespace {

struct ListScrollInfo {
    int32_t range = 0;
    int32_t page = 0;
    int32_t position = 0;
};

ListScrollInfo ListScrollOf(const CThumbListCtrl& list, ListScrollAxis axis) {
    ListScrollInfo info;
    if (axis == ListScrollAxis::Vertical) {
        list.GetVScrollInfo(&info.range, &info.page, &info.position);
    } else {
        list.GetHScrollInfo(&info.range, &info.page, &info.position);
    }
    return info;
}

// Hands the wheel turned over a skinned bar to the view it scrolls.
class BarWheelForwarder final : public QObject {
public:
    BarWheelForwarder(QAbstractScrollArea& view, QObject* parent) : QObject(parent), view_(&view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || view_.isNull()) {
            return QObject::eventFilter(watched, event);
        }
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QWidget* viewport = view_->viewport();
        QWheelEvent forwarded(viewport->rect().center(), viewport->mapToGlobal(viewport->rect().center()),
                              wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                              wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(viewport, &forwarded);
        return true;
    }

private:
    QPointer<QAbstractScrollArea> view_;
};

}  // namespace

void BindScrollBar(QAbstractScrollArea& view, CSkinScrollBar& bar) {
    QScrollBar* state = bar.IsHorizontal() ? view.horizontalScrollBar() : view.verticalScrollBar();
    const auto show = [&bar, state] {
        bar.SetScrollInfo(state->maximum() + state->pageStep(), state->pageStep(), state->value());
    };
    QObject::connect(state, &QScrollBar::valueChanged, &bar, show);
    QObject::connect(state, &QScrollBar::rangeChanged, &bar, show);
    bar.installEventFilter(new BarWheelForwarder(view, &bar));
    show();
}

bool ScrollByWheel(QScrollBar& bar, const QWheelEvent& wheel, int32_t& remainder) {
    int32_t pixels = 0;
    if (!wheel.pixelDelta().isNull()) {
        const QPoint delta = wheel.pixelDelta();
        pixels = -(delta.y() != 0 ? delta.y() : delta.x());
    } else {
        const QPoint angle = wheel.angleDelta();
        const int32_t eighths = angle.y() != 0 ? angle.y() : angle.x();
        // High-resolution wheels send parts of a notch (120): they add up.
        const int32_t scaled = -eighths * QApplication::wheelScrollLines() * bar.singleStep() + remainder;
        pixels = scaled / 120;
        remainder = scaled % 120;
    }
    const int32_t before = bar.value();
    bar.setValue(before + pixels);
    return bar.value() != before;
}

void BindScrollBar(QAbstractScrollArea* view, CSkinScrollBar* bar) {
    if (view != nullptr && bar != nullptr) {
        BindScrollBar(*view, *bar);
    }
}

void ShowListScrollOnBar(const CThumbListCtrl& list, CSkinScrollBar& bar, ListScrollAxis axis) {
    const ListScrollInfo info = ListScrollOf(list, axis);
    bar.SetScrollInfo(info.range, info.page, info.position);
}

void ScrollListFromBar(CThumbListCtrl& list, ListScrollAxis axis, int32_t code, int32_t position) {
    const ListScrollInfo info = ListScrollOf(list, axis);
    const int32_t target = std::clamp(ScrollBarTarget(code, position, info.position), 0,
                                      std::max(0, info.range - info.page));
    if (axis == ListScrollAxis::Vertical) {
        list.SetVScrollPos(target);
    } else {
        list.SetHScrollPos(target);
    }
}

}  // namespace tarveny
