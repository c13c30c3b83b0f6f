#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ui/lists/list_skin.h"
#include "ui/lists/photo_selection.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The grid of the photo chooser: the photos of a folder, of which the user picks at most
// a given number by clicking, Shift or Ctrl clicking or dragging a selection band, which
// scrolls the list (through the owner) when it is dragged past an edge. Photos that cannot
// be read say so and cannot be picked. The arrow keys move and pick as clicks do (Shift
// and Ctrl too), Ctrl+A picks as many as may be, and Enter takes the picked photos.
class CPhotoBrowseList : public CThumbListCtrl {
public:
    // The automatic scrolling timer while a band is dragged near an edge.
    static constexpr int32_t kAutoScrollTimer = 13;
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
    // Keeps every photo's selected flag, and puts it back.
    void SaveSelection();
    void RestoreSelection();

    bool IsBanding() const { return bandActive_; }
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
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnTimer(int32_t id) override;

private:
    std::vector<PhotoPick> Picks() const;
    void ApplyPicks(const std::vector<PhotoPick>& picks);
    // The loaded photo whose cell holds the client point, or -1.
    int32_t LoadedPhotoAt(PixelPoint point) const;
    PixelPoint ToContent(PixelPoint point) const;
    void UpdateAutoScroll(PixelPoint point);
    void TellOwner();
    // Notes the unreadable photos among those a click or band met; the release of the
    // button tells the user of them all at once.
    void NoteUnreadable(std::span<const int32_t> indices);
    void ReportUnreadable();

    PhotoSelection selection_;
    std::set<int32_t> unreadableMet_;
    SkinPicture framePicture_;
    SkinPicture waitingPicture_;
    bool buttonDown_ = false;
    bool bandActive_ = false;
    PixelPoint bandStart_;
    PixelPoint bandEnd_;
    bool scrollUp_ = false;
    uint32_t pressKeys_ = 0;
    PixelPoint lastMouse_;
};

}  // namespace tarveny
