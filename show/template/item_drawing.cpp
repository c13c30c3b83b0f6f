/*
 * Sets up a device context for drawing an item, works out the area for its content and draws its
 * prompt above that. PrepareItemDrawing comes first, because DrawItemPrompt sets neither font nor
 * background mode.
 */
#include "show/template/item_drawing.h"

#include "core/color/color_ref.h"
#include "platform/drawing/cdc.h"

namespace tarveny {
namespace {

constexpr int32_t kItemFontHeight = 12;
constexpr int32_t kItemFontWeight = 100;
constexpr ColorRef kItemTextColor = MakeColorRef(0, 0, 0);
constexpr ColorRef kItemPromptColor = MakeColorRef(0, 0, 255);

}  // namespace

void PrepareItemDrawing(CDC& dc) {
    dc.SelectFont(CdcFont{"Verdana", kItemFontHeight, kItemFontWeight});
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(kItemTextColor);
}

PixelRect ItemContentArea(const PixelRect& rect) {
    // A rectangle 0, 0, 100, 60 gives 5, 18, 96, 55, which starts below the prompt's lower edge at
    // 14.
    return {rect.left + 5, rect.top + 18, rect.right - 4, rect.bottom - 5};
}

void DrawItemPrompt(CDC& dc, const PixelRect& rect, std::string_view prompt) {
    dc.SetTextColor(kItemPromptColor);
    dc.DrawText(prompt, {rect.left + 13, rect.top + 1, rect.right - 4, rect.top + 14});
    dc.SetTextColor(kItemTextColor);
}

}  // namespace tarveny
