/*
 * Draws the common look of list cells: skin bitmaps over a filled background, corner marks,
 * frames, round boxes, texts and card buttons. The free functions keep no state between calls.
 * Some wrap the painter in a short-lived PainterDC, while the bitmap and button code set the
 * painter directly between save and restore. SkinPicture holds one converted pixmap from Load
 * until the next Load.
 */
#include "ui/lists/list_skin.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "core/picture/picture.h"
#include "platform/drawing/painter_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/lists/thumb_image.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {

// A bitmap that fails to load replaces any earlier one with a null pixmap, and Draw then paints
// the background alone.
void SkinPicture::Load(int32_t bitmapId) {
    Picture picture;
    pixmap_ = picture.LoadBitmapResource(bitmapId) ? QPixmap::fromImage(ImageOfThumbPicture(picture)) : QPixmap();
}

void SkinPicture::Draw(QPainter& painter, const PixelRect& rect, uint32_t background) const {
    FillCell(painter, rect, background);
    if (pixmap_.isNull() || rect.IsEmpty()) {
        return;
    }
    // The 1.0 keeps small bitmaps at their own size. A 200 x 100 bitmap in a 100 x 95 cell gets
    // min(0.5, 0.95, 1.0) = 0.5, so it is drawn 100 x 50, starting 47 - 25 = 22 pixels below the
    // cell's top.
    const double scale = std::min({static_cast<double>(rect.Width()) / pixmap_.width(),
                                   static_cast<double>(rect.Height()) / pixmap_.height(), 1.0});
    const auto width = static_cast<int32_t>(scale * pixmap_.width());
    const auto height = static_cast<int32_t>(scale * pixmap_.height());
    const QRect target(rect.left + rect.Width() / 2 - width / 2, rect.top + rect.Height() / 2 - height / 2, width,
                       height);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap_);
    painter.restore();
}

void DrawCornerMarks(QPainter& painter, const PixelRect& rect, int32_t penWidth, uint32_t color) {
    constexpr int32_t kStroke = 20;
    PainterDC dc(&painter);
    dc.SelectPen({PenStyle::Solid, penWidth, color});
    const PixelPoint corners[] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom},
                                  {rect.right, rect.bottom}};
    for (const PixelPoint& corner : corners) {
        // Strokes run inwards: 20 pixels to the right from a left corner, to the left from a right
        // one, and likewise down or up.
        const int32_t towardX = corner.x == rect.left ? kStroke : -kStroke;
        const int32_t towardY = corner.y == rect.top ? kStroke : -kStroke;
        dc.MoveTo(corner);
        dc.LineTo({corner.x + towardX, corner.y});
        dc.MoveTo(corner);
        dc.LineTo({corner.x, corner.y + towardY});
    }
}

void FrameCell(QPainter& painter, const PixelRect& rect, uint32_t color) {
    PainterDC dc(&painter);
    dc.FrameRect(rect, color);
}

void DrawListRoundBox(QPainter& painter, const PixelRect& rect, int32_t style, uint32_t color) {
    PainterDC dc(&painter);
    DrawRoundBox(dc, rect, style, color, true);
}

void DrawCellText(QPainter& painter, const std::string& text, const PixelRect& rect, const CellText& look) {
    PainterDC dc(&painter);
    dc.SelectLogFont(look.font);
    dc.SetTextColor(look.color);
    dc.SetBkMode(BackgroundMode::Transparent);
    PixelRect area = rect;
    dc.DrawText(text, area, look.format);
}

void DrawCardButton(QPainter& painter, const PixelRect& zone, const std::string& label, bool hot) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel antialiased outline on whole pixels, which keeps
    // it sharp and inside the zone.
    const QRectF face(zone.left + 0.5, zone.top + 0.5, zone.Width() - 1.0, zone.Height() - 1.0);
    painter.setPen(QPen(QColor(120, 140, 170), 1.0));
    painter.setBrush(hot ? QColor(255, 255, 255) : QColor(232, 240, 250));
    painter.drawRoundedRect(face, 4, 4);
    // The label keeps a margin inside the face: a long one is drawn smaller.
    const QString text = QString::fromStdString(label);
    int32_t height = 11;
    QFont font = ToQFont(LogFont::Of("Verdana", height, FW_BOLD));
    // The font shrinks a pixel at a time and stops at 7 even if the label is still too wide. A
    // zone 60 wide has a face of 59 and leaves 51 for the text.
    while (height > 7 && QFontMetrics(font).horizontalAdvance(text) > face.width() - 8) {
        font = ToQFont(LogFont::Of("Verdana", --height, FW_BOLD));
    }
    painter.setFont(font);
    painter.setPen(QColor(40, 60, 120));
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

}  // namespace tarveny
