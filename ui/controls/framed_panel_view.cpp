#include "ui/controls/framed_panel_view.h"

#include "platform/drawing/cdc.h"

namespace tarveny {

void CFramedPanelView::OnPaint(CDC& dc) {
    PixelRect panel = GetClientRect();
    panel.right -= 1;
    dc.FillSolidRect(panel, 0xFFFFFF);
    const Pen oldPen = dc.SelectPen({PenStyle::Solid, 1, 0x000000});
    dc.MoveTo({panel.left, panel.top});
    dc.LineTo({panel.left, panel.bottom - 1});
    dc.LineTo({panel.right, panel.bottom - 1});
    dc.LineTo({panel.right, panel.top - 1});
    dc.SelectPen(oldPen);
}

}  // namespace tarveny
