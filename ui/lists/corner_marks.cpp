/*
 * Draws four L-shaped corner marks with one pen, each from the corner inwards, and puts the
 * previous pen back at the end.
 */
#include "ui/lists/corner_marks.h"

#include "platform/drawing/cdc.h"

namespace tarveny {

void DrawCornerMarks(CDC& dc, const PixelRect& rect, int32_t penWidth, uint32_t color) {
    constexpr int32_t kStroke = 20;
    const Pen old = dc.SelectPen({PenStyle::Solid, penWidth, color});
    const PixelPoint corners[] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom},
                                  {rect.right, rect.bottom}};
    for (const PixelPoint& corner : corners) {
        // Strokes run towards the opposite edge: with left 10 and right 110, the left corners draw
        // from 10 to 30 and the right ones from 110 to 90.
        const int32_t towardX = corner.x == rect.left ? kStroke : -kStroke;
        const int32_t towardY = corner.y == rect.top ? kStroke : -kStroke;
        dc.MoveTo(corner);
        dc.LineTo({corner.x + towardX, corner.y});
        dc.MoveTo(corner);
        dc.LineTo({corner.x, corner.y + towardY});
    }
    dc.SelectPen(old);
}

}  // namespace tarveny
