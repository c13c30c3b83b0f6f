/*
 * Shows templates in framed cells and turns mouse and key input into calls on the owning page.
 * Zones are computed from the cell rectangle on demand, and painting, hit testing and tips share
 * the same offsets, so a change to one offset must be made for all of them. Each item is treated
 * by its state: not loaded, installed or only offered. Clicks and Enter meet in UseTemplate, while
 * previewing, deleting and selecting are left to the page found through Page().
 */
#include "ui/lists/template_list_ctrl.h"

#include <QMouseEvent>
#include <QString>

#include <algorithm>

#include "core/files/path_names.h"
#include "platform/ascii_case.h"
#include "platform/drawing/text_format.h"
#include "platform/shell.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/template_thumb_item.h"
#include "ui/mfc/cursors.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

constexpr uint32_t kFrameBackground = 0xFFFFFE;
constexpr uint32_t kTemplateListWhite = 0xFFFFFF;
constexpr uint32_t kTemplateListMarkColor = 0x3232FF;  // RGB(255,50,50)

// Null for a null item or one of another type, so callers test the result.
const CTemplateThumbItem* AsTemplate(const CThumbItemBase* item) {
    return dynamic_cast<const CTemplateThumbItem*>(item);
}

// Compares the file name alone, ignoring case, so the folder does not matter.
bool IsMoreEntry(const CThumbItemBase& item) {
    return EqualsNoCase(GetFileName(item.GetPath()), "More.afc");
}

// An item starts out as installed and learns otherwise from its load, so the answer counts only
// once IsLoaded is true. The mouse, key and frame code tests that first.
bool IsInstalledTemplate(const CThumbItemBase& item) {
    const CTemplateThumbItem* entry = AsTemplate(&item);
    return entry != nullptr && entry->IsInstalled();
}

}  // namespace

// Numbers outside the enum, such as 3, match no case and give an empty text.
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
    installedFrame_.Load(238);
    loadingFrame_.Load(292);
    offeredFrame_.Load(658);
    ThumbCellSizes& layout = MutableCells();
    // The cell takes the size of the installed frame; the fixed numbers stand in when that picture
    // did not load.
    layout.cellWidth = !installedFrame_.IsNull() ? installedFrame_.GetWidth() : 180;
    layout.cellHeight = !installedFrame_.IsNull() ? installedFrame_.GetHeight() : 160;
    layout.leftMargin = 30;
    layout.topMargin = 20;
    layout.columnGap = 20;
    layout.rowGap = 15;
}

// Null when the owner does not offer the services. Callers check for that, and the list still
// paints and selects without a page.
TemplateChoiceServices* CTemplateListCtrl::Page() const {
    return dynamic_cast<TemplateChoiceServices*>(GetOwner());
}

void CTemplateListCtrl::AddTemplate(const std::string& path, bool select, bool atFront) {
    auto item = std::make_unique<CTemplateThumbItem>(path, 125, 105);
    InsertItem(std::move(item), atFront, select);
}

// Compares whole paths, so templates in different folders are ordered by folder first.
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

// Geometry ---------------------------------------------------------------------------------

PixelRect CTemplateListCtrl::HoverArea(int32_t index) const {
    const PixelRect cell = CellRect(index);
    return {cell.left, cell.top, cell.right - 5, cell.bottom - 5};
}

// Reaches 20 pixels past the cell, as wide as the column gap, so a click just right of a template
// still counts for it. The hover area ends 5 pixels inside the cell instead.
PixelRect CTemplateListCtrl::ClickArea(int32_t index) const {
    const PixelRect cell = CellRect(index);
    return {cell.left, cell.top, cell.right + 20, cell.bottom - 5};
}

PixelRect CTemplateListCtrl::FrameOfCell(const PixelRect& cell) const {
    return PixelRect::FromSize(cell.left - 4, cell.top - 4, installedFrame_.GetWidth(), installedFrame_.GetHeight());
}

PixelRect CTemplateListCtrl::ExtentOfCell(const PixelRect& cell) const {
    // The frame and the caption below the cell; the click area reaches 20 pixels right.
    const PixelRect frame = FrameOfCell(cell);
    // Covers everything drawn or clicked for a cell, including the marks one pixel outside the
    // frame. With a 180 by 160 frame and cell at 30, 20, the right edge is max(207, 230) = 230 and
    // the bottom is max(177, 168) = 177.
    return {frame.left - 1, frame.top - 1, std::max(frame.right + 1, cell.right + 20),
            std::max(frame.bottom + 1, cell.top + 148)};
}

PixelRect CTemplateListCtrl::CellClip(const PixelRect& client) const {
    return {client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
}

// The icons are part of the frame picture, which is drawn 4 pixels up and left of the cell.
PixelRect CTemplateListCtrl::PlayIcon(int32_t index) const {
    // For a cell at 30, 20 the frame starts at 26, 16, and the icon's own offsets are added to
    // that.
    const PixelRect cell = CellRect(index);
    const art::ArtRect icon = art::template_frame::kPlayIcon;
    return {cell.left - 4 + icon.left, cell.top - 4 + icon.top, cell.left - 4 + icon.right, cell.top - 4 + icon.bottom};
}

PixelRect CTemplateListCtrl::DeleteIcon(int32_t index) const {
    const PixelRect play = PlayIcon(index);
    const int32_t offset = art::template_frame::kDeleteOffset;
    return {play.left + offset, play.top, play.right + offset, play.bottom};
}

// Tips and the mouse -----------------------------------------------------------------------

TemplateTip CTemplateListCtrl::TipKindAt(PixelPoint point, PixelRect* zone) const {
    PixelRect ignored;
    // Redirecting a null zone to a local lets the branches below write it without a check. When
    // the result is None the caller's zone keeps its old value.
    zone = zone != nullptr ? zone : &ignored;
    TemplateTip kind = TemplateTip::None;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const CThumbItemBase& item = *GetItem(index);
        if (!item.IsLoaded() || !HoverArea(index).Contains(point)) {
            continue;
        }
        // An offered template has no icon zones: its whole hover area means Preview, except for
        // the "More.afc" entry, which gives no tip.
        if (!IsInstalledTemplate(item)) {
            if (!IsMoreEntry(item)) {
                kind = TemplateTip::Preview;
                *zone = HoverArea(index);
            }
        } else if (DeleteIcon(index).Contains(point)) {
            *zone = DeleteIcon(index);
            return TemplateTip::Delete;
        } else if (PlayIcon(index).Contains(point)) {
            if (!IsMoreEntry(item)) {
                *zone = PlayIcon(index);
                return TemplateTip::Play;
            }
            // Over the play icon of an installed "More.afc" the search ends without a Play tip.
            return kind;
        } else {
            // Unlike the two icon hits, which return at once, Use and Preview let the loop go on,
            // so a later matching cell would replace them.
            kind = TemplateTip::Use;
            *zone = HoverArea(index);
        }
    }
    return kind;
}

std::string CTemplateListCtrl::TipAt(PixelPoint point, PixelRect* zone) const {
    return TemplateTipText(static_cast<int32_t>(TipKindAt(point, zone)));
}

void CTemplateListCtrl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const TemplateTip kind = TipKindAt({event->position().toPoint().x(), event->position().toPoint().y()});
    // Use is left out, so the body of an installed template keeps the normal cursor although a
    // click there chooses it.
    const bool onZone = kind == TemplateTip::Play || kind == TemplateTip::Delete || kind == TemplateTip::Preview;
    onZone ? viewport()->setCursor(ResourceCursorShape(132)) : viewport()->unsetCursor();
}

void CTemplateListCtrl::UseTemplate(CThumbItemBase& item) {
    TemplateChoiceServices* page = Page();
    if (!IsInstalledTemplate(item)) {
        // The page is offered the download first. Only if it declines, or there is no page, is the
        // web page opened: for "Fly.afc" that is "Fly.html" in the same place. "More.afc" has no
        // such fallback.
        const bool downloading = page != nullptr && page->StartDownload(item.GetPath());
        if (!downloading && !IsMoreEntry(item)) {
            ShellOpen(RemoveExtension(item.GetPath()) + ".html");
        }
        return;
    }
    // Selected before the page is told, so a page that looks up the selection finds this item.
    SelectOnly(&item);
    if (page != nullptr) {
        page->SelectTemplate(false);
    }
}

void CTemplateListCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const PixelPoint point{event->position().toPoint().x(), event->position().toPoint().y()};
    // The button test sits in the loop condition, so other buttons only cause the repaint below.
    for (int32_t index = 0; index < GetCount() && event->button() == Qt::LeftButton; ++index) {
        CThumbItemBase& item = *GetItem(index);
        if (!item.IsLoaded() || !ClickArea(index).Contains(point)) {
            continue;
        }
        SetCurrentRow(index);
        TemplateChoiceServices* page = Page();
        if (IsInstalledTemplate(item) && PlayIcon(index).Contains(point)) {
            if (!IsMoreEntry(item) && page != nullptr) {
                page->PreviewTemplate(item.GetPath(), item.GetCaption());
            }
        } else if (IsInstalledTemplate(item) && DeleteIcon(index).Contains(point)) {
            if (page != nullptr) {
                // The page may remove the item during this call, so nothing after it may use the
                // item; the loop is left at once.
                page->DeleteTemplate(&item);
            }
        } else {
            UseTemplate(item);
        }
        break;
    }
    viewport()->update();
}

// False, meaning not handled, for a missing or still loading item. Otherwise the key does the same
// as a click on the cell body.
bool CTemplateListCtrl::OnEnterKey(int32_t index) {
    CThumbItemBase* item = GetItem(index);
    if (item == nullptr || !item->IsLoaded()) {
        return false;
    }
    UseTemplate(*item);
    viewport()->update();
    return true;
}

// Offered templates are refused here just as they have no delete icon for the mouse.
bool CTemplateListCtrl::OnDeleteKey(int32_t index) {
    CThumbItemBase* item = GetItem(index);
    if (item == nullptr || !item->IsLoaded() || !IsInstalledTemplate(*item) || Page() == nullptr) {
        return false;
    }
    Page()->DeleteTemplate(item);
    return true;
}

// Painting ---------------------------------------------------------------------------------

const SkinPicture& CTemplateListCtrl::FrameOf(const CThumbItemBase& item) const {
    if (!item.IsLoaded()) {
        return loadingFrame_;
    }
    return IsInstalledTemplate(item) ? installedFrame_ : offeredFrame_;
}

void CTemplateListCtrl::PaintBackground(QPainter& painter, const PixelRect& client) {
    DrawListRoundBox(painter, client, 0, kThumbListBackground);
}

void CTemplateListCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    const PixelRect frame = FrameOfCell(cell);
    FrameOf(item).Draw(painter, frame, kFrameBackground);
    if (item.IsLoaded()) {
        item.Draw(painter, {cell.left - 6, cell.top + 4, cell.left + 179, cell.top + 121}, kTemplateListWhite);
    }
    std::string caption = item.GetCaption();
    // Only this local copy is changed; FindItemByCaption still compares the caption with its
    // underscores.
    std::replace(caption.begin(), caption.end(), '_', ' ');
    DrawCellText(painter, CaptionFirstLine(caption), {cell.left + 10, cell.top + 133, cell.left + 120, cell.top + 281},
                 {LogFont::Of("Verdana", 13, FW_THIN), 0, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS});
    TemplateChoiceServices* page = Page();
    const std::string currentId = page != nullptr ? page->GetCurrentTemplateId() : std::string();
    const CTemplateThumbItem* entry = AsTemplate(&item);
    // The test for an empty id matters: offered templates and those not yet read have an empty
    // templateId and would all be marked as current.
    if (!currentId.empty() && entry != nullptr && entry->GetInfo().templateId == currentId) {
        DrawCornerMarks(painter, {frame.left - 1, frame.top - 1, frame.right + 1, frame.bottom + 1}, 3,
                        kTemplateListMarkColor);
    }
}

}  // namespace tarveny
