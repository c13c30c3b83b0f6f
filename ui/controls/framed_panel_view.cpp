#include "ui/controls/framed_panel_view.h"

#include "platform/drawing/cdc.h"

namespace tarveny {

void CFramedPanelView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    // The frame's right line stands a pixel in from the edge; the column beyond it is white
    // too rather than left unpainted.
    dc.FillSolidRect(client, 0xFFFFFF);
    PixelRect panel = client;
    panel.right -= 1;
    const Pen oldPen = dc.SelectPen({PenStyle::Solid, 1, 0x000000});
    dc.MoveTo({panel.left, panel.top});
    dc.LineTo({panel.left, panel.bottom - 1});
    dc.LineTo({panel.right, panel.bottom - 1});
    dc.LineTo({panel.right, panel.top - 1});
    dc.SelectPen(oldPen);
}

}  // namespace tarveny
