/*
 * Paints its own copy of a picture on a plain panel or inside a rounded frame. Setting or clearing
 * the picture replaces that copy and requests a repaint; the drawing itself is left to OnPaint.
 * The picture inset is shared by the painting and the reported area, so both must change together.
 */
#include "output/print/print_layout_preview_wnd.h"

#include "platform/drawing/cdc.h"
#include "platform/drawing/cmem_dc.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/theme.h"

namespace tarveny {
namespace {

constexpr int32_t kPreviewFrameInset = 3;
constexpr int32_t kPreviewPictureInset = 15;

}  // namespace

CPrintLayoutPreviewWnd::CPrintLayoutPreviewWnd(bool framed, QWidget* parent)
    : CWnd(parent), framed_(framed) {}

void CPrintLayoutPreviewWnd::SetPicture(const Picture& picture) {
    picture_.CopyFrom(picture, FrameCopy::CurrentOnly);
    update();
}

void CPrintLayoutPreviewWnd::ClearPicture() {
    picture_.Clear();
    update();
}

QSize CPrintLayoutPreviewWnd::GetPictureArea() const {
    // A window of 400 × 300 leaves 370 × 270.
    return {width() - 2 * kPreviewPictureInset, height() - 2 * kPreviewPictureInset};
}

void CPrintLayoutPreviewWnd::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    if (framed_) {
        memory.FillSolidRect(client, art::kDialogBackground);
        DrawRoundBox(memory, client, 0, kPanelColor, true);
        // Set after the box is drawn, so that the clip does not cut the frame itself.
        memory.SetClipRect({client.left + kPreviewFrameInset, client.top + kPreviewFrameInset,
                            client.right - kPreviewFrameInset, client.bottom - kPreviewFrameInset});
    } else {
        memory.FillSolidRect(client, kPanelColor);
    }
    picture_.Draw(memory,
                  {client.left + kPreviewPictureInset, client.top + kPreviewPictureInset,
                   client.right - kPreviewPictureInset, client.bottom - kPreviewPictureInset},
                  kPanelColor, DrawFit::ShrinkToFit);
}

}  // namespace tarveny
