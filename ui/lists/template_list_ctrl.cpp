#include "ui/lists/template_list_ctrl.h"

#include <QCursor>
#include <QString>

#include <algorithm>

#include "core/files/path_names.h"
#include "platform/ascii_case.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "platform/shell.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/corner_marks.h"
#include "ui/lists/template_thumb_item.h"
#include "ui/mfc/cursors.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

constexpr uint32_t kFrameBackground = 0xFFFFFE;
constexpr uint32_t kTemplateListWhite = 0xFFFFFF;
constexpr uint32_t kTemplateListMarkColor = 0x3232FF;  // RGB(255,50,50)

const CTemplateThumbItem* AsTemplate(const CThumbItemBase* item) {
    return dynamic_cast<const CTemplateThumbItem*>(item);
}

bool IsMoreEntry(const CThumbItemBase& item) {
    return EqualsNoCase(GetFileName(item.GetPath()), "More.afc");
}

bool IsInstalledTemplate(const CThumbItemBase& item) {
    const CTemplateThumbItem* entry = AsTemplate(&item);
    return entry != nullptr && entry->IsInstalled();
}

TemplateChoiceServices* PageOf(CAppDialog* owner) {
    return owner != nullptr ? ServiceOf<TemplateChoiceServices>(owner) : nullptr;
}

}  // namespace

std::string TemplateTipText(int32_t kind) {
    switch (static_cast<TemplateTip>(kind)) {
        case TemplateTip::Play:
            return "Play this template";
        case TemplateTip::Delete:
            return "Delete this template";
        case TemplateTip::Use:
            return "Click to use this template";
        case TemplateTip::Preview:
            return "Click to preview this template";
        case TemplateTip::None:
            break;
    }
    return {};
}

CTemplateListCtrl::CTemplateListCtrl(CAppDialog* owner, QWidget* parent) : CThumbListCtrl(owner, false, parent) {
    installedFrame_.LoadBitmapResource(238);
    loadingFrame_.LoadBitmapResource(292);
    offeredFrame_.LoadBitmapResource(658);
    ThumbLayout& layout = MutableLayout();
    layout.cellWidth = installedFrame_.GetWidth() > 0 ? installedFrame_.GetWidth() : 180;
    layout.cellHeight = installedFrame_.GetHeight() > 0 ? installedFrame_.GetHeight() : 160;
    layout.leftMargin = 30;
    layout.topMargin = 20;
    layout.columnGap = 20;
    layout.rowGap = 15;
}

void CTemplateListCtrl::AddTemplate(const std::string& path, bool select, bool atFront) {
    auto item = std::make_unique<CTemplateThumbItem>(path, 125, 105);
    if (select) {
        item->Select();
    }
    InsertItem(std::move(item), atFront);
}

void CTemplateListCtrl::SortByName() {
    SortItems([](const CThumbItemBase& first, const CThumbItemBase& second) {
        return QString::fromStdString(RemoveExtension(first.GetPath()))
                   .compare(QString::fromStdString(RemoveExtension(second.GetPath())), Qt::CaseInsensitive) < 0;
    });
}

CThumbItemBase* CTemplateListCtrl::FindItemByCaption(const std::string& caption) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (GetItem(index)->GetCaption() == caption) {
            return GetItem(index);
        }
    }
    return nullptr;
}

void CTemplateListCtrl::SetHoverItem(int32_t index, TemplateTip kind, PixelPoint point) {
    if (tip_.SetHover(index, static_cast<int32_t>(kind), point)) {
        SetTimer(HoverTip::kTimerId, 200);
        Invalidate();
    }
}

void CTemplateListCtrl::ClearHover() {
    tip_.Clear();
    Invalidate();
}

PixelRect CTemplateListCtrl::HoverArea(int32_t index) const {
    const PixelRect cell = Layout().CellRect(index);
    return {cell.left, cell.top, cell.right - 5, cell.bottom - 5};
}

PixelRect CTemplateListCtrl::ClickArea(int32_t index) const {
    const PixelRect cell = Layout().CellRect(index);
    return {cell.left, cell.top, cell.right + 20, cell.bottom - 5};
}

// The icons are part of the frame picture, which is drawn 4 pixels up and left of the cell.
PixelRect CTemplateListCtrl::PlayIcon(int32_t index) const {
    const PixelRect cell = Layout().CellRect(index);
    const art::ArtRect icon = art::template_frame::kPlayIcon;
    return {cell.left - 4 + icon.left, cell.top - 4 + icon.top, cell.left - 4 + icon.right,
            cell.top - 4 + icon.bottom};
}

PixelRect CTemplateListCtrl::DeleteIcon(int32_t index) const {
    const PixelRect play = PlayIcon(index);
    const int32_t offset = art::template_frame::kDeleteOffset;
    return {play.left + offset, play.top, play.right + offset, play.bottom};
}

void CTemplateListCtrl::OnMouseMove(uint32_t /*flags*/, PixelPoint point) {
    bool onZone = false;
    bool onCell = false;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const CThumbItemBase& item = *GetItem(index);
        if (!item.IsLoaded() || !HoverArea(index).Contains(point)) {
            continue;
        }
        onCell = true;
        if (!IsInstalledTemplate(item)) {
            if (!IsMoreEntry(item)) {
                SetHoverItem(index, TemplateTip::Preview, point);
                onZone = true;
            }
        } else if (DeleteIcon(index).Contains(point)) {
            SetHoverItem(index, TemplateTip::Delete, point);
            onZone = true;
            break;
        } else if (PlayIcon(index).Contains(point)) {
            if (!IsMoreEntry(item)) {
                SetHoverItem(index, TemplateTip::Play, point);
                onZone = true;
            }
            break;
        } else {
            SetHoverItem(index, TemplateTip::Use, point);
        }
    }
    onZone ? setCursor(ResourceCursorShape(132)) : unsetCursor();
    if (!onCell) {
        ClearHover();
    }
}

void CTemplateListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    ClearHover();
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        if (!item.IsLoaded() || !ClickArea(index).Contains(point)) {
            continue;
        }
        TemplateChoiceServices* page = PageOf(GetOwner());
        if (!IsInstalledTemplate(item)) {
            const bool downloading = page != nullptr && page->StartDownload(item.GetPath());
            if (!downloading && !IsMoreEntry(item)) {
                ShellOpen(RemoveExtension(item.GetPath()) + ".html");
            }
        } else if (PlayIcon(index).Contains(point)) {
            if (!IsMoreEntry(item) && page != nullptr) {
                page->PreviewTemplate(item.GetPath(), item.GetCaption());
            }
        } else if (DeleteIcon(index).Contains(point)) {
            if (page != nullptr) {
                page->DeleteTemplate(&item);
            }
        } else {
            SelectOnly(&item);
            if (page != nullptr) {
                page->SelectTemplate(false);
            }
        }
        break;
    }
    Invalidate();
}

void CTemplateListCtrl::OnTimer(int32_t id) {
    if (id == HoverTip::kTimerId) {
        KillTimer(HoverTip::kTimerId);
        tip_.Show();
        Invalidate();
    } else if (id == 0 && tip_.GetKind() != 0 && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        ClearHover();
    }
    CThumbListCtrl::OnTimer(id);
}

const Picture& CTemplateListCtrl::FrameOf(const CThumbItemBase& item) const {
    if (!item.IsLoaded()) {
        return loadingFrame_;
    }
    return IsInstalledTemplate(item) ? installedFrame_ : offeredFrame_;
}

void CTemplateListCtrl::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    DrawRoundBox(memory, client, 0, kThumbListBackground, true);
    memory.SetClipRect({client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
    memory.SelectLogFont(LogFont::Of("Verdana", 13, FW_THIN));
    TemplateChoiceServices* page = PageOf(GetOwner());
    const std::string currentId = page != nullptr ? page->GetCurrentTemplateId() : std::string();
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        const PixelRect cell = Layout().CellRect(index);
        const PixelRect frame = PixelRect::FromSize(cell.left - 4, cell.top - 4, installedFrame_.GetWidth(),
                                                    installedFrame_.GetHeight());
        FrameOf(item).Draw(memory, frame, kFrameBackground, DrawFit::ShrinkToFit);
        if (MarkShown(item, frame, client)) {
            DrawTemplate(memory, item, cell, frame, currentId);
        }
    }
    tip_.Draw(memory, TemplateTipText(tip_.GetKind()), 10, client);
}

void CTemplateListCtrl::DrawTemplate(CDC& dc, CThumbItemBase& item, const PixelRect& cell, const PixelRect& frame,
                                     const std::string& currentId) {
    if (item.IsLoaded()) {
        item.Draw(dc, {cell.left - 6, cell.top + 4, cell.left + 179, cell.top + 121},
                  kTemplateListWhite);
    }
    std::string caption = item.GetCaption();
    std::replace(caption.begin(), caption.end(), '_', ' ');
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(0);
    PixelRect area{cell.left + 10, cell.top + 133, cell.left + 120, cell.top + 281};
    dc.DrawText(CaptionFirstLine(caption), area, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS);
    dc.SetBkMode(BackgroundMode::Opaque);
    const CTemplateThumbItem* entry = AsTemplate(&item);
    if (!currentId.empty() && entry != nullptr && entry->GetInfo().templateId == currentId) {
        DrawCornerMarks(dc, {frame.left - 1, frame.top - 1, frame.right + 1, frame.bottom + 1}, 3,
                        kTemplateListMarkColor);
    }
}

}  // namespace tarveny
