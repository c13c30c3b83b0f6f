/*
 * Paints one of up to two pictures loaded from bitmap resources, composed off screen over the
 * dialog background. The constructor used decides whether a second picture exists; painting asks
 * ShowsFirst each time, so a changed choice appears at the next repaint.
 */
#include "ui/controls/bitmap_view.h"

#include "platform/drawing/cmem_dc.h"
#include "resources/art/bitmap_art.h"

namespace tarveny {

CBitmapView::CBitmapView(int32_t bitmapA, QWidget* parent) : CWnd(parent) {
    pictureA_.LoadBitmapResource(bitmapA);
}

CBitmapView::CBitmapView(int32_t bitmapA, int32_t bitmapB, QWidget* parent)
    : CWnd(parent), twoBitmaps_(true) {
    pictureA_.LoadBitmapResource(bitmapA);
    pictureB_.LoadBitmapResource(bitmapB);
}

void CBitmapView::SetBitmap(int32_t bitmapA) {
    pictureA_.LoadBitmapResource(bitmapA);
    update();
}

void CBitmapView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    // Reaches dc only when memory is destroyed at the end of this function.
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, art::kDialogBackground);
    const PixelRect place{0, 0, pictureA_.GetWidth(), pictureA_.GetHeight()};
    (ShowsFirst() ? pictureA_ : pictureB_)
        .Draw(memory, place, art::kDialogBackground, DrawFit::ShrinkToFit);
}

}  // namespace tarveny
