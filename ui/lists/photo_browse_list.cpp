/*
 * Lets the user pick photos by click, key or a dragged band. Each change copies the selection
 * flags out with Picks, has selection_ alter them, writes them back with ApplyPicks and then tells
 * the owner to refresh its controls. During a band drag the flags saved at the first move are
 * restored before each new pass. Unreadable photos met on the way are collected and reported
 * together when the button is released.
 */
#include "ui/lists/photo_browse_list.h"

#include <algorithm>

#include <QPainter>

#include "core/files/path_names.h"
#include "platform/drawing/text_format.h"
#include "platform/prompt_service.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/photo_thumb_item.h"
#include "ui/lists/thumb_image.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kSelectedFrame = 0x3232FF;  // RGB(255,50,50)
constexpr uint32_t kBandFrame = 0xA0A0A0;
constexpr uint32_t kPhotoBrowseListWhite = 0xFFFFFF;
// Where a photo is drawn in its cell: it is read at that size, so that it is drawn one
// pixel to one.
constexpr PixelRect kBrowsePhotoArea{8, 7, 92, 70};

bool IsFailedPhoto(const CThumbItemBase& item) {
    // An item of another class gives a null pointer and counts as readable.
    const auto* photo = dynamic_cast<const CPhotoThumbItem*>(&item);
    return photo != nullptr && photo->IsFailed();
}

// Touching edges do not count as overlap, but a band without area does when it lies inside a cell:
// for the point (50, 50) and a cell from 0 to 100, both 0 < 50 and 50 < 100 hold.
bool Intersects(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

CPhotoBrowseList::CPhotoBrowseList(CAppDialog* owner, int32_t maxSelected, QWidget* parent)
    : CThumbListCtrl(owner, false, parent), selection_(maxSelected) {
    ThumbCellSizes& layout = MutableCells();
    layout.cellWidth = 100;
    layout.cellHeight = 95;
    layout.rowGap = 10;
    layout.columnGap = 5;
    SetMultiSelect(true);
    framePicture_.Load(298);
    waitingPicture_.Load(299);
}

void CPhotoBrowseList::AddPhoto(const std::string& path) {
    // The anchor is an index into the list, so it is dropped when the list grows.
    selection_.SetAnchor(-1);
    // The read size is 84 x 63, from 92 - 8 and 70 - 7. PaintItem uses the same rectangle, which
    // keeps the drawing free of scaling.
    InsertItem(std::make_unique<CPhotoThumbItem>(path, kBrowsePhotoArea.Width(), kBrowsePhotoArea.Height()), false);
}

// Gives one entry for each item, in list order. ApplyPicks relies on this and indexes without a
// bounds check, so no item may be added or removed between the two calls.
std::vector<PhotoPick> CPhotoBrowseList::Picks() const {
    std::vector<PhotoPick> picks;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const CThumbItemBase& item = *GetItem(index);
        picks.push_back({IsSelected(index), IsFailedPhoto(item)});
    }
    return picks;
}

void CPhotoBrowseList::ApplyPicks(const std::vector<PhotoPick>& picks) {
    for (int32_t index = 0; index < GetCount(); ++index) {
        SetSelected(index, picks[static_cast<size_t>(index)].selected);
    }
}

// The saved flags live in the items themselves, and there is one set of them: a second save
// overwrites the first.
void CPhotoBrowseList::SaveSelection() {
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (auto* photo = dynamic_cast<CPhotoThumbItem*>(GetItem(index))) {
            photo->SetSavedSelection(IsSelected(index));
        }
    }
}

void CPhotoBrowseList::RestoreSelection() {
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (auto* photo = dynamic_cast<CPhotoThumbItem*>(GetItem(index))) {
            SetSelected(index, photo->GetSavedSelection());
        }
    }
}

// Band corners are kept in content coordinates, so the start stays on the same photo while the
// list scrolls. A press at y = 40 with the list scrolled by 300 is stored as 340.
PixelPoint CPhotoBrowseList::ToContent(PixelPoint point) const {
    return {point.x + GetHScrollPos(), point.y + GetVScrollPos()};
}

void CPhotoBrowseList::SelectInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t keys) {
    // A drag may go up or left, so the corners are sorted first.
    const PixelRect band{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    std::vector<int32_t> inside;
    for (int32_t index = 0; index < GetCount(); ++index) {
        PixelRect cell = CellRect(index);
        // CellRect follows the scrolling, so the offsets are added back to compare the cell with a
        // band in content coordinates.
        cell = PixelRect::FromSize(cell.left + GetHScrollPos(), cell.top + GetVScrollPos(), cell.Width(),
                                   cell.Height());
        // Photos still waiting for their picture are left out of the band.
        if (GetItem(index)->IsLoaded() && Intersects(cell, band)) {
            inside.push_back(index);
        }
    }
    std::vector<PhotoPick> picks = Picks();
    selection_.Band(picks, inside, keys);
    ApplyPicks(picks);
    NoteUnreadable(inside);
    TellOwner();
}

void CPhotoBrowseList::TellOwner() {
    if (GetOwner() != nullptr) {
        GetOwner()->UpdateControls();
    }
}

int32_t CPhotoBrowseList::LoadedPhotoAt(PixelPoint point) const {
    const int32_t index = HitTest(point);
    // A cell whose picture has not arrived counts as a miss, so a press on it clears the selection
    // like a press on empty space.
    return index >= 0 && GetItem(index)->IsLoaded() ? index : -1;
}

void CPhotoBrowseList::OnLButtonDown(uint32_t flags, PixelPoint point) {
    // The keys held at the press govern the whole drag; those held during later moves are ignored.
    pressKeys_ = flags;
    const int32_t hit = LoadedPhotoAt(point);
    if (hit >= 0) {
        std::vector<PhotoPick> picks = Picks();
        selection_.Click(picks, hit, flags);
        ApplyPicks(picks);
        SetCurrentRow(hit);
        NoteUnreadable(std::span(&hit, 1));
    } else {
        DeselectAll();
    }
    TellOwner();
    // The band starts only with the first move, so a plain click never saves or restores flags.
    bandActive_ = false;
    bandStart_ = bandEnd_ = ToContent(point);
    buttonDown_ = true;
    Invalidate();
}

void CPhotoBrowseList::OnMouseMove(uint32_t /*flags*/, PixelPoint point) {
    bandEnd_ = ToContent(point);
    // Kept for OnTimer, which needs the last mouse position while the mouse rests.
    lastMouse_ = point;
    if (!buttonDown_) {
        return;
    }
    // The first move saves what the press left selected, and later moves go back to it. Without
    // that, a photo would stay picked after the band had shrunk away from it.
    if (!bandActive_) {
        SaveSelection();
        bandActive_ = true;
    } else {
        RestoreSelection();
        UpdateAutoScroll(point);
    }
    SelectInRect(bandStart_.x, bandStart_.y, bandEnd_.x, bandEnd_.y, pressKeys_);
    Invalidate();
}

void CPhotoBrowseList::UpdateAutoScroll(PixelPoint point) {
    // In a viewport 400 pixels high, scrolling up starts above y = 50 and scrolling down below y =
    // 340; between them the timer is stopped.
    if (point.y < 50) {
        scrollUp_ = true;
        SetTimer(kAutoScrollTimer, 100);
    } else if (point.y > viewport()->height() - 60) {
        scrollUp_ = false;
        SetTimer(kAutoScrollTimer, 100);
    } else {
        KillTimer(kAutoScrollTimer);
    }
}

void CPhotoBrowseList::OnTimer(int32_t id) {
    if (id == kAutoScrollTimer && bandActive_) {
        if (GetOwner() != nullptr) {
            GetOwner()->OnListAutoScroll(this, scrollUp_ ? -kAutoScrollStep : kAutoScrollStep);
        }
        // Once the owner has scrolled, the resting mouse lies over other content, so the band's
        // end is worked out again from the viewport point.
        bandEnd_ = ToContent(lastMouse_);
        RestoreSelection();
        SelectInRect(bandStart_.x, bandStart_.y, bandEnd_.x, bandEnd_.y, pressKeys_);
        Invalidate();
    }
}

void CPhotoBrowseList::OnLButtonUp(uint32_t /*flags*/, PixelPoint /*point*/) {
    buttonDown_ = false;
    bandActive_ = false;
    Invalidate();
    KillTimer(kAutoScrollTimer);
    // Comes last, so neither the drag nor the scroll timer is still active while the prompt is
    // open.
    ReportUnreadable();
}

void CPhotoBrowseList::NoteUnreadable(std::span<const int32_t> indices) {
    for (const int32_t index : indices) {
        if (index >= 0 && index < GetCount() && IsFailedPhoto(*GetItem(index))) {
            // The band passes over the same photos again and again during a drag; inserting by
            // index names each one once.
            unreadableMet_.insert(index);
        }
    }
}

void CPhotoBrowseList::ReportUnreadable() {
    std::vector<std::string> names;
    for (const int32_t index : unreadableMet_) {
        // The list may have become shorter since the index was noted.
        if (index < GetCount()) {
            names.push_back(GetFileName(GetItem(index)->GetPath()));
        }
    }
    // Cleared before the prompt, so the next press starts with nothing noted.
    unreadableMet_.clear();
    if (!names.empty()) {
        Prompt({PromptKind::Warning, UnreadablePhotosMessage(names)});
    }
}

void CPhotoBrowseList::OnLButtonDblClk(uint32_t /*flags*/, PixelPoint point) {
    const int32_t hit = LoadedPhotoAt(point);
    // A double click on a waiting or unreadable photo leaves the selection alone and does not
    // reach the owner.
    if (hit >= 0 && !IsFailedPhoto(*GetItem(hit))) {
        DeselectAll();
        if (GetOwner() != nullptr) {
            GetOwner()->OnItemDoubleClicked(GetItem(hit));
        }
    }
    Invalidate();
}

void CPhotoBrowseList::OnKeySelect(int32_t index, uint32_t keys) {
    std::vector<PhotoPick> picks = Picks();
    if ((keys & MK_CONTROL) != 0) {
        // A Ctrl move only moves the current photo, as in every list.
        return;
    }
    if ((keys & MK_SHIFT) != 0) {
        // The range runs from the anchor, the run picked before it let go.
        for (PhotoPick& pick : picks) {
            pick.selected = false;
        }
        // With no anchor, as after AddPhoto, the photo the key moved to becomes the anchor.
        if (selection_.GetAnchor() < 0) {
            selection_.SetAnchor(index);
        }
    }
    selection_.Click(picks, index, keys);
    ApplyPicks(picks);
    TellOwner();
}

bool CPhotoBrowseList::OnSelectAllKey() {
    std::vector<PhotoPick> picks = Picks();
    std::vector<int32_t> all;
    for (int32_t index = 0; index < GetCount(); ++index) {
        all.push_back(index);
    }
    // Goes through the same call as a dragged band, without keys. Unlike SelectInRect it passes
    // photos that are not loaded yet as well, and it notes no unreadable ones.
    selection_.Band(picks, all, 0);
    ApplyPicks(picks);
    TellOwner();
    return true;
}

bool CPhotoBrowseList::OnEnterKey(int32_t index) {
    CThumbItemBase* item = GetItem(index);
    // With nothing selected, Enter takes the current photo, but only if it is loaded and readable.
    // With a selection it confirms that, whatever the current photo is.
    if (GetSelectedCount() == 0 && (item == nullptr || !item->IsLoaded() || IsFailedPhoto(*item))) {
        return false;
    }
    if (GetSelectedCount() == 0) {
        SetSelected(index, true);
    }
    if (GetOwner() != nullptr) {
        GetOwner()->OnCommand(IDOK, 0);
    }
    return true;
}

PixelRect CPhotoBrowseList::CellClip(const PixelRect& client) const {
    return {client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
}

void CPhotoBrowseList::PaintBackground(QPainter& painter, const PixelRect& client) {
    DrawListRoundBox(painter, client, 0, kThumbListBackground);
}

void CPhotoBrowseList::PaintOverlay(QPainter& painter, const PixelRect& /*client*/) {
    if (!bandActive_) {
        return;
    }
    // Converts back from content to viewport coordinates: 340 with a scroll of 300 is drawn at 40.
    const PixelRect band{std::min(bandStart_.x, bandEnd_.x) - GetHScrollPos(),
                         std::min(bandStart_.y, bandEnd_.y) - GetVScrollPos(),
                         std::max(bandStart_.x, bandEnd_.x) - GetHScrollPos(),
                         std::max(bandStart_.y, bandEnd_.y) - GetVScrollPos()};
    FrameCell(painter, band, kBandFrame);
}

void CPhotoBrowseList::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    const bool loaded = item.IsLoaded();
    (loaded ? framePicture_ : waitingPicture_).Draw(painter, cell, kThumbListBackground);
    item.Draw(painter,
              {cell.left + kBrowsePhotoArea.left, cell.top + kBrowsePhotoArea.top, cell.left + kBrowsePhotoArea.right,
               cell.top + kBrowsePhotoArea.bottom},
              kPhotoBrowseListWhite);
    const CellText caption{GetNormalFont(), 0, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX};
    DrawCellText(painter, CaptionFirstLine(GetFileName(item.GetPath())),
                 {cell.left + 7, cell.top + 75, cell.right - 10, cell.top + 75 + Cells().captionHeight}, caption);
    if (IsFailedPhoto(item)) {
        DrawCellText(painter, "Unreadable", {cell.left, cell.top + 35, cell.right, cell.bottom},
                     {GetNormalFont(), 0, DT_CENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX});
    }
    if (IsSelected(item) || item.IsMarked()) {
        // Two nested outlines make a frame two pixels thick. For a selected cell of 100 x 95 at
        // the origin the outer one spans y from 1 to 93 and the inner one from 2 to 92; a cell
        // that is only marked uses its full height.
        const PixelRect outer =
            IsSelected(item) ? PixelRect{cell.left, cell.top + 1, cell.right, cell.bottom - 2} : cell;
        FrameCell(painter, outer, kSelectedFrame);
        FrameCell(painter, {outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}, kSelectedFrame);
    }
}

}  // namespace tarveny
