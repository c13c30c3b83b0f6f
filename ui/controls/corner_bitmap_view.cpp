/*
 * Fills the view with the dialog background and draws one fixed bitmap, loaded once in the
 * constructor, on top.
 */
#include "ui/controls/corner_bitmap_view.h"

#include "resources/art/bitmap_art.h"

namespace tarveny {
namespace {
constexpr int32_t kCornerBitmapId = 237;
}  // namespace

CCornerBitmapView::CCornerBitmapView(QWidget* parent) : CWnd(parent) {
    picture_.LoadBitmapResource(kCornerBitmapId);
}

void CCornerBitmapView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    dc.FillSolidRect(client, art::kDialogBackground);
    // Measured up from the bottom edge: a 60-pixel picture in a 100-pixel view starts at y 40.
    const PixelRect place = PixelRect::FromSize(client.left, client.bottom - picture_.GetHeight(),
                                                picture_.GetWidth(), picture_.GetHeight());
    picture_.Draw(dc, place, art::kDialogBackground, DrawFit::ShrinkToFit);
}

}  // namespace tarveny
