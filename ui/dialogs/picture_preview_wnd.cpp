/*
 * Paints a centred picture and lays a text over a box inside it. PictureRect is worked out from
 * the present client area and TextBox from PictureRect, so both follow a resize without stored
 * positions. Changing the text or the bitmap only asks for a repaint.
 */
#include "ui/dialogs/picture_preview_wnd.h"

#include <algorithm>

#include "core/text/utf8.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "resources/art/bitmap_art.h"

namespace tarveny {
namespace {
constexpr size_t kLargeFontCharacters = 120;
constexpr uint32_t kPanelTextFormat = DT_WORDBREAK | DT_VCENTER | DT_WORD_ELLIPSIS;
}  // namespace

CPicturePreviewWnd::CPicturePreviewWnd(int32_t bitmapId, int32_t boxLeft, int32_t boxTop,
                                       int32_t boxRight, int32_t boxBottom, QWidget* parent)
    : CWnd(parent), box_{boxLeft, boxTop, boxRight, boxBottom} {
    picture_.LoadBitmapResource(bitmapId);
}

void CPicturePreviewWnd::SetText(const std::string& text) {
    text_ = text;
    update();
}

void CPicturePreviewWnd::SetBitmap(int32_t bitmapId) {
    picture_.LoadBitmapResource(bitmapId);
    update();
}

// Counts characters, not bytes: 100 two-byte letters take 200 bytes and still get the large font.
// The fonts are static, so the returned reference stays valid.
const LogFont& CPicturePreviewWnd::FontFor(const std::string& text) {
    static const LogFont large = LogFont::Of("Verdana", 15, FW_THIN);
    static const LogFont small = LogFont::Of("Verdana", 13, FW_THIN);
    return SplitUtf8Characters(text).size() <= kLargeFontCharacters ? large : small;
}

PixelRect CPicturePreviewWnd::PictureRect() const {
    const PixelRect client = GetClientRect();
    const int32_t left = (client.left + client.right) / 2 - picture_.GetWidth() / 2;
    const int32_t top = (client.top + client.bottom) / 2 - picture_.GetHeight() / 2;
    return PixelRect::FromSize(left, top, picture_.GetWidth(), picture_.GetHeight());
}

PixelRect CPicturePreviewWnd::TextBox() const {
    const PixelRect picture = PictureRect();
    // The text is inset by 10 at the left and 5 at the top only. With the picture at 50 and a box
    // from 100 to 280, it runs from 160 to 330.
    return {picture.left + box_.left + 10, picture.top + box_.top + 5, picture.left + box_.right,
            picture.top + box_.bottom};
}

void CPicturePreviewWnd::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    {
        // The buffer is copied to the window when this block ends, so the text must be drawn after
        // it or be painted over.
        CMemDC memory(&dc, client, CopyBack::OnDestroy);
        memory.FillSolidRect(client, art::kDialogBackground);
        picture_.Draw(memory, PictureRect(), art::kDialogBackground, DrawFit::ShrinkToFit);
    }
    if (text_.empty()) {
        return;
    }
    const PixelRect box = TextBox();
    dc.SelectLogFont(FontFor(text_));
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(0x000000);
    PixelRect measured = box;
    dc.DrawText(text_, measured, DT_CALCRECT | kPanelTextFormat);
    // DT_VCENTER works only on single lines, so wrapped text is centred by hand. In a box from 20
    // to 120, text measured at 20 to 60 shifts by 70 - 40 = 30 and lands at 50 to 90.
    const int32_t shift = (box.top + box.bottom) / 2 - (measured.top + measured.bottom) / 2;
    // A text taller than the box is cut at the box, its last line ending with "...".
    PixelRect placed{box.left, std::max(measured.top + shift, box.top), box.right,
                     std::min(measured.bottom + shift, box.bottom)};
    dc.DrawText(text_, placed, kPanelTextFormat);
}

}  // namespace tarveny
