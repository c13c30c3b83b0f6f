#pragma once

#include <cstdint>
#include <string>

#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class MainMenuServices;

// A one-column list of names (the show folders of the main menu, the lists of names of the
// template choice page and the new-show dialog): a selected row, a hot row under a show
// dragged over it (the main menu's folders take the drop), a click or the arrow keys that
// choose a row and, when asked for, right clicks for a context menu. Names hold no
// pictures, so nothing ever loads.
class CNameListCtrl : public CThumbListCtrl {
public:
    static constexpr int32_t kRowHeight = 20;

    CNameListCtrl(CAppDialog* owner, bool rightClick, int32_t rowWidth, QWidget* parent = nullptr);

    // Appends a name (the file-name part of the path); with select it becomes the selected
    // row.
    void AddName(const std::string& path, bool select);
    // The caption of the selected row; empty when there is none.
    std::string GetSelectedName() const;
    int32_t GetSelectedIndex() const { return selectedIndex_; }
    // Selects row i and makes it the selected row (other rows keep their flags).
    void SelectIndex(int32_t index);
    // Selects the first row of that name, ignoring case; false when there is none.
    bool SelectByName(const std::string& name);
    // The path of the row under the screen point, or empty.
    std::string GetPathAt(PixelPoint screenPoint) const;
    // The row under the screen point becomes the hot row (with on; else none), repainted.
    void SetHotRowAt(PixelPoint screenPoint, bool on);
    int32_t GetHotRow() const { return hotRow_; }
    // While off, clicks, right clicks, keys and moves are ignored.
    void EnableInput(bool enabled) { inputEnabled_ = enabled; }

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override { return cell; }
    void mousePressEvent(QMouseEvent* event) override;
    void OnKeySelect(int32_t index, uint32_t keys) override;
    bool OnEnterKey(int32_t index) override;

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The row under a point of the viewport, or -1.
    int32_t RowAt(QPoint point) const { return HitTest({point.x(), point.y()}); }
    // The row becomes the selected one and the owner hears of it.
    void ChooseRow(int32_t row);
    // The main menu, when a show dragged with that data may be dropped on a folder here.
    MainMenuServices* ShowDropTarget(const QMimeData* data) const;

    int32_t selectedIndex_ = 0;
    bool rightClick_;
    bool inputEnabled_ = true;
    int32_t hotRow_ = -1;
};

}  // namespace tarveny
