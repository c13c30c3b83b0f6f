/*
 * Draws a label from a bitmap whose left half is the "on" look and whose right half is the "off"
 * look. The constructor cuts both halves once into two caps and a middle column; OnPaint picks a
 * look by on_, spreads the middle between the caps and centres the text over it. WidthToFit
 * measures with the same font, so that a caller can size the label before it is painted.
 */
#include "ui/controls/skin_label.h"

#include <algorithm>

#include "core/picture/picture.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kDefaultSkinLabelBitmap = 647;
// Room between the text and each cap, so that a text that fits does not touch them.
constexpr int32_t kSkinLabelTextPadding = 4;

LogFont SkinLabelFont() {
    return LogFont::Of("Verdana", 14, FW_THIN);
}

// The columns of the image squeezed or spread to `width` columns by nearest sampling.
StripImage SampledToWidth(const StripImage& image, int32_t width) {
    // A negative width would turn into a huge buffer size, so it gives an empty image, as an empty
    // source does.
    if (image.IsEmpty() || width < 1) {
        return {};
    }
    StripImage sampled{std::vector<uint8_t>(static_cast<size_t>(width) * image.height * 3), width,
                       image.height};
    for (int32_t row = 0; row < image.height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            // Rounds down to a source column: 5 columns sampled to 3 take columns 0, 1 and 3.
            const int32_t from = static_cast<int32_t>(static_cast<int64_t>(column) * image.width / width);
            std::copy_n(image.rgb.begin() + (static_cast<std::ptrdiff_t>(row) * image.width + from) * 3, 3,
                        sampled.rgb.begin() + (static_cast<std::ptrdiff_t>(row) * width + column) * 3);
        }
    }
    return sampled;
}

}  // namespace

SkinLabelCut CutSkinLabelHalf(int32_t halfWidth, int32_t height) {
    // A half 43 wide gives k = 20: left cap 0..19, middle column 21, right cap 23..42, and both
    // caps are sampled to 19 columns. The max calls keep very narrow halves from giving negative
    // widths.
    const int32_t k = (halfWidth - 3) / 2;
    SkinLabelCut cut;
    cut.capWidth = std::max(k - 1, 0);
    cut.leftCap = {0, 0, std::max(k, 0), height};
    cut.middleColumn = k + 1;
    // The right cap ends at the half's last column: 2k + 3 lies one past it for odd halves.
    cut.rightCap = {k + 3, 0, std::min(2 * k + 4, halfWidth), height};
    return cut;
}

CSkinLabel::CSkinLabel(QWidget* parent, const std::string& text, int32_t bitmapId,
                       int32_t textOffset)
    : CWnd(parent), text_(text), textOffset_(textOffset) {
    Picture bitmap;
    bitmap.LoadBitmapResource(bitmapId == -1 ? kDefaultSkinLabelBitmap : bitmapId);
    const int32_t half = bitmap.GetWidth() / 2;
    const SkinLabelCut cut = CutSkinLabelHalf(half, bitmap.GetHeight());
    for (int32_t look = 0; look < 2; ++look) {
        // The cut is computed for the left half and moved by one half for the second look. The
        // lambda takes its rectangle by value, so the cut itself stays unchanged for the next
        // pass.
        const int32_t offset = look * half;
        auto shifted = [offset](art::ArtRect rect) {
            rect.left += offset;
            rect.right += offset;
            return rect;
        };
        looks_[look].leftCap = SampledToWidth(CutStripImage(bitmap, shifted(cut.leftCap)), cut.capWidth);
        looks_[look].middle = CutStripImage(
            bitmap, shifted({cut.middleColumn, 0, cut.middleColumn + 1, bitmap.GetHeight()}));
        looks_[look].rightCap =
            SampledToWidth(CutStripImage(bitmap, shifted(cut.rightCap)), cut.capWidth);
    }
    setFocusPolicy(Qt::NoFocus);
}

void CSkinLabel::SetText(const std::string& text) {
    text_ = text;
    update();
}

void CSkinLabel::SetOn(bool on) {
    on_ = on;
    update();
}

void CSkinLabel::OnPaint(CDC& dc) {
    const Look& look = looks_[on_ ? 0 : 1];
    const int32_t capHeight = look.leftCap.height;
    const PixelRect client = GetClientRect();
    // Limited to the image's height, so in a taller client the text stays centred on the image and
    // the rest is dialog background.
    const PixelRect area{client.left, client.top, client.right,
                         std::min(client.bottom, client.top + capHeight)};
    {
        // Copied to the window at the end of this block, before the text is drawn there; a later
        // copy would wipe the text out.
        CMemDC memory(&dc, client, CopyBack::OnDestroy);
        memory.FillSolidRect(client, art::kDialogBackground);
        const int32_t capWidth = look.leftCap.width;
        look.leftCap.DrawAt(memory, {area.left, area.top});
        look.rightCap.DrawAt(memory, {area.right - capWidth, area.top});
        look.middle.Draw(memory, {area.left + capWidth, area.top, area.right - capWidth,
                                  area.top + capHeight});
    }
    if (text_.empty()) {
        return;
    }
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(0x000000);
    dc.SelectLogFont(SkinLabelFont());
    // Only the top edge moves, so the centred text moves by half as much: on a label 20 high, an
    // offset of 5 puts the top at 4 and the text's centre at 12 instead of 10.
    PixelRect text{area.left + look.leftCap.width, area.top + textOffset_ - 1,
                   area.right - look.rightCap.width, area.bottom};
    dc.DrawText(text_, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

int32_t CSkinLabel::WidthToFit(std::span<const std::string> texts) const {
    // A one-pixel buffer that is never copied back serves just to measure text, so no window is
    // needed.
    CMemDC measuring(nullptr, {0, 0, 1, 1}, CopyBack::Never);
    measuring.SelectLogFont(SkinLabelFont());
    int32_t widest = 0;
    for (const std::string& text : texts) {
        widest = std::max(widest, measuring.GetTextExtent(text).width);
    }
    const int32_t caps = looks_[0].leftCap.width + looks_[0].rightCap.width;
    // A widest text of 80 with caps of 19 gives 80 + 38 + 8 = 126; without texts the caps and
    // padding remain.
    return widest + caps + 2 * kSkinLabelTextPadding;
}

void CSkinLabel::OnLButtonDown(uint32_t, PixelPoint) {
    // Sent on the press, not the release. The label does not switch itself: on_ changes only
    // through SetOn.
    NotifyOwnerDialog(*this, STN_CLICKED);
}

}  // namespace tarveny
