/*
 * Draws a row of picture tabs over a framed panel and shows one child dialog at a time inside it.
 * AddTab creates each dialog and leaves it hidden, so ShowFirstTab or SelectTab comes after the
 * tabs are added. A click goes through SelectTab, which swaps looks and dialogs, while hovering
 * changes looks alone. Resizing runs LayoutTabDialogs, which places the dialogs again and takes
 * their visibility from current_, the index that painting and selection read too.
 */
#include "ui/controls/picture_tab_ctrl.h"

#include "core/picture/picture.h"
#include "platform/drawing/cmem_dc.h"
#include "resources/art/bitmap_art.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

constexpr int32_t kTabFrameId = 661;
constexpr int32_t kTabLookCount = 3;

// The nine-slice pieces of the tab frame, cut once.
const std::vector<StripImage>& TabFramePieces() {
    // The static is filled on the first call and then shared by the tab sets. DrawPanel addresses
    // the pieces by position, corners at 0..3 and edges at 4..7, so the order here must match it.
    // The edges are one pixel long because DrawPanel spreads them.
    static const std::vector<StripImage> pieces = [] {
        namespace frame = art::tab_frame;
        Picture bitmap;
        bitmap.LoadBitmapResource(kTabFrameId);
        const int32_t w = bitmap.GetWidth();
        const int32_t h = bitmap.GetHeight();
        const int32_t c = frame::kCorner;
        return std::vector<StripImage>{
            CutStripImage(bitmap, {0, 0, c, c}),                  // top-left
            CutStripImage(bitmap, {w - c, 0, w, c}),              // top-right
            CutStripImage(bitmap, {0, h - c, c, h}),              // bottom-left
            CutStripImage(bitmap, {w - c, h - c, w, h}),          // bottom-right
            CutStripImage(bitmap, {c, 0, c + 1, c}),              // top edge
            CutStripImage(bitmap, {c, h - c, c + 1, h}),          // bottom edge
            CutStripImage(bitmap, {0, c, c, c + 1}),              // left edge
            CutStripImage(bitmap, {w - c, c, w, c + 1}),          // right edge
        };
    }();
    return pieces;
}

}  // namespace

CPictureTabCtrl::CPictureTabCtrl(CAppDialog* owner, QWidget* parent)
    : CWnd(parent), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
}

bool CPictureTabCtrl::AddTab(int32_t bitmapId, CAppDialog* dialog, int32_t) {
    Picture looks;
    looks.LoadBitmapResource(bitmapId);
    return AddTab(looks, dialog);
}

bool CPictureTabCtrl::AddTab(const Picture& tabLooks, CAppDialog* dialog) {
    Q_ASSERT_X(GetTabCount() < kMaximumTabs, "CPictureTabCtrl::AddTab", "more than ten tabs");
    // The assertion stops debug builds only, so the limit is tested again here. The order matters:
    // Create runs only when there is room and a dialog, and deleting a null dialog does nothing.
    if (GetTabCount() >= kMaximumTabs || dialog == nullptr || !dialog->Create(this)) {
        delete dialog;
        return false;
    }
    dialog->hide();
    // The cut parts are indexed by the value of TabLook, so the picture's order must stay
    // selected, normal, hover.
    tabs_.push_back({CutEqualParts(tabLooks, kTabLookCount), TabLook::Normal, dialog});
    update();
    return true;
}

void CPictureTabCtrl::ShowFirstTab() {
    if (tabs_.empty()) {
        return;
    }
    current_ = 0;
    tabs_[0].look = TabLook::Selected;
    PositionTabDialogs(0);
    tabs_[0].dialog->setFocus();
    update();
}

void CPictureTabCtrl::SelectTab(int32_t index, bool activate, bool force) {
    // While current_ still has its initial 0, an unforced call for tab 0 ends here; ShowFirstTab
    // or a forced call gives that tab its Selected look.
    if (index < 0 || index >= GetTabCount() || (index == current_ && !force)) {
        return;
    }
    for (Tab& tab : tabs_) {
        tab.look = TabLook::Normal;
    }
    tabs_[static_cast<size_t>(index)].look = TabLook::Selected;
    // The old dialog hears OnTabLeave while it is still visible and current_ still names it. A
    // forced call for the current tab leaves, hides and shows the same dialog again.
    CAppDialog* leaving = GetTabDialog(current_);
    if (leaving != nullptr) {
        leaving->OnTabLeave();
        leaving->hide();
    }
    // Set before the calls below, so that OnActivate and UpdateControls already see the new tab
    // through GetCurrentTab.
    current_ = index;
    CAppDialog* showing = GetTabDialog(index);
    showing->show();
    showing->setFocus();
    if (activate) {
        showing->OnActivate();
    }
    showing->UpdateControls();
    update();
}

void CPictureTabCtrl::EnableTabs(bool enabled) {
    // The flag blocks clicks only; SelectTab still works from code. Just the current dialog is
    // refreshed, since SelectTab calls UpdateControls on another one when it shows it.
    tabsEnabled_ = enabled;
    if (CAppDialog* dialog = GetTabDialog(current_)) {
        dialog->UpdateControls();
    }
}

void CPictureTabCtrl::LeaveAllTabs() {
    for (const Tab& tab : tabs_) {
        tab.dialog->OnTabLeave();
    }
}

void CPictureTabCtrl::LayoutTabDialogs() {
    const PixelRect client = GetClientRect();
    for (const Tab& tab : tabs_) {
        tab.dialog->Layout(client.left, client.top + kPanelTop, client.right, client.bottom);
    }
    PositionTabDialogs(current_);
}

void CPictureTabCtrl::PositionTabDialogs(int32_t current) {
    const PixelRect client = GetClientRect();
    for (int32_t index = 0; index < GetTabCount(); ++index) {
        CAppDialog* dialog = tabs_[static_cast<size_t>(index)].dialog;
        // A 400 × 300 client at the origin gives a dialog at (5, 35) of 390 × 260, which leaves 5
        // pixels of panel at the sides and bottom.
        dialog->setGeometry(client.left + 5, client.top + kPanelTop, client.Width() - 10,
                            client.Height() - kPanelTop - 5);
        dialog->setVisible(index == current);
    }
}

CAppDialog* CPictureTabCtrl::GetTabDialog(int32_t index) const {
    if (index < 0 || index >= GetTabCount()) {
        return nullptr;
    }
    return tabs_[static_cast<size_t>(index)].dialog;
}

int32_t CPictureTabCtrl::GetTabX(int32_t index) const {
    // The widths come from look 0 whatever each tab shows, so a hover does not shift its
    // neighbours. With tabs 80 and 90 wide, tab 2 starts at 20 + 80 + 90 = 190.
    int32_t x = kFirstTabLeft;
    for (int32_t before = 0; before < index && before < GetTabCount(); ++before) {
        const std::vector<StripImage>& looks = tabs_[static_cast<size_t>(before)].looks;
        x += looks.empty() ? 0 : looks[0].width;
    }
    return x;
}

void CPictureTabCtrl::SetCurrentTabIndex(int32_t index) {
    // Moves the index alone: the looks, the visible dialog and the leave and activate calls are
    // SelectTab's work.
    current_ = index;
    update();
}

PixelRect CPictureTabCtrl::TabRect(int32_t index) const {
    const Tab& tab = tabs_[static_cast<size_t>(index)];
    const size_t look = static_cast<size_t>(tab.look);
    if (look >= tab.looks.size()) {
        return {};
    }
    return PixelRect::FromSize(GetTabX(index), 0, tab.looks[look].width, tab.looks[look].height);
}

void CPictureTabCtrl::OnLButtonDown(uint32_t, PixelPoint point) {
    if (!tabsEnabled_) {
        return;
    }
    for (int32_t index = 0; index < GetTabCount(); ++index) {
        if (TabRect(index).Contains(point)) {
            SelectTab(index, true, false);
            update();
            return;
        }
    }
}

void CPictureTabCtrl::OnMouseMove(uint32_t, PixelPoint point) {
    bool changed = false;
    for (int32_t index = 0; index < GetTabCount(); ++index) {
        // The current tab is passed over so that the mouse cannot replace its Selected look.
        if (index == current_) {
            continue;
        }
        Tab& tab = tabs_[static_cast<size_t>(index)];
        const TabLook look = TabRect(index).Contains(point) ? TabLook::Hover : TabLook::Normal;
        changed = changed || tab.look != look;
        tab.look = look;
    }
    if (changed) {
        repaint();
    }
}

void CPictureTabCtrl::OnSize(int32_t, int32_t) {
    LayoutTabDialogs();
}

void CPictureTabCtrl::DrawPanel(CDC& dc, const PixelRect& panel) const {
    const std::vector<StripImage>& pieces = TabFramePieces();
    const int32_t c = art::tab_frame::kCorner;
    dc.FillSolidRect(panel, 0xFFFFFF);
    const PixelRect& p = panel;
    pieces[4].Draw(dc, {p.left + c, p.top, p.right - c, p.top + c});
    pieces[5].Draw(dc, {p.left + c, p.bottom - c, p.right - c, p.bottom});
    pieces[6].Draw(dc, {p.left, p.top + c, p.left + c, p.bottom - c});
    pieces[7].Draw(dc, {p.right - c, p.top + c, p.right, p.bottom - c});
    pieces[0].DrawAt(dc, {p.left, p.top});
    pieces[1].DrawAt(dc, {p.right - c, p.top});
    pieces[2].DrawAt(dc, {p.left, p.bottom - c});
    pieces[3].DrawAt(dc, {p.right - c, p.bottom - c});
}

void CPictureTabCtrl::DrawTab(CDC& dc, int32_t index) const {
    const Tab& tab = tabs_[static_cast<size_t>(index)];
    const size_t look = static_cast<size_t>(tab.look);
    if (look < tab.looks.size()) {
        tab.looks[look].DrawAt(dc, {GetTabX(index), 0});
    }
}

void CPictureTabCtrl::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, art::kDialogBackground);
    int32_t panelTop = client.top;
    if (!tabs_.empty() && !tabs_[0].looks.empty()) {
        // The panel starts on the tabs' last pixel row, so that the tabs, drawn later, cover its
        // top edge there: looks 30 pixels high put it at row 29.
        panelTop = tabs_[0].looks[0].height - 1;
    }
    DrawPanel(memory, {client.left, panelTop, client.right, client.bottom});
    for (int32_t index = 0; index < GetTabCount(); ++index) {
        // The current tab is left for last so that it lies over the panel and its neighbours.
        if (index != current_) {
            DrawTab(memory, index);
        }
    }
    if (current_ < GetTabCount()) {
        DrawTab(memory, current_);
    }
}

}  // namespace tarveny
