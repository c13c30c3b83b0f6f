#pragma once

#include <QPixmap>

#include <cstdint>
#include <string>

#include "platform/drawing/log_font.h"
#include "platform/drawing/pixel_rect.h"

class QPainter;

namespace tarveny {

// A bitmap of the skin as the lists draw it behind their cells: the rectangle filled with
// the background, the bitmap centred in it, shrunk to fit (never enlarged).
class SkinPicture {
public:
    SkinPicture() = default;
    explicit SkinPicture(int32_t bitmapId) { Load(bitmapId); }

    void Load(int32_t bitmapId);
    bool IsNull() const { return pixmap_.isNull(); }
    int32_t GetWidth() const { return pixmap_.width(); }
    int32_t GetHeight() const { return pixmap_.height(); }
    void Draw(QPainter& painter, const PixelRect& rect, uint32_t background) const;

private:
    QPixmap pixmap_;
};

// The mark of a chosen cell: at each corner of the rectangle two 20-pixel strokes along
// the two edges that meet there, in a solid pen of that width and colour.
void DrawCornerMarks(QPainter& painter, const PixelRect& rect, int32_t penWidth, uint32_t color);
// A one-pixel outline along the inside of the rectangle.
void FrameCell(QPainter& painter, const PixelRect& rect, uint32_t color);
// The program's rounded box of that style (theme) over the rectangle.
void DrawListRoundBox(QPainter& painter, const PixelRect& rect, int32_t style, uint32_t color);

// A text of a cell: in the font and colour, transparent, as the DT_ flags place it.
struct CellText {
    LogFont font;
    uint32_t color = 0;
    uint32_t format = 0;
};
void DrawCellText(QPainter& painter, const std::string& text, const PixelRect& rect, const CellText& look);

// A button drawn on a card where its zone lies: a rounded face with its label, lighter
// while the mouse is over it.
void DrawCardButton(QPainter& painter, const PixelRect& zone, const std::string& label, bool hot);

}  // namespace tarveny
