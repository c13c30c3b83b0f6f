#include "ui/lists/photo_l_view.h"

#include <QApplication>
#include <QPalette>

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/corner_marks.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/cursors.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kPhotoStripBackground = 0xFBF8F3;  // RGB(243,248,251)
constexpr uint32_t kPhotoStripWhite = 0xFFFFFF;
constexpr uint32_t kPhotoStripMarkColor = 0x9696FF;  // RGB(255,150,150)
constexpr uint32_t kPhotoStripDropBar = 0xFF3C3C;  // RGB(60,60,255)
constexpr uint32_t kPhotoStripTipBox = 0xC8FFFF;  // RGB(255,255,200)
constexpr uint32_t kPhotoStripTipText = 0xE1FFFF;  // RGB(255,255,225)
constexpr uint32_t kPhotoStripEdges[] = {0xFFFFFE, 0xFDFCFA, 0xFCFAF6};
constexpr int32_t kPhotoStripDragCursor = 139;
constexpr int32_t kPhotoStripCheckCursor = 132;
// The hover tip has one kind: over a check box, whichever.
constexpr int32_t kPhotoStripOverCheckBox = 1;

uint32_t ButtonTextColor() {
    const QColor color = QApplication::palette().color(QPalette::ButtonText);
    return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
           static_cast<uint32_t>(color.blue()) << 16;
}

PixelRect Shrunk(const PixelRect& rect, int32_t by) {
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

CPhotoLView::CPhotoLView(CAppDialog* owner, const PhotoStripOptions& options, QWidget* parent)
    : CThumbListCtrl(owner, false, parent), options_(options) {
    ApplyLayoutOptions();
    SetMultiSelect(options_.multiSelection);
    setFocusPolicy(Qt::ClickFocus);
    if (options_.pictures) {
        normalPicture_.LoadBitmapResource(options_.normalPictureId);
        notLoadedPicture_.LoadBitmapResource(options_.notLoadedPictureId);
        checkedPicture_.LoadBitmapResource(options_.checkedPictureId);
    }
}

void CPhotoLView::ApplyLayoutOptions() {
    ThumbLayout& layout = MutableLayout();
    layout.cellWidth = options_.cellWidth;
    layout.cellHeight = options_.cellHeight;
    layout.leftMargin = options_.marginX;
    layout.topMargin = options_.marginY;
    layout.rowGap = options_.rowGap;
    layout.columnGap = options_.columnGap;
}

CSlotThumbItem* CPhotoLView::AddItem(PhotoSlot& slot, const TextItem* caption, bool selected, bool atFront) {
    auto item = std::make_unique<CSlotThumbItem>(slot, caption, 125, 105);
    if (selected) {
        item->Select();
        item->Mark();
    } else {
        item->Deselect();
    }
    return static_cast<CSlotThumbItem*>(InsertItem(std::move(item), atFront));
}

CSlotThumbItem* CPhotoLView::GetSlotItem(int32_t index) const {
    return static_cast<CSlotThumbItem*>(GetItem(index));
}

CSlotThumbItem* CPhotoLView::FindItemBySlot(const PhotoSlot* slot) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        CSlotThumbItem* item = GetSlotItem(index);
        if (&item->GetSlot() == slot) {
            return item;
        }
    }
    return nullptr;
}

int32_t CPhotoLView::GetCheckedCount() const {
    int32_t count = 0;
    for (int32_t index = 0; index < GetCount(); ++index) {
        count += GetSlotItem(index)->IsChecked() ? 1 : 0;
    }
    return count;
}

int32_t CPhotoLView::FindChecked(int32_t n) const {
    return n >= 0 && GetCheckedCount() >= n + 1 ? n : -1;
}

std::vector<VisiblePhotoCell> CPhotoLView::VisibleCells() const {
    const PixelRect client = GetClientRect();
    std::vector<VisiblePhotoCell> cells;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const PixelRect cell = Layout().CellRect(index);
        if (cell.bottom > client.top && cell.top < client.bottom) {
            cells.push_back({index, cell});
        }
    }
    return cells;
}

PhotoDrop CPhotoLView::CurrentDrop() const {
    if (!dragging_ || pressed_ < 0) {
        return {};
    }
    return FindPhotoDrop(dragPoint_, VisibleCells(), pressed_);
}

PixelRect CPhotoLView::TipRect() const {
    const std::string text = kCheckTip;
    return tip_.BoxFor(6 * static_cast<int32_t>(text.size()), 8, GetClientRect());
}

// Painting ---------------------------------------------------------------------------------

void CPhotoLView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, kPhotoStripBackground);
    DrawRoundBox(memory, client, 0, kPhotoStripBackground, true);
    memory.SetClipRoundRect(Shrunk(client, 3), 5, 5);
    memory.SelectLogFont(GetNormalFont());
    MarkVisibility(client);
    for (const VisiblePhotoCell& visible : VisibleCells()) {
        DrawPhotoCell(memory, *GetSlotItem(visible.index), visible.cell);
    }
    const PhotoDrop drop = CurrentDrop();
    if (drop.target >= 0) {
        memory.FillSolidRect(drop.bar, kPhotoStripDropBar);
    }
    DrawTip(memory);
    memory.ClearClip();
    for (size_t inset = 0; inset < std::size(kPhotoStripEdges); ++inset) {
        memory.FrameRect(Shrunk(client, static_cast<int32_t>(inset)), kPhotoStripEdges[inset]);
    }
}

void CPhotoLView::MarkVisibility(const PixelRect& client) {
    for (int32_t index = 0; index < GetCount(); ++index) {
        MarkShown(*GetItem(index), Layout().CellRect(index), client);
    }
}

void CPhotoLView::DrawPhotoCell(CDC& dc, CSlotThumbItem& item, const PixelRect& cell) const {
    const PhotoCellParts parts = PhotoCellPartsOf(cell, options_.pictures, Layout().captionHeight);
    const uint32_t thumbBack = options_.pictures ? kPhotoStripWhite : kPhotoStripBackground;
    if (item.IsLoaded()) {
        if (options_.pictures) {
            const bool checked = options_.checkBoxes && item.IsChecked();
            (checked ? checkedPicture_ : normalPicture_).Draw(dc, cell, kPhotoStripBackground, DrawFit::ShrinkToFit);
        }
        item.Draw(dc, parts.thumbnail, thumbBack);
    } else {
        if (options_.pictures) {
            notLoadedPicture_.Draw(dc, cell, kPhotoStripBackground, DrawFit::ShrinkToFit);
        }
        item.DrawStatus(dc, parts.thumbnail, thumbBack, true);
    }
    if (options_.captions && !options_.checkBoxes) {
        DrawCaption(dc, item, parts.caption);
    }
    if (options_.selectionMarks) {
        DrawSelectionMarks(dc, item, cell);
    }
}

void CPhotoLView::DrawCaption(CDC& dc, const CSlotThumbItem& item, const PixelRect& area) const {
    dc.SelectLogFont(GetNormalFont());
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(ButtonTextColor());
    PixelRect text = area;
    dc.DrawText(CaptionFirstLine(item.GetCaption()), text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS);
    dc.SetBkMode(BackgroundMode::Opaque);
}

void CPhotoLView::DrawSelectionMarks(CDC& dc, const CSlotThumbItem& item, const PixelRect& cell) const {
    if (item.IsSelected()) {
        DrawCornerMarks(dc, cell, 2, kPhotoStripMarkColor);
    } else if (item.IsMarked()) {
        dc.FrameRect(cell, kPhotoStripMarkColor);
        dc.FrameRect(Shrunk(cell, 1), kPhotoStripMarkColor);
    }
}

void CPhotoLView::DrawTip(CDC& dc) const {
    if (!options_.checkBoxes || !tip_.IsShown()) {
        return;
    }
    const PixelRect box = TipRect();
    dc.FillSolidRect(box, kPhotoStripTipBox);
    dc.FrameRect(box, 0);
    dc.SelectLogFont(GetNormalFont());
    dc.SetTextColor(0);
    dc.SetBkColor(kPhotoStripTipText);
    PixelRect inside{box.left + 4, box.top + 3, box.right - 4, box.bottom - 3};
    dc.DrawText(kCheckTip, inside, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

// Mouse ------------------------------------------------------------------------------------

int32_t CPhotoLView::CheckBoxAt(PixelPoint point) const {
    const int32_t index = Layout().HitTest(point, GetCount());
    if (index < 0 || !selectable_ || !GetItem(index)->IsLoaded()) {
        return -1;
    }
    const PhotoCellParts parts = PhotoCellPartsOf(Layout().CellRect(index), options_.pictures, Layout().captionHeight);
    return parts.checkBand.Contains(point) ? index : -1;
}

bool CPhotoLView::ToggleCheckBox(int32_t index) {
    CSlotThumbItem* item = GetSlotItem(index);
    item->SetChecked(!item->IsChecked());
    if (GetOwner() != nullptr) {
        GetOwner()->OnItemSelected(item);
    }
    return options_.checkBoxes;
}

void CPhotoLView::OnLButtonDown(uint32_t flags, PixelPoint point) {
    if (!inputEnabled_) {
        return;
    }
    ClearHover();
    SetCapture();
    if (GetOwner() != nullptr) {
        GetOwner()->Apply();
    }
    dragging_ = false;
    pressed_ = -1;
    const int32_t checkBox = CheckBoxAt(point);
    const bool pressEnds = checkBox >= 0 && ToggleCheckBox(checkBox);
    const int32_t index = Layout().HitTest(point, GetCount());
    if (!pressEnds && index >= 0 && selectable_ && GetItem(index)->IsLoaded()) {
        pressed_ = index;
        ClickPhoto(index, flags);
    }
    Invalidate();
}

void CPhotoLView::ClickPhoto(int32_t index, uint32_t flags) {
    std::vector<PhotoStripMarks> marks;
    for (int32_t i = 0; i < GetCount(); ++i) {
        marks.push_back({GetItem(i)->IsSelected(), GetItem(i)->IsMarked()});
    }
    const PhotoStripActivation activation = ApplyPhotoStripClick(marks, index, flags, options_.multiSelection);
    for (int32_t i = 0; i < GetCount(); ++i) {
        CThumbItemBase& item = *GetItem(i);
        const PhotoStripMarks& mark = marks[static_cast<size_t>(i)];
        mark.selected ? item.Select() : item.Deselect();
        mark.marked ? item.Mark() : item.Unmark();
    }
    if (GetOwner() == nullptr || activation == PhotoStripActivation::None) {
        return;
    }
    GetOwner()->OnItemDoubleClicked(activation == PhotoStripActivation::Item ? GetItem(index) : nullptr);
}

void CPhotoLView::OnMouseMove(uint32_t flags, PixelPoint point) {
    if (!inputEnabled_) {
        return;
    }
    const bool dragAllowed = (flags & MK_LBUTTON) != 0 && pressed_ >= 0 && selectable_ && !options_.checkBoxes &&
                             options_.drag;
    if (dragAllowed) {
        DragTo(point);
    }
    const bool overCheckBox = options_.checkBoxes && CheckBoxAt(point) >= 0;
    if (overCheckBox) {
        HoverAt(point);
    } else {
        if (!dragAllowed) {
            unsetCursor();
        }
        ClearHover();
    }
}

void CPhotoLView::DragTo(PixelPoint point) {
    autoScroll_ = PhotoAutoScrollAt(point.y, height());
    dragging_ = true;
    dragPoint_ = point;
    setCursor(ResourceCursorShape(kPhotoStripDragCursor));
    SetTimer(kAutoScrollTimer, kAutoScrollMilliseconds);
    Invalidate();
}

void CPhotoLView::HoverAt(PixelPoint point) {
    if (tip_.SetHover(0, kPhotoStripOverCheckBox, point)) {
        SetTimer(HoverTip::kTimerId, kHoverMilliseconds);
        Invalidate();
    }
    setCursor(ResourceCursorShape(kPhotoStripCheckCursor));
}

void CPhotoLView::ClearHover() {
    if (tip_.GetKind() == 0) {
        return;
    }
    tip_.Clear();
    KillTimer(HoverTip::kTimerId);
    Invalidate();
}

void CPhotoLView::OnLButtonUp(uint32_t /*flags*/, PixelPoint /*point*/) {
    if (!inputEnabled_) {
        return;
    }
    ReleaseCapture();
    KillTimer(kAutoScrollTimer);
    autoScroll_ = PhotoAutoScroll::None;
    unsetCursor();
    if (dragging_ && selectable_ && !options_.checkBoxes) {
        FinishDrag();
    }
    dragging_ = false;
    Invalidate();
}

void CPhotoLView::FinishDrag() {
    const int32_t destination = PhotoDropDestination(pressed_, CurrentDrop(), GetCount());
    dragging_ = false;
    if (destination >= 0 && GetOwner() != nullptr) {
        GetOwner()->OnItemMoved(pressed_, destination);
    }
}

// Timers -----------------------------------------------------------------------------------

void CPhotoLView::OnTimer(int32_t id) {
    if (id == HoverTip::kTimerId) {
        KillTimer(HoverTip::kTimerId);
        tip_.Show();
        Invalidate();
        return;
    }
    if (id == kAutoScrollTimer) {
        StepAutoScroll();
        return;
    }
    Invalidate();
    CThumbListCtrl::OnTimer(id);
}

void CPhotoLView::StepAutoScroll() {
    if (!dragging_) {
        return;
    }
    SetVScrollPos(PhotoAutoScrollStep(GetVScrollPos(), autoScroll_, Layout().GetContentHeight(), height()));
    if (GetOwner() != nullptr) {
        GetOwner()->UpdateScrollBars(false);
    }
    Invalidate();
}

}  // namespace tarveny
