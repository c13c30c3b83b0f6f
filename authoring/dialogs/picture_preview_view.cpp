/*
 * Shows a scaled copy of a picture; scaling happens once in SetPicture, so painting only draws the
 * result.
 */
#include "authoring/dialogs/picture_preview_view.h"

#include "media/picture/resampling.h"
#include "platform/drawing/cmem_dc.h"

namespace tarveny {

CPicturePreviewView::CPicturePreviewView(QWidget* parent) : CWnd(parent) {
    // Qt need not erase first, because OnPaint fills the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPicturePreviewView::SetPicture(const Picture& picture) {
    // Clearing first leaves just the background when the new picture is empty or cannot be copied.
    picture_.Clear();
    const PixelRect client = GetClientRect();
    if (picture.GetWidth() > 0 && picture_.CopyFrameOf(picture, picture.GetCurrentFrame()) && !client.IsEmpty()) {
        Resample(picture_, client.Width(), client.Height(), AspectRatio::Kept, Enlarging::Allowed,
                 Smoothing::Bilinear);
    }
    Invalidate();
}

void CPicturePreviewView::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, kBackground);
    picture_.Draw(memory, client, kBackground, DrawFit::ShrinkToFit);
}

}  // namespace tarveny
