#include "ui/lists/show_list_ctrl.h"

#include <QCursor>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/utf8.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/corner_marks.h"
#include "ui/lists/drag_image_window.h"
#include "ui/lists/show_reorder.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/mfc/cursors.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

constexpr uint32_t kEmptyBackground = 0xFFFFFE;
constexpr uint32_t kShowListMarkColor = 0x3232FF;  // RGB(255,50,50)
constexpr uint32_t kDropPlaceColor = 0x6464FF;  // RGB(255,100,100)
constexpr size_t kTipPathCharacters = 65;
constexpr ShowFileDate kOldestDate{1980, 3, 1, 1, 1, 1};

MainMenuServices* MainMenuOf(CAppDialog* owner) {
    return owner != nullptr ? ServiceOf<MainMenuServices>(owner) : nullptr;
}

const CShowThumbItem* AsShow(const CThumbItemBase* item) {
    return dynamic_cast<const CShowThumbItem*>(item);
}

}  // namespace

std::string ShowTipPath(const std::string& path, const std::string& documentsFolder) {
    const std::string parent = GetFolderPath(documentsFolder) + "/";
    std::string relative = path.rfind(parent, 0) == 0 ? path.substr(parent.size()) : path;
    const std::vector<std::string_view> characters = SplitUtf8Characters(relative);
    if (characters.size() <= kTipPathCharacters) {
        return relative;
    }
    std::string cut;
    for (size_t i = 0; i < kTipPathCharacters; ++i) {
        cut += characters[i];
    }
    return cut + "...";
}

bool ShowTitleBefore(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) {
        return !first.empty() && second.empty();
    }
    return first < second;
}

bool ShowDateBefore(const ShowFileDate& first, const ShowFileDate& second) {
    const bool firstOld = first <= kOldestDate;
    const bool secondOld = second <= kOldestDate;
    if (firstOld || secondOld) {
        return !firstOld && secondOld;
    }
    return first > second;
}

CShowListCtrl::CShowListCtrl(CAppDialog* owner, bool withIcons, bool reorder, bool noOpen, bool frameSelected,
                             QWidget* parent)
    : CThumbListCtrl(owner, false, parent),
      reorder_(reorder),
      noOpen_(noOpen),
      frameSelected_(frameSelected),
      withIcons_(withIcons) {
    ThumbLayout& layout = MutableLayout();
    layout.leftMargin = 15;
    layout.topMargin = 20;
    layout.rowGap = 15;
    layout.columnGap = 85;
    if (withIcons) {
        loadedBackground_.LoadBitmapResource(214);
        waitingBackground_.LoadBitmapResource(291);
        emptyListPicture_.LoadBitmapResource(215);
    }
}

CShowListCtrl::~CShowListCtrl() = default;

CShowThumbItem* CShowListCtrl::AddShow(const std::string& path, bool select, bool atFront) {
    auto item = std::make_unique<CShowThumbItem>(path, 125, 105);
    select ? item->Select() : item->Deselect();
    CShowThumbItem* added = item.get();
    InsertItem(std::move(item), atFront);
    return added;
}

void CShowListCtrl::SortByName() {
    SortItems([](const CThumbItemBase& first, const CThumbItemBase& second) {
        return ShowTitleBefore(first.GetCaption(), second.GetCaption());
    });
}

void CShowListCtrl::SortByDate() {
    SortItems([](const CThumbItemBase& first, const CThumbItemBase& second) {
        const CShowThumbItem* a = AsShow(&first);
        const CShowThumbItem* b = AsShow(&second);
        return a != nullptr && b != nullptr && ShowDateBefore(a->GetFileDate(), b->GetFileDate());
    });
}

void CShowListCtrl::SetHoverItem(int32_t kind, PixelPoint point) {
    if (!tipsEnabled_) {
        return;
    }
    if (tip_.SetHover(0, kind, point)) {
        SetTimer(kTipTimer, 1000);
        Invalidate();
    }
}

void CShowListCtrl::ClearHover() {
    tip_.Clear();
    Invalidate();
}

PixelRect CShowListCtrl::FrameRect(int32_t index) const {
    const PixelRect cell = Layout().CellRect(index);
    return {cell.left - 4, cell.top - 4, cell.left + loadedBackground_.GetWidth(),
            cell.top + loadedBackground_.GetHeight()};
}

PixelRect CShowListCtrl::HitArea(int32_t index) const {
    const PixelRect cell = Layout().CellRect(index);
    return {cell.left, cell.top, cell.right + Layout().columnGap - 20, cell.bottom + 4};
}

PixelRect CShowListCtrl::OpenZone(int32_t index) const {
    const PixelRect hit = HitArea(index);
    const PixelRect inner{hit.left + 4, hit.top + 4, hit.right - 4, hit.bottom - 15};
    return PixelRect::FromSize(inner.left + 2, inner.bottom - 10, 57, 18);
}

PixelRect CShowListCtrl::DeleteZone(int32_t index) const {
    const PixelRect open = OpenZone(index);
    return PixelRect::FromSize(open.left + 60, open.top, 42, open.Height());
}

PixelRect CShowListCtrl::EmptyListZone() const {
    if (!IsEmptyWithIcons()) {
        return {};
    }
    const PixelRect client = GetClientRect();
    return PixelRect::FromSize(client.Width() / 2 - 260, client.Height() / 2 - 150, 200, 60);
}

void CShowListCtrl::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    if (IsEmptyWithIcons()) {
        memory.FillSolidRect(client, kEmptyBackground);
        emptyListPicture_.Draw(memory, client, kEmptyBackground, DrawFit::ShrinkToFit);
        return;
    }
    DrawRoundBox(memory, client, 0, kListCellColor, true);
    memory.SetClipRect({client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
    memory.SelectLogFont(LogFont::Of("Verdana", 13, FW_THIN));
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        const PixelRect frame = FrameRect(index);
        if (MarkShown(item, frame, client)) {
            PaintShow(memory, item, index, Layout().CellRect(index));
        }
    }
    PaintDropPlace(memory);
    const std::string tipText = tip_.GetKind() == kOpenTip     ? "Open this show"
                                : tip_.GetKind() == kDeleteTip ? "Delete this show"
                                                               : "Path: " + tipPath_;
    tip_.Draw(memory, tipText, 10, client);
    if (dragImage_ != nullptr) {
        dragImage_->raise();
    }
}

void CShowListCtrl::PaintShow(CDC& dc, CThumbItemBase& item, int32_t index, const PixelRect& cell) {
    const CShowThumbItem* show = AsShow(&item);
    const bool loaded = item.IsLoaded();
    const Picture& background = show != nullptr && show->UsesDefaultPicture() ? defaultPicture_
                                : loaded                                      ? loadedBackground_
                                                                              : waitingBackground_;
    const PixelRect frame = FrameRect(index);
    background.Draw(dc, frame, kListCellColor, DrawFit::ShrinkToFit);
    const PixelRect picture{cell.left + 6, cell.top + 1, cell.right - 20, cell.bottom - 22};
    if (loaded) {
        item.Draw(dc, picture, kListCellColor);
    }
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(0);
    PixelRect title{picture.right + 7, picture.top + 23, picture.left + Layout().columnGap + Layout().cellWidth - 25,
                    noOpen_ ? picture.bottom - 19 : picture.bottom - 8};
    dc.DrawText(loaded ? item.GetCaption() : std::string(), title,
                DT_LEFT | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    const int32_t dateTop = title.bottom + (noOpen_ ? 2 : 10);
    PixelRect date{title.left, dateTop, title.right, dateTop + 20};
    if (show != nullptr) {
        dc.DrawText(show->FormatFileDate(), date, DT_LEFT | DT_WORDBREAK | DT_WORD_ELLIPSIS);
    }
    dc.SetBkMode(BackgroundMode::Opaque);
    if (frameSelected_ && item.IsSelected()) {
        DrawCornerMarks(dc, frame, 2, kShowListMarkColor);
    }
}

void CShowListCtrl::PaintDropPlace(CDC& dc) {
    if (!dragging_ || draggedIndex_ < 0 || dropIndex_ != -1) {
        return;
    }
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (index == draggedIndex_) {
            continue;
        }
        const PixelRect frame = FrameRect(index);
        const int32_t centre = (frame.left + frame.right) / 2;
        if (PixelRect{frame.left - 10, frame.top, centre, frame.bottom}.Contains(mousePoint_)) {
            dc.FillSolidRect({frame.left - 1, frame.top, frame.left, frame.bottom}, kDropPlaceColor);
            dropAfter_ = false;
            dropIndex_ = index;
            return;
        }
        if (PixelRect{centre, frame.top, frame.right + 10, frame.bottom}.Contains(mousePoint_)) {
            dc.FillSolidRect({frame.right, frame.top, frame.right + 1, frame.bottom}, kDropPlaceColor);
            dropAfter_ = true;
            dropIndex_ = index;
            return;
        }
    }
}

void CShowListCtrl::EndDrags() {
    dragging_ = false;
    dropIndex_ = -1;
    dropAfter_ = false;
    dragCandidate_ = -1;
    draggedIndex_ = -1;
    dragImage_.reset();
}

void CShowListCtrl::StartReorder(int32_t index, bool draggingAtOnce) {
    draggedIndex_ = index;
    dragging_ = draggingAtOnce;
}

void CShowListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    EndDrags();
    ClearHover();
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        if (!item.IsLoaded() || !HitArea(index).Contains(point)) {
            continue;
        }
        SelectOnly(&item);
        if (reorder_) {
            StartReorder(index, false);
        } else if (OpenZone(index).Contains(point)) {
            MainMenuOf(GetOwner())->PlaySelectedShow();
        } else if (DeleteZone(index).Contains(point)) {
            MainMenuOf(GetOwner())->DeleteSelectedShow();
        } else {
            dragCandidate_ = index;
            SetCapture();
        }
        break;
    }
    Invalidate();
}

void CShowListCtrl::OnLButtonDblClk(uint32_t /*flags*/, PixelPoint point) {
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        PixelRect area = HitArea(index);
        area.bottom = area.top + Layout().cellHeight + 5;
        if (item.IsLoaded() && area.Contains(point)) {
            SelectOnly(&item);
            if (!noOpen_) {
                MainMenuOf(GetOwner())->PlaySelectedShow();
            }
        }
    }
    Invalidate();
}

void CShowListCtrl::MoveShowDrag(PixelPoint point) {
    const PixelPoint screen = ClientToScreen(point);
    if (!dragging_) {
        const auto* show = AsShow(GetItem(dragCandidate_));
        if (show == nullptr) {
            return;
        }
        dragImage_ = DragImageWindow::OfItem(*show);
        dragging_ = true;
        setCursor(ResourceCursorShape(139));
    } else {
        MainMenuOf(GetOwner())->HighlightDropFolder(screen.x, screen.y, true);
    }
    dragImage_->MoveTo(screen);
}

void CShowListCtrl::OnMouseMove(uint32_t flags, PixelPoint point) {
    if (IsEmptyWithIcons()) {
        EmptyListZone().Contains(point) ? setCursor(ResourceCursorShape(132)) : unsetCursor();
        return;
    }
    if (dragCandidate_ >= 0) {
        MoveShowDrag(point);
        return;
    }
    ReleaseCapture();
    if ((flags & MK_LBUTTON) != 0 && draggedIndex_ >= 0) {
        mousePoint_ = point;
        dropIndex_ = -1;
        dropAfter_ = false;
        dragging_ = true;
        Invalidate();
        return;
    }
    TrackHover(point);
}

void CShowListCtrl::TrackHover(PixelPoint point) {
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (!HitArea(index).Contains(point)) {
            continue;
        }
        if (OpenZone(index).Contains(point)) {
            SetHoverItem(kOpenTip, point);
            setCursor(ResourceCursorShape(132));
        } else if (DeleteZone(index).Contains(point)) {
            SetHoverItem(kDeleteTip, point);
            setCursor(ResourceCursorShape(132));
        } else {
            const std::string path = ShowTipPath(GetItem(index)->GetPath(), GetMyDocumentsFolder());
            if (path != tipPath_ || tip_.GetKind() != kPathTip) {
                tipPath_ = path;
                tip_.Clear();
                SetHoverItem(kPathTip, point);
            }
            unsetCursor();
        }
        return;
    }
    ClearHover();
    unsetCursor();
}

void CShowListCtrl::FinishReorder() {
    dragging_ = false;
    if (!noOpen_) {
        MainMenuOf(GetOwner())->HighlightDropFolder(mousePoint_.x, mousePoint_.y, false);
    }
    const std::optional<int32_t> target = ReorderTarget(draggedIndex_, dropIndex_, dropAfter_, GetCount());
    if (target && GetOwner() != nullptr) {
        GetOwner()->OnItemMoved(draggedIndex_, *target);
    }
}

void CShowListCtrl::OnLButtonUp(uint32_t /*flags*/, PixelPoint point) {
    unsetCursor();
    if (IsEmptyWithIcons()) {
        if (EmptyListZone().Contains(point)) {
            MainMenuOf(GetOwner())->CreateNew();
        }
        return;
    }
    if (dragging_ && dragCandidate_ < 0) {
        FinishReorder();
    } else if (dragging_) {
        dragImage_.reset();
        ReleaseCapture();
        const PixelPoint screen = ClientToScreen(point);
        MainMenuOf(GetOwner())->MoveShowToFolder(screen.x, screen.y, GetItem(dragCandidate_));
    }
    ReleaseCapture();
    dragCandidate_ = -1;
    dragging_ = false;
}

void CShowListCtrl::OnTimer(int32_t id) {
    if (id == kTipTimer) {
        KillTimer(kTipTimer);
        tip_.Show();
        Invalidate();
    } else if (id == 0 && tip_.GetKind() != kNoTip && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        ClearHover();
    }
    CThumbListCtrl::OnTimer(id);
}

}  // namespace tarveny
