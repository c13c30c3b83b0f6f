/*
 * Paints one of two bitmaps, loaded at construction and chosen by a flag, through a memory buffer.
 */
#include "ui/lists/two_picture_view.h"

#include "platform/drawing/cmem_dc.h"

namespace tarveny {
namespace {

constexpr uint32_t kTwoPictureViewBackground = 0xFFFFFE;  // RGB(254,255,255)

}  // namespace

CTwoPictureView::CTwoPictureView(QWidget* parent) : CWnd(parent) {
    first_.LoadBitmapResource(235);
    second_.LoadBitmapResource(236);
}

void CTwoPictureView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, kTwoPictureViewBackground);
    // Both pictures share a box of the first one's size, so the second is fitted to the first's
    // dimensions.
    const PixelRect place = PixelRect::FromSize(client.left, client.top, first_.GetWidth(), first_.GetHeight());
    (showFirst_ ? first_ : second_)
        .Draw(memory, place, kTwoPictureViewBackground, DrawFit::ShrinkToFit);
}

}  // namespace tarveny
