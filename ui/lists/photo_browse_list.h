#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <QTimer>

#include "ui/lists/list_skin.h"
#include "ui/lists/photo_selection.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The grid of the photo chooser: the photos of a folder, of which the user picks at most
// a given number by clicking, Shift or Ctrl clicking or dragging a selection band. While
// the band is dragged within 50 pixels of the top or 60 of the bottom, the owner scrolls
// the list 25 pixels every 100 ms (OnListAutoScroll). Photos that cannot be read say so
// and cannot be picked. The arrow keys move and pick as clicks do (Shift and Ctrl too),
// Ctrl+A picks as many as may be, and Enter takes the picked photos.
class CPhotoBrowseList : public CThumbListCtrl {
public:
    static constexpr int32_t kAutoScrollStep = 25;

    CPhotoBrowseList(CAppDialog* owner, int32_t maxSelected, QWidget* parent = nullptr);

    // A click or band that meets photos that cannot be read leaves them unpicked and, when
    // the button is released, says so once for all of them (the prompt service).
    //
    // Appends a photo (not selected); Shift clicks then need a new anchor.
    void AddPhoto(const std::string& path);
    // Applies a selection band given by two corners in content coordinates (client point
    // plus scroll position), then lets the owner update its controls.
    void SelectInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t keys);
    // Keeps every photo's selected flag, and puts it back (the band is applied over it).
    void SaveSelection();
    void RestoreSelection();

    bool IsBanding() const { return bandActive_; }
    bool IsAutoScrolling() const { return autoScroll_.isActive(); }
    // One step of the band's automatic scrolling (its timer's tick): the owner scrolls,
    // and the band, whose end stays under the pointer, is applied again.
    void StepAutoScroll();
    int32_t GetAnchorIndex() const { return selection_.GetAnchor(); }

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    void PaintOverlay(QPainter& painter, const PixelRect& client) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override { return cell; }
    void OnKeySelect(int32_t index, uint32_t keys) override;
    bool OnSelectAllKey() override;
    bool OnEnterKey(int32_t index) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<PhotoPick> Picks() const;
    void ApplyPicks(const std::vector<PhotoPick>& picks);
    // The loaded photo whose cell holds the client point, or -1.
    int32_t LoadedPhotoAt(QPoint point) const;
    QPoint ToContent(QPoint point) const;
    // The band from its start to the point, applied over the saved selection.
    void ApplyBand(QPoint point);
    void TellOwner();
    // Notes the unreadable photos among those a click or band met; the release of the
    // button tells the user of them all at once.
    void NoteUnreadable(std::span<const int32_t> indices);
    void ReportUnreadable();

    PhotoSelection selection_;
    std::vector<PhotoPick> savedPicks_;
    std::set<int32_t> unreadableMet_;
    SkinPicture framePicture_;
    SkinPicture waitingPicture_;
    bool buttonDown_ = false;
    bool bandActive_ = false;
    // In content coordinates (client point plus scroll position).
    QPoint bandStart_;
    QPoint bandEnd_;
    uint32_t pressKeys_ = 0;
    QPoint lastMouse_;
    QTimer autoScroll_;
    bool scrollUp_ = false;
};

}  // namespace tarveny
