/*
 * Draws two strings centred in a cell, one above and one below its middle, with no file to read,
 * hence the empty path and reader.
 */
#include "ui/lists/text_pair_item.h"

#include "platform/drawing/painter_dc.h"
#include "platform/drawing/text_format.h"

namespace tarveny {

CTextPairItem::CTextPairItem(std::string first, std::string second)
    : CThumbItem({}, 0, 0, ThumbReader{}), first_(std::move(first)), second_(std::move(second)) {
    ShowImage({}, false);
}

void CTextPairItem::Draw(QPainter& painter, const PixelRect& cell, uint32_t back) {
    PainterDC dc(&painter);
    dc.FillSolidRect(cell, back);
    dc.SelectLogFont(GetNormalFont());
    dc.SetBkColor(back);
    // Both strings use the same point: bottom alignment sets the first above it, top alignment the
    // second below.
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    const int32_t middleX = cell.left + cell.Width() / 2;
    const int32_t middleY = cell.top + cell.Height() / 2;
    dc.TextOut(middleX, middleY, first_);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(middleX, middleY, second_);
}

}  // namespace tarveny
