/*
 * Paints a tab strip above a framed white panel and turns clicks on the strip into a panel number.
 * That number, panel_, selects the bitmap in OnPaint, and SetPanel changes it and asks for a
 * repaint. SetPanel does not call back, so code that sets the panel itself triggers no selection
 * callback.
 */
#include "authoring/dialogs/edit_panel_tab_view.h"

#include <utility>

#include "core/picture/picture.h"
#include "platform/drawing/cmem_dc.h"
#include "resources/art/bitmap_art.h"

namespace tarveny {
namespace {

constexpr int32_t kPanelTabStripWidth = art::panel_tabs::kWidth;
constexpr int32_t kPanelTabStripHeight = art::panel_tabs::kHeight;

void DrawPanelFrame(CDC& dc, const PixelRect& client) {
    const Pen oldPen = dc.SelectPen({PenStyle::Solid, 1, 0x000000});
    // The frame's top shares the strip's last pixel row.
    const int32_t top = kPanelTabStripHeight - 1;
    dc.MoveTo({client.right - 1, top});
    dc.LineTo({client.right - 1, client.bottom - 1});
    dc.LineTo({client.left, client.bottom - 1});
    dc.LineTo({client.left, top});
    dc.MoveTo({client.right - 1, top});
    // The top line stops at the strip's right end, so none is drawn beneath the tabs.
    dc.LineTo({client.left + kPanelTabStripWidth - 1, top});
    dc.SelectPen(oldPen);
}

}  // namespace

CEditPanelTabView::CEditPanelTabView(std::function<void(int32_t panel)> onSelect, QWidget* parent)
    : CWnd(parent), onSelect_(std::move(onSelect)) {
    // Promises that painting covers every pixel; OnPaint keeps this by filling the whole client
    // area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int32_t CEditPanelTabView::BitmapOf(int32_t panel) {
    switch (panel) {
        case kTextPanel:
            return 228;
        case kAccessoriesPanel:
            return 226;
        default:
            return 227;
    }
}

void CEditPanelTabView::SetPanel(int32_t panel) {
    panel_ = panel;
    Invalidate();
}

void CEditPanelTabView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, kBackground);
    memory.FillSolidRect({client.left, client.top + kPanelTabStripHeight, client.right, client.bottom}, 0xFFFFFF);
    Picture strip;
    // If the bitmap cannot be loaded, the strip area stays in the background colour and clicks
    // still work.
    if (strip.LoadBitmapResource(BitmapOf(panel_))) {
        strip.Draw(memory, {0, 0, strip.GetWidth(), strip.GetHeight()}, kBackground, DrawFit::Stretch);
    }
    DrawPanelFrame(memory, client);
}

void CEditPanelTabView::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!enabled_ || point.x < 0 || point.x >= kPanelTabStripWidth || point.y < 0 ||
        point.y >= kPanelTabStripHeight) {
        return;
    }
    // With a strip 300 pixels wide, x = 99 gives 0, 100 gives 1 and 299 gives 2. The range check
    // above keeps the result from reaching 3.
    SetPanel(point.x * 3 / kPanelTabStripWidth);
    if (onSelect_) {
        onSelect_(panel_);
    }
}

}  // namespace tarveny
