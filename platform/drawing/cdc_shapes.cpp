// The pens, brushes and shapes of CDC.
#include "platform/drawing/cdc.h"

#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <algorithm>

#include <utility>

#include "platform/drawing/cdc_impl.h"

namespace tarveny {
namespace {

// Red sits in the lowest byte, then green, then blue, and the top byte is ignored: 0x0000FF gives
// (255, 0, 0), pure red, where Qt's own RGB order would read it as blue.
QColor ShapeColor(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QPen ToQPen(const Pen& pen) {
    if (pen.style == PenStyle::Null) {
        return QPen(Qt::NoPen);
    }
    QPen result(ShapeColor(pen.color));
    // Qt takes width 0 as a cosmetic pen, one device pixel wide at any scale; the floor of 1 keeps
    // the width in logical pixels.
    result.setWidth(std::max(pen.width, 1));
    // A QPen starts with square caps, which run half a width past both ends, and with bevelled
    // joins. LineTo depends on the flat cap, and the miter join keeps the corners of Rectangle
    // square.
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    if (pen.style == PenStyle::Dot) {
        result.setStyle(Qt::CustomDashLine);
        // Dash lengths count in pen widths, so a dotted pen 3 wide draws 3 on and 3 off.
        result.setDashPattern({1.0, 1.0});
    }
    return result;
}

QBrush ToQBrush(const Brush& brush) {
    return brush.style == BrushStyle::Null ? QBrush(Qt::NoBrush)
                                           : QBrush(ShapeColor(brush.color));
}

// The rectangle an outline runs along for a GDI rectangle: its last column and row are
// right - 1 and bottom - 1.
QRectF OutlineRect(const PixelRect& rect) {
    // For left 2 and right 12 the outline runs from 2 to 11, so a one-pixel pen stays inside the
    // rectangle.
    return QRectF(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
}

// Keeps the full width and height, unlike OutlineRect: a clip bounds an area, and trimming it
// would lose the last column and row. The ellipse sizes are whole diameters and Qt takes radii, so
// 10 becomes 5.
QPainterPath RoundRectPath(const PixelRect& rect, int32_t ellipseWidth, int32_t ellipseHeight) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()),
                        ellipseWidth / 2.0, ellipseHeight / 2.0);
    return path;
}

// Sets the painter up for one shape with the context's pen, brush and raster operation,
// and puts it back afterwards.
class ShapeScope {
public:
    ShapeScope(QPainter& painter, const Pen& pen, const Brush& brush, RasterOp rasterOp,
               bool fill)
        : painter_(painter) {
        // Saved before anything is changed, so that the destructor also takes back what a shape
        // sets after making its scope, such as the antialiasing hint.
        painter_.save();
        painter_.setPen(ToQPen(pen));
        painter_.setBrush(fill ? ToQBrush(brush) : QBrush(Qt::NoBrush));
        if (rasterOp == RasterOp::XorPen) {
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        }
    }
    ~ShapeScope() { painter_.restore(); }
    ShapeScope(const ShapeScope&) = delete;
    ShapeScope& operator=(const ShapeScope&) = delete;

private:
    QPainter& painter_;
};

}  // namespace

// Selecting only stores the pen; the painter receives it when the next shape makes its ShapeScope.
// The pen returned lets a caller select the old one back. SelectBrush and SetRop2 work the same
// way.
Pen CDC::SelectPen(const Pen& pen) {
    return std::exchange(impl_->pen, pen);
}

Brush CDC::SelectBrush(const Brush& brush) {
    return std::exchange(impl_->brush, brush);
}

RasterOp CDC::SetRop2(RasterOp op) {
    return std::exchange(impl_->rasterOp, op);
}

PixelPoint CDC::MoveTo(PixelPoint point) {
    return std::exchange(impl_->currentPosition, point);
}

void CDC::LineTo(PixelPoint point) {
    // The position moves even when nothing is drawn, so a chain of LineTo calls stays in step on a
    // context without a surface.
    const PixelPoint from = std::exchange(impl_->currentPosition, point);
    if (!HasSurface() || from == point) {
        return;
    }
    ShapeScope scope(*impl_->painter, impl_->pen, impl_->brush, impl_->rasterOp, false);
    // A flat-capped line stops before its end point, as GDI's lines do.
    impl_->painter->drawLine(QPoint(from.x, from.y), QPoint(point.x, point.y));
}

void CDC::Rectangle(const PixelRect& rect) {
    if (!HasSurface() || rect.IsEmpty()) {
        return;
    }
    ShapeScope scope(*impl_->painter, impl_->pen, impl_->brush, impl_->rasterOp, true);
    impl_->painter->drawRect(OutlineRect(rect));
}

void CDC::RoundRect(const PixelRect& rect, int32_t ellipseWidth, int32_t ellipseHeight) {
    if (!HasSurface() || rect.IsEmpty()) {
        return;
    }
    ShapeScope scope(*impl_->painter, impl_->pen, impl_->brush, impl_->rasterOp, true);
    impl_->painter->setRenderHint(QPainter::Antialiasing, true);
    // An antialiased one-pixel line centred on a whole coordinate would smear over two columns.
    // The half pixel moves it onto pixel centres: at left 2 it is centred on 2.5 and covers just
    // column 2. Ellipse does the same.
    const QRectF outline = OutlineRect(rect).translated(0.5, 0.5);
    impl_->painter->drawRoundedRect(outline, ellipseWidth / 2.0, ellipseHeight / 2.0);
}

void CDC::Ellipse(const PixelRect& rect) {
    if (!HasSurface() || rect.IsEmpty()) {
        return;
    }
    ShapeScope scope(*impl_->painter, impl_->pen, impl_->brush, impl_->rasterOp, true);
    impl_->painter->setRenderHint(QPainter::Antialiasing, true);
    impl_->painter->drawEllipse(OutlineRect(rect).translated(0.5, 0.5));
}

// Replaces the clip set before instead of narrowing it. No save surrounds the call, so the clip
// holds for later shapes, whose ShapeScope restores it along with the rest.
void CDC::SetClipRect(const PixelRect& rect) {
    if (HasSurface()) {
        impl_->painter->setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    }
}

void CDC::SetClipRoundRect(const PixelRect& rect, int32_t ellipseWidth, int32_t ellipseHeight) {
    if (HasSurface()) {
        impl_->painter->setClipPath(RoundRectPath(rect, ellipseWidth, ellipseHeight));
    }
}

void CDC::ClearClip() {
    if (HasSurface()) {
        impl_->painter->setClipping(false);
    }
}

}  // namespace tarveny
