#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "show/template/photo_slot.h"
#include "ui/mfc/cwnd.h"
#include "ui/views/photo_view_geometry.h"

namespace tarveny {

class CAppDialog;
class CMemDC;

// The photo of one slot fitted into a panel, with the slot's crop rectangle (crop mode) or
// its window on the photo (position mode) as a dotted frame that an editable view lets the
// user drag: the crop's corners, or the photo itself and its zoom. A caption (a name and a
// percentage) can stand in for the photo. The owner is told after each drag step
// (UpdateControls, which repaints the view) and when a drag ends (OnViewDragEnd).
class CPhotoView : public CWnd {
public:
    static constexpr int32_t kPositionMode = 0;
    static constexpr int32_t kCropMode = 1;

    CPhotoView(CAppDialog* owner, int32_t mode, bool editable, QWidget* parent = nullptr);
    ~CPhotoView() override;

    // The slot shown (null: none); the next paint draws its photo anew.
    void SetPhoto(PhotoSlot* slot);
    PhotoSlot* GetPhoto() const { return slot_; }
    void EnableMouse(bool on) { mouseEnabled_ = on; }
    void SetEditable(bool on);
    void SetCaption(float fraction, std::string name);
    void HideCaption() { captionShown_ = false; }
    // "name (75%)": the fraction × 100, truncated.
    std::string CaptionText() const;

    // The client rectangle less 30 pixels left and right and 15 at the top and bottom.
    PixelRect GetPanelRect() const;
    // The scale of the photo in the panel (at most 1); 1 without a slot.
    float GetZoom() const;
    void PhotoToView(float& x, float& y) const;
    void ViewToPhoto(float& x, float& y) const;
    // The frame (crop rectangle or window) in client coordinates; empty without a slot.
    PhotoRect GetFrameRect() const;
    // The slot-sized rectangle around the offset in client coordinates; empty without one.
    PhotoRect GetPhotoRect() const;
    PhotoViewPart HitTestPart(int32_t x, int32_t y) const;
    // One step of the drag under way, from the values at the press; final at the release.
    void Drag(int32_t x, int32_t y, bool final);
    PhotoViewPart GetGrabbedPart() const { return grabbed_; }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandlesMouse() const { return mouseEnabled_ && editable_; }
    void SetCursorForPart(PhotoViewPart part);
    void PaintPhoto(CDC& dc, const PixelRect& panel);
    void PaintFrame(CDC& dc);
    PhotoRect ToView(PhotoRect rect) const;
    void NotifyOwner() const;

    CAppDialog* owner_;
    std::unique_ptr<CMemDC> cache_;
    PhotoSlot* slot_ = nullptr;
    PhotoViewPart grabbed_ = PhotoViewPart::None;
    PixelPoint dragStart_;
    PhotoRect frameAtPress_;
    float offsetXAtPress_ = 0;
    float offsetYAtPress_ = 0;
    PhotoCrop cropAtPress_;
    bool cropMode_;
    bool editable_;
    bool captionShown_ = false;
    float captionFraction_ = 0;
    std::string captionName_;
    bool mouseEnabled_ = true;
    // What this view last rendered: the panel and the photo change count.
    PixelRect lastPanel_;
    uint64_t renderedChangeCount_ = 0;
};

}  // namespace tarveny
