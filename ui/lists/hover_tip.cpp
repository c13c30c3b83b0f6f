/*
 * Keeps the state of a list's hover tip and draws it. SetHover records the item and zone and hides
 * the tip when either changes, Show makes it visible, and Draw places the box with BoxFor. Kind 0
 * means no tip, even after Show.
 */
#include "ui/lists/hover_tip.h"

#include "platform/drawing/cdc.h"
#include "platform/drawing/text_format.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {
namespace {

constexpr uint32_t kTipBox = 0xC8FFFF;  // RGB(255,255,200)

}  // namespace

bool HoverTip::SetHover(int32_t index, int32_t kind, PixelPoint point) {
    const bool changed = index != index_ || kind != kind_;
    if (changed) {
        index_ = index;
        kind_ = kind;
        shown_ = false;
    }
    // Once shown, the tip stays where it is while the mouse moves within the same zone.
    if (!shown_) {
        point_ = point;
    }
    return changed;
}

void HoverTip::Clear() {
    kind_ = 0;
    index_ = -1;
    shown_ = false;
}

PixelRect HoverTip::BoxFor(int32_t textWidth, int32_t padding, const PixelRect& client) const {
    PixelRect box{point_.x, point_.y + 20, point_.x + textWidth + padding, point_.y + 40};
    // With a right edge of 300, a box from 250 to 340 is 40 over and moves to 210 to 300. Left and
    // top are not limited, so a box wider than the client starts left of it.
    const int32_t overRight = std::max(0, box.right - client.right);
    const int32_t overBottom = std::max(0, box.bottom - client.bottom);
    return {box.left - overRight, box.top - overBottom, box.right - overRight, box.bottom - overBottom};
}

void HoverTip::Draw(CDC& dc, const std::string& text, int32_t padding, const PixelRect& client) const {
    if (!IsShown()) {
        return;
    }
    dc.ClearClip();
    dc.SelectLogFont(CThumbListCtrl::GetNormalFont());
    const PixelRect box = BoxFor(dc.GetTextExtent(text).width, padding, client);
    dc.FillSolidRect(box, kTipBox);
    dc.FrameRect(box, 0);
    dc.SetTextColor(0);
    dc.SetBkMode(BackgroundMode::Transparent);
    // The inset takes 8 pixels of width, so a smaller padding shortens the text with an ellipsis.
    PixelRect inside{box.left + 4, box.top + 3, box.right - 4, box.bottom - 3};
    dc.DrawText(text, inside, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    dc.SetBkMode(BackgroundMode::Opaque);
}

}  // namespace tarveny
