/*
 * Lets grid items be dragged with the mouse and dropped on another widget. PressItem records the
 * item and the point, OnMouseMove starts the drag once the mouse has gone far enough, and a filter
 * on the target widget finds the source grid from the drag's mime data and calls its DropAt. The
 * pressed index is the shared state: -1 means that no drag may start.
 */
#include "ui/lists/drag_grid_ctrl.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <utility>

#include "ui/lists/thumb_image.h"
#include "ui/lists/thumb_item.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Takes the items dragged out of the grids on the widget it watches.
class GridItemDropFilter final : public QObject {
public:
    // The target widget is the parent, so Qt deletes the filter together with it.
    explicit GridItemDropFilter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* move = static_cast<QDragMoveEvent*>(event);
                if (SourceOf(*move) == nullptr) {
                    // False leaves drags from elsewhere to the widget's own handling.
                    return false;
                }
                move->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                CDragGridCtrl* grid = SourceOf(*drop);
                const std::vector<int32_t> rows = CThumbListCtrl::DraggedRows(drop->mimeData());
                auto* target = qobject_cast<QWidget*>(watched);
                if (grid == nullptr || rows.empty() || target == nullptr) {
                    return false;
                }
                drop->acceptProposedAction();
                const QPoint screen = target->mapToGlobal(drop->position().toPoint());
                // A drag carries a single row, put in by OnMouseMove, so the first is the whole
                // list.
                grid->DropAt({screen.x(), screen.y()}, rows.front());
                return true;
            }
            default:
                return QObject::eventFilter(watched, event);
        }
    }

private:
    // Null for a drag whose source is not a drag grid, such as another kind of thumbnail list.
    static CDragGridCtrl* SourceOf(const QDropEvent& event) {
        return dynamic_cast<CDragGridCtrl*>(CThumbListCtrl::DragSource(event.mimeData()));
    }
};

}  // namespace

CDragGridCtrl::CDragGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent)
    : CTipGridCtrl(owner, captions, std::move(look), parent) {}

CDragGridCtrl::~CDragGridCtrl() = default;

void CDragGridCtrl::AcceptDropsOn(QWidget& target) {
    target.setAcceptDrops(true);
    target.installEventFilter(new GridItemDropFilter(&target));
}

void CDragGridCtrl::PressItem(int32_t index, PixelPoint point) {
    pressedIndex_ = index;
    pressPoint_ = point;
}

void CDragGridCtrl::OnMouseMove(uint32_t flags, PixelPoint point) {
    // A move without the left button also drops a stale press, for instance when the button was
    // released where this grid did not see it.
    if (pressedIndex_ < 0 || (flags & MK_LBUTTON) == 0) {
        pressedIndex_ = -1;
        TrackHover(point);
        if (ItemAt(point) < 0) {
            DeselectAll();
        }
        return;
    }
    const int32_t dx = point.x - pressPoint_.x;
    const int32_t dy = point.y - pressPoint_.y;
    // Squares are compared to avoid a root: with a start distance of 10, a move by (6, 7) gives 85
    // and waits, while (6, 8) gives 100 and starts the drag.
    if (dx * dx + dy * dy < QApplication::startDragDistance() * QApplication::startDragDistance()) {
        return;
    }
    const auto* item = dynamic_cast<const CThumbItem*>(GetItem(pressedIndex_));
    const int32_t index = pressedIndex_;
    // Cleared before the drag runs, so that later moves cannot start a second one from the same
    // press.
    pressedIndex_ = -1;
    if (item == nullptr) {
        return;
    }
    dragging_ = true;
    DragRows({index}, DragPictureOf(item->GetImage(), devicePixelRatioF()));
    dragging_ = false;
}

void CDragGridCtrl::OnLButtonUp(uint32_t /*flags*/, PixelPoint /*point*/) {
    pressedIndex_ = -1;
}

}  // namespace tarveny
