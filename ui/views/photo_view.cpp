/*
 * Shows a slot's photo in a panel and turns mouse drags on its frame into changes of the slot. A
 * press records the part hit and the slot's values; Drag then computes the new crop, offset or
 * zoom from them, writes it to the slot and tells the owner. Painting and hit testing both take
 * the frame from GetFrameRect, so handles are grabbed where they are drawn. The photo is kept in a
 * cached bitmap, drawn again when the panel or the process-wide photo change count differs.
 */
#include "ui/views/photo_view.h"

#include <QKeyEvent>

#include <cmath>

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/cursors.h"
#include "ui/services/photo_image_changes.h"

namespace tarveny {
namespace {

constexpr uint32_t kPhotoViewWhite = 0xFFFFFF;
constexpr uint32_t kCaptionBack = 0x828282;
constexpr uint32_t kCaptionText = 0xDCDCDC;

bool IsCorner(PhotoViewPart part) {
    return part != PhotoViewPart::None && part != PhotoViewPart::Inside;
}

int32_t Whole(float value) {
    // Truncates towards zero: 12.9 gives 12 and -3.7 gives -3.
    return static_cast<int32_t>(value);
}

void DrawHandle(CDC& dc, int32_t x, int32_t y) {
    const PixelRect handle{x - 5, y - 5, x + 5, y + 5};
    dc.FillSolidRect(handle, kPhotoViewWhite);
    dc.FrameRect(handle, 0);
}

}  // namespace

// A mode other than kCropMode acts as position mode. ClickFocus lets the view receive keys after a
// click.
CPhotoView::CPhotoView(CAppDialog* owner, int32_t mode, bool editable, QWidget* parent)
    : CWnd(parent != nullptr ? parent : owner), owner_(owner), cropMode_(mode == kCropMode), editable_(editable) {
    setFocusPolicy(Qt::ClickFocus);
}

CPhotoView::~CPhotoView() = default;

void CPhotoView::SetPhoto(PhotoSlot* slot) {
    slot_ = slot;
    // The cache check does not look at the slot pointer, so the count is raised to get the new
    // photo drawn. The count is shared, so other views redraw theirs too.
    SetPhotoImageChanged();
    Invalidate();
}

void CPhotoView::SetEditable(bool on) {
    editable_ = on;
    Invalidate();
}

// Asks for no repaint itself; the caption appears with the next paint.
void CPhotoView::SetCaption(float fraction, std::string name) {
    captionFraction_ = fraction;
    captionName_ = std::move(name);
    captionShown_ = true;
}

std::string CPhotoView::CaptionText() const {
    return captionName_ + " (" + std::to_string(static_cast<int32_t>(captionFraction_ * 100)) + "%)";
}

PixelRect CPhotoView::GetPanelRect() const {
    return {30, 15, width() - 30, height() - 15};
}

float CPhotoView::GetZoom() const {
    if (slot_ == nullptr) {
        return 1.0f;
    }
    const PixelRect panel = GetPanelRect();
    return slot_->GetFitScale({static_cast<float>(panel.left), static_cast<float>(panel.top),
                               static_cast<float>(panel.right), static_cast<float>(panel.bottom)});
}

// Photo coordinates have their origin at the panel's centre. A 460 by 330 view has its panel at
// 30..430 by 15..315 with centre (230, 165), so at zoom 0.5 the photo point (100, -40) lands on
// (280, 145).
void CPhotoView::PhotoToView(float& x, float& y) const {
    const PixelRect panel = GetPanelRect();
    const float zoom = GetZoom();
    x = x * zoom + static_cast<float>((panel.left + panel.right) / 2);
    y = y * zoom + static_cast<float>((panel.top + panel.bottom) / 2);
}

// Not the inverse of PhotoToView: it scales without removing the centre, which suits distances
// such as a drag's dx and dy. The zoom must not be zero, which Drag checks first.
void CPhotoView::ViewToPhoto(float& x, float& y) const {
    const float zoom = GetZoom();
    x /= zoom;
    y /= zoom;
}

PhotoRect CPhotoView::ToView(PhotoRect rect) const {
    PhotoToView(rect.left, rect.top);
    PhotoToView(rect.right, rect.bottom);
    return rect;
}

PhotoRect CPhotoView::GetFrameRect() const {
    if (slot_ == nullptr) {
        return {};
    }
    return ToView(cropMode_ ? slot_->GetCropRect() : slot_->GetSlotRectAroundOffset());
}

PhotoRect CPhotoView::GetPhotoRect() const {
    return slot_ == nullptr ? PhotoRect{} : ToView(slot_->GetPhotoRectAroundOffset());
}

PhotoViewPart CPhotoView::HitTestPart(int32_t x, int32_t y) const {
    // In crop mode the inside of the frame is not tested, so a press there grabs a corner or
    // nothing.
    return slot_ == nullptr ? PhotoViewPart::None : HitTestPhotoFrame(GetFrameRect(), !cropMode_, {x, y});
}

void CPhotoView::NotifyOwner() const {
    if (owner_ != nullptr) {
        owner_->UpdateControls();
    }
}

// Measures from the press, not from the previous step, so rounding does not add up over many
// moves.
void CPhotoView::Drag(int32_t x, int32_t y, bool final) {
    if (slot_ == nullptr || grabbed_ == PhotoViewPart::None) {
        return;
    }
    const float zoom = GetZoom();
    // A zero zoom or size would make an endless value that the show would keep.
    if (!(zoom > 0)) {
        return;
    }
    float dx = static_cast<float>(x - dragStart_.x);
    float dy = static_cast<float>(y - dragStart_.y);
    if (cropMode_ && IsCorner(grabbed_)) {
        const int32_t width = slot_->GetPictureWidth();
        const int32_t height = slot_->GetPictureHeight();
        if (width <= 0 || height <= 0) {
            return;
        }
        // Crop edges are fractions of the picture: 20 pixels at zoom 0.5 are 40 photo units, which
        // move an edge of an 800 wide picture by 0.05.
        ViewToPhoto(dx, dy);
        const PhotoCrop crop = CropDragStep(grabbed_, cropAtPress_, dx / static_cast<float>(width),
                                            dy / static_cast<float>(height));
        slot_->SetCropLeft(crop.left);
        slot_->SetCropRight(crop.right);
        slot_->SetCropTop(crop.top);
        slot_->SetCropBottom(crop.bottom);
    } else if (grabbed_ == PhotoViewPart::Inside) {
        ViewToPhoto(dx, dy);
        slot_->SetOffsetX(Whole(offsetXAtPress_ + dx), false);
        slot_->SetOffsetY(Whole(offsetYAtPress_ + dy), false);
    } else if (const std::optional<float> zoomed = CornerZoomStep(grabbed_, frameAtPress_, GetPhotoRect(), dx)) {
        // CornerZoomStep works in view pixels, so dx went in unscaled. When it yields nothing, the
        // slot keeps its zoom.
        slot_->SetZoomX(*zoomed, false);
        slot_->SetZoomY(*zoomed, false);
    }
    if (final && IsCorner(grabbed_)) {
        // Left to the release; until then the crop is stored just as the mouse gives it.
        slot_->NormalizeCrop();
    }
    NotifyOwner();
}

void CPhotoView::SetCursorForPart(PhotoViewPart part) {
    switch (part) {
        case PhotoViewPart::None:
            unsetCursor();
            break;
        case PhotoViewPart::Inside:
            setCursor(ResourceCursorShape(139));
            break;
        case PhotoViewPart::TopLeft:
        case PhotoViewPart::BottomRight:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case PhotoViewPart::TopRight:
        case PhotoViewPart::BottomLeft:
            setCursor(Qt::SizeBDiagCursor);
            break;
    }
}

void CPhotoView::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!HandlesMouse()) {
        return;
    }
    // The part, position and slot values must all be stored before the first Drag below, which
    // computes from them.
    grabbed_ = HitTestPart(point.x, point.y);
    dragStart_ = point;
    frameAtPress_ = GetFrameRect();
    if (slot_ != nullptr) {
        offsetXAtPress_ = static_cast<float>(slot_->GetOffsetX());
        offsetYAtPress_ = static_cast<float>(slot_->GetOffsetY());
        cropAtPress_ = slot_->GetCrop();
    }
    SetCursorForPart(grabbed_);
    SetCapture();
    if (grabbed_ != PhotoViewPart::None) {
        // A step of zero distance, through which the owner is told already at the press.
        Drag(point.x, point.y, false);
    }
}

void CPhotoView::OnMouseMove(uint32_t /*flags*/, PixelPoint point) {
    if (!HandlesMouse()) {
        return;
    }
    if (grabbed_ == PhotoViewPart::None) {
        SetCursorForPart(HitTestPart(point.x, point.y));
    } else {
        Drag(point.x, point.y, false);
    }
}

void CPhotoView::OnLButtonUp(uint32_t flags, PixelPoint point) {
    if (!HandlesMouse()) {
        return;
    }
    if (grabbed_ != PhotoViewPart::None) {
        Drag(point.x, point.y, true);
        if (owner_ != nullptr) {
            // Called while grabbed_ is still set, so the owner can ask GetGrabbedPart what was
            // dragged.
            owner_->OnViewDragEnd(this, flags, point.x, point.y);
        }
    }
    grabbed_ = PhotoViewPart::None;
    unsetCursor();
    ReleaseCapture();
}

void CPhotoView::keyPressEvent(QKeyEvent* event) {
    NotifyOwner();
    CWnd::keyPressEvent(event);
}

void CPhotoView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    // The bitmap is copied to the window when memory is destroyed, so the early return after the
    // caption shows its drawing too.
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    DrawRoundBox(memory, client, 0, kListCellColor, true);
    memory.SetClipRect({client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
    if (captionShown_) {
        memory.SelectLogFont(LogFont::Of("Verdana", 18, FW_BOLD));
        memory.SetBkColor(kCaptionBack);
        memory.SetTextColor(kCaptionText);
        const uint32_t oldAlign = memory.SetTextAlign(TA_CENTER | TA_TOP);
        // TA_TOP puts the top of the text, not its middle, on the vertical centre.
        memory.TextOut((client.left + client.right) / 2, (client.top + client.bottom) / 2, CaptionText());
        memory.SetTextAlign(oldAlign);
        return;
    }
    const PixelRect panel = GetPanelRect();
    if (slot_ != nullptr) {
        PaintPhoto(memory, panel);
        PaintFrame(memory);
    }
    // Set after PaintPhoto, which compares the new panel with the old one. The caption branch
    // skips this, so a resize under a caption is still noticed later.
    lastPanel_ = panel;
}

void CPhotoView::PaintPhoto(CDC& dc, const PixelRect& panel) {
    // Read before drawing: a change counted while DrawPhoto runs makes the next paint draw again.
    const uint64_t changes = PhotoImageChangeCount();
    if (cache_ == nullptr || panel != lastPanel_ || changes != renderedChangeCount_) {
        cache_ = std::make_unique<CMemDC>(&dc, PixelRect{0, 0, panel.Width(), panel.Height()}, CopyBack::Never);
        slot_->DrawPhoto(*cache_, cache_->GetRect(), slot_->GetBackgroundColor());
        renderedChangeCount_ = changes;
    }
    const StretchMode oldMode = dc.SetStretchMode(StretchMode::ColorOnColor);
    cache_->StretchTo(dc, panel);
    dc.SetStretchMode(oldMode);
}

void CPhotoView::PaintFrame(CDC& dc) {
    const PhotoRect frame = GetFrameRect();
    // XOR with white inverts the colours beneath, so the dots show on dark and light photos:
    // 0x202020 becomes 0xDFDFDF.
    const RasterOp oldOp = dc.SetRop2(RasterOp::XorPen);
    const Pen oldPen = dc.SelectPen({PenStyle::Dot, 1, kPhotoViewWhite});
    dc.MoveTo({Whole(frame.left), Whole(frame.top)});
    dc.LineTo({Whole(frame.right), Whole(frame.top)});
    dc.LineTo({Whole(frame.right), Whole(frame.bottom)});
    dc.LineTo({Whole(frame.left), Whole(frame.bottom)});
    dc.LineTo({Whole(frame.left), Whole(frame.top)});
    if (editable_) {
        if (!cropMode_) {
            dc.SelectPen({PenStyle::Solid, 2, kPhotoViewWhite});
            const float fx = (frame.left + frame.right) * 0.5f;
            const float fy = (frame.top + frame.bottom) * 0.5f;
            dc.MoveTo({Whole(fx - 6), Whole(fy)});
            dc.LineTo({Whole(fx + 6), Whole(fy)});
            dc.MoveTo({Whole(fx), Whole(fy - 6)});
            dc.LineTo({Whole(fx), Whole(fy + 6)});
        }
    }
    // This is the pen from before the dotted one; the cross's SelectPen result is not kept.
    dc.SelectPen(oldPen);
    dc.SetRop2(oldOp);
    if (editable_) {
        // The handles are centred on the same spots, 3 pixels outside the corners, that
        // HitTestPhotoFrame measures from.
        DrawHandle(dc, Whole(frame.right + 3), Whole(frame.top - 3));
        DrawHandle(dc, Whole(frame.left - 3), Whole(frame.bottom + 3));
        DrawHandle(dc, Whole(frame.left - 3), Whole(frame.top - 3));
        DrawHandle(dc, Whole(frame.right + 3), Whole(frame.bottom + 3));
    }
}

}  // namespace tarveny
