/*
 * Keeps a caption and one frame of a picture, and paints both from OnPaint. SetPicture replaces
 * the stored copy and asks for a repaint; the caption is fixed at construction and decides how
 * much height is left for the picture.
 */
#include "ui/controls/picture_frame.h"

#include "platform/drawing/cdc.h"
#include "platform/drawing/text_format.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/theme.h"

namespace tarveny {
namespace {
constexpr uint32_t kFrameCaptionColor = 0x645D55;
constexpr int32_t kPictureInset = 9;
// The caption sits inside the box, above the picture, so that it is never cut off.
constexpr int32_t kCaptionHeight = 18;
}  // namespace

CPictureFrame::CPictureFrame(const std::string& caption, QWidget* parent)
    : CWnd(parent), caption_(caption) {}

void CPictureFrame::SetPicture(const Picture& picture) {
    picture_.CopyFrom(picture, FrameCopy::CurrentOnly);
    update();
}

void CPictureFrame::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    dc.FillSolidRect(client, art::kDialogBackground);
    DrawRoundBox(dc, client, 0, kListCellColor, false);
    // Without a caption the picture moves up to the same 9-pixel inset it has on the other sides.
    // With one it starts at 18 + 2 = 20, two pixels below the bottom of the caption's area.
    const int32_t pictureTop = caption_.empty() ? kPictureInset : kCaptionHeight + 2;
    picture_.Draw(dc,
                  {client.left + kPictureInset, client.top + pictureTop,
                   client.right - kPictureInset, client.bottom - kPictureInset},
                  kListCellColor, DrawFit::ShrinkToFit);
    if (!caption_.empty()) {
        dc.SetBkMode(BackgroundMode::Transparent);
        dc.SetTextColor(kFrameCaptionColor);
        dc.SelectLogFont(LogFont::Of("Verdana", 13, FW_THIN));
        PixelRect area{client.left + 9, client.top + 3, client.right - 9,
                       client.top + kCaptionHeight};
        dc.DrawText(caption_, area, DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
}

}  // namespace tarveny
