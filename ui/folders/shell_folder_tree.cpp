#include "ui/folders/shell_folder_tree.h"

#include <QCursor>

#include <algorithm>

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/cursors.h"

namespace tarveny {
namespace {

constexpr uint32_t kShellFolderTreeWhite = 0xFFFFFF;
constexpr uint32_t kBoxFrame = 0x808080;
constexpr uint32_t kConnector = 0x969696;
constexpr uint32_t kSelectionBox = 0xFF0000;  // RGB(0,0,255)
constexpr int32_t kOrigin = 5;

const LogFont& TreeFont() {
    static const LogFont font = LogFont::Of("Verdana", 13, FW_THIN);
    return font;
}

void CollectRows(CShellFolderNode& node, int32_t x, int32_t& y, std::vector<FolderTreeRow>& rows) {
    rows.push_back({&node, x, y});
    y += CShellFolderTree::kRowHeight;
    if (node.IsExpanded()) {
        for (const auto& child : node.GetChildren()) {
            CollectRows(*child, x + CShellFolderTree::kIndent, y, rows);
        }
    }
}

}  // namespace

CShellFolderTree::CShellFolderTree(CAppDialog* owner, QWidget* parent)
    : CWnd(parent != nullptr ? parent : owner), owner_(owner) {
    setFocusPolicy(Qt::StrongFocus);
    for (int32_t index = 0; index < static_cast<int32_t>(icons_.size()); ++index) {
        icons_[static_cast<size_t>(index)].LoadBitmapResource(FolderKindIcon(static_cast<FolderKind>(index)));
    }
}

void CShellFolderTree::BuildRoots() {
    BuildRoots(CurrentFolderRootPlaces());
}

void CShellFolderTree::BuildRoots(const FolderRootPlaces& places) {
    selected_ = nullptr;
    BuildFolderRoots(root_, places);
    Measure();
    Invalidate();
}

void CShellFolderTree::SelectPath(const std::string& path, bool expandSelected) {
    WaitCursor wait;
    CShellFolderNode* node = FindFolderNode(root_, path);
    if (node == nullptr) {
        return;
    }
    root_.DeselectAll();
    node->SetSelected(true);
    selected_ = node;
    root_.ExpandAncestors(node);
    if (expandSelected) {
        node->ExpandNode();
    }
    ScrollToNode(node);
}

std::string CShellFolderTree::GetSelectedPath() const {
    return selected_ != nullptr && IsChoosableKind(selected_->GetKind()) ? selected_->GetPath() : std::string();
}

void CShellFolderTree::GetScrollMetrics(int32_t* contentWidth, int32_t* contentHeight, int32_t* clientWidth,
                                        int32_t* clientHeight, int32_t* x, int32_t* y) const {
    *contentWidth = contentWidth_;
    *contentHeight = contentHeight_;
    *clientWidth = width();
    *clientHeight = height();
    *x = scroll_.x;
    *y = scroll_.y;
}

void CShellFolderTree::SetScrollPos(int32_t x, int32_t y) {
    scroll_.x = std::max(0, std::min(x, contentWidth_ - width()));
    scroll_.y = std::max(0, std::min(y, contentHeight_ - height()));
    Invalidate();
}

std::vector<FolderTreeRow> CShellFolderTree::ShownRows() {
    std::vector<FolderTreeRow> rows;
    int32_t y = kOrigin - scroll_.y;
    CollectRows(root_, kOrigin - scroll_.x, y, rows);
    return rows;
}

void CShellFolderTree::Measure() {
    CMemDC measuring(nullptr, {0, 0, 1, 1}, CopyBack::Never);
    measuring.SelectLogFont(TreeFont());
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t y = 0;
    std::vector<FolderTreeRow> rows;
    CollectRows(root_, kOrigin, y, rows);
    for (const FolderTreeRow& row : rows) {
        const int32_t textWidth = measuring.GetTextExtent(row.node->GetDisplay()).width;
        right = std::max({right, row.x + 58 + std::min(textWidth, 1000) + 5, row.x + kIndent});
        bottom = row.y;
    }
    contentWidth_ = right;
    contentHeight_ = bottom + 30;
    if (owner_ != nullptr) {
        owner_->UpdateScrollBars(false);
    }
}

void CShellFolderTree::ScrollToNode(const CShellFolderNode* node) {
    int32_t y = kOrigin;
    std::vector<FolderTreeRow> rows;
    CollectRows(root_, kOrigin, y, rows);
    Measure();
    for (const FolderTreeRow& row : rows) {
        if (row.node == node) {
            SetScrollPos(std::max(0, row.x - 20), std::max(0, row.y - 50));
            return;
        }
    }
}

void CShellFolderTree::NotifyOwner() const {
    if (owner_ != nullptr) {
        owner_->UpdateControls();
    }
}

void CShellFolderTree::Select(CShellFolderNode& node) {
    root_.DeselectAll();
    node.SetSelected(true);
    selected_ = &node;
    NotifyOwner();
}

void CShellFolderTree::ClickBox(CShellFolderNode& node) {
    if (node.IsExpanded()) {
        if (selected_ != nullptr && selected_ != &node && node.IsAncestorOf(selected_)) {
            Select(node);
        }
        node.Collapse();
    } else {
        WaitCursor wait;
        node.ExpandNode();
    }
    Measure();
    Invalidate();
}

void CShellFolderTree::ClickText(CShellFolderNode& node) {
    Select(node);
    Invalidate();
}

CShellFolderNode* CShellFolderTree::HitTest(PixelPoint point, bool* onBox) {
    for (const FolderTreeRow& row : ShownRows()) {
        if (row.y > height()) {
            break;
        }
        if (row.node->HasSubfolders() && PixelRect{row.x, row.y + 4, row.x + 11, row.y + 15}.Contains(point)) {
            *onBox = true;
            return row.node;
        }
        if (PixelRect{row.x + 12, row.y, width(), row.y + 14}.Contains(point)) {
            *onBox = false;
            return row.node;
        }
    }
    return nullptr;
}

void CShellFolderTree::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    bool onBox = false;
    if (CShellFolderNode* node = HitTest(point, &onBox)) {
        onBox ? ClickBox(*node) : ClickText(*node);
    }
}

void CShellFolderTree::OnLButtonDblClk(uint32_t /*flags*/, PixelPoint point) {
    bool onBox = false;
    if (CShellFolderNode* node = HitTest(point, &onBox)) {
        ClickBox(*node);
    }
}

void CShellFolderTree::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, kShellFolderTreeWhite);
    DrawRoundBox(memory, client, 2, kShellFolderTreeWhite, true);
    memory.SetClipRect({client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
    memory.SelectLogFont(TreeFont());
    int32_t y = kOrigin - scroll_.y;
    DrawNode(memory, root_, kOrigin - scroll_.x, y, client);
    memory.ClearClip();
}

bool CShellFolderTree::DrawNode(CDC& dc, CShellFolderNode& node, int32_t x, int32_t& y, const PixelRect& view) {
    if (y > view.bottom) {
        return false;
    }
    if (y + kRowHeight >= view.top) {
        DrawRow(dc, node, x, y, view);
    }
    const int32_t rowTop = y;
    y += kRowHeight;
    if (!node.IsExpanded() || node.GetChildren().empty()) {
        return true;
    }
    const Pen old = dc.SelectPen({PenStyle::Solid, 1, kConnector});
    int32_t lastConnector = rowTop + 16;
    for (const auto& child : node.GetChildren()) {
        const int32_t childX = x + kIndent;
        lastConnector = y + 8;
        dc.MoveTo({childX - 10, lastConnector});
        dc.LineTo({child->HasSubfolders() ? childX - 2 : childX + 10, lastConnector});
        if (!DrawNode(dc, *child, childX, y, view)) {
            break;
        }
    }
    dc.SelectPen({PenStyle::Solid, 1, kConnector});
    dc.MoveTo({x + 20, rowTop + 16});
    dc.LineTo({x + 20, lastConnector});
    dc.SelectPen(old);
    return y <= view.bottom;
}

void CShellFolderTree::DrawRow(CDC& dc, const CShellFolderNode& node, int32_t x, int32_t y, const PixelRect& view) {
    if (node.HasSubfolders()) {
        dc.FrameRect({x, y + 4, x + 9, y + 13}, kBoxFrame);
        const Pen old = dc.SelectPen({PenStyle::Solid, 1, 0});
        dc.MoveTo({x + 2, y + 8});
        dc.LineTo({x + 7, y + 8});
        if (!node.IsExpanded()) {
            dc.MoveTo({x + 4, y + 6});
            dc.LineTo({x + 4, y + 11});
        }
        dc.SelectPen(old);
    }
    const Picture& icon = icons_[static_cast<size_t>(node.GetKind())];
    icon.Draw(dc, {x + 12, y, x + 10 + icon.GetWidth(), y + icon.GetHeight()},
              kShellFolderTreeWhite, DrawFit::ShrinkToFit);
    PixelRect text{x + 28, y, view.right, y + 14};
    if (node.IsSelected()) {
        PixelRect measured = text;
        dc.DrawText(node.GetDisplay(), measured, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        dc.FillSolidRect({measured.left - 1, measured.top, measured.right + 2, measured.bottom + 2}, kSelectionBox);
        dc.SetTextColor(kShellFolderTreeWhite);
    } else {
        dc.SetTextColor(0);
    }
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.DrawText(node.GetDisplay(), text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc.SetBkMode(BackgroundMode::Opaque);
}

}  // namespace tarveny
