#pragma once

#include <cstdint>
#include <vector>

#include "ui/lists/list_skin.h"
#include "ui/lists/photo_strip_options.h"
#include "ui/lists/photo_strip_rules.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class CSlotThumbItem;
class PhotoSlot;
class TextItem;

// The grid of the show's photos that the collect-photos, decorate, print and wallpaper
// pages and the transition editor embed: each cell a photo slot with its caption. On top
// of the thumbnail list it paints cell pictures, captions, corner brackets on the current
// photo and frames on the marked ones; Ctrl and Shift clicks (and the arrow keys) mark
// photos, Ctrl+A marks them all, photos can be dragged to a new place (the view scrolls
// while the drag is within 20 pixels of its top or bottom edge), and in check-box mode each
// photo has a check box with a tip.
//
// The owner hears of it through Apply (every press), OnItemDoubleClicked (a photo made
// current, or null), OnItemSelected (a check box toggled) and OnItemMoved.
class CPhotoLView : public CThumbListCtrl {
public:
    static constexpr const char* kCheckTip = "Check to print photo";

    CPhotoLView(CAppDialog* owner, const PhotoStripOptions& options, QWidget* parent = nullptr);

    // A photo slot with its caption item (may be null); selected makes it the current and
    // a marked photo.
    CSlotThumbItem* AddItem(PhotoSlot& slot, const TextItem* caption, bool selected, bool atFront);
    CSlotThumbItem* GetSlotItem(int32_t index) const;
    CSlotThumbItem* FindItemBySlot(const PhotoSlot* slot) const;

    // Clicks select only while selectable; with input off every mouse event is ignored.
    void SetSelectable(bool selectable) { selectable_ = selectable; }
    void EnableInput(bool enable) { inputEnabled_ = enable; }
    bool IsSelectable() const { return selectable_; }
    bool IsInputEnabled() const { return inputEnabled_; }

    int32_t GetCheckedCount() const;
    // n when at least n + 1 photos are checked, else -1.
    int32_t FindChecked(int32_t n) const;

    const PhotoStripOptions& Options() const { return options_; }
    bool IsDragging() const { return dragging_; }
    // Where the dragged photo would land now; no target when no drag is under way.
    PhotoDrop CurrentDrop() const;
    std::string TipAt(PixelPoint point, PixelRect* zone) const override;

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    void PaintOverlay(QPainter& painter, const PixelRect& client) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override { return cell; }
    void OnKeySelect(int32_t index, uint32_t keys) override;
    bool OnSelectAllKey() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ApplyLayoutOptions();
    std::vector<VisiblePhotoCell> VisibleCells() const;
    void DrawCaption(QPainter& painter, const CSlotThumbItem& item, const PixelRect& area) const;
    void DrawSelectionMarks(QPainter& painter, const CSlotThumbItem& item, const PixelRect& cell) const;
    // The loaded photo whose check box holds the point while the strip is selectable, or -1.
    int32_t CheckBoxAt(PixelPoint point) const;
    bool ToggleCheckBox(int32_t index);
    void ClickPhoto(int32_t index, uint32_t flags);
    // A drag of this strip's photo that the strip may take.
    bool IsOwnDrag(const QMimeData* data) const;
    // The dragged photo and the point the drag is at.
    void TrackDrag(const QDropEvent& event);
    void EndDrag();

    PhotoStripOptions options_;
    SkinPicture normalPicture_;
    SkinPicture notLoadedPicture_;
    SkinPicture checkedPicture_;
    bool selectable_ = true;
    bool inputEnabled_ = true;
    int32_t pressed_ = -1;
    QPoint pressPoint_;
    bool dragging_ = false;
    PixelPoint dragPoint_;
};

}  // namespace tarveny
