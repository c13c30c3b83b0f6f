/*
 * Paints rectangles and wrapped text onto a private 32-bit copy of an RGB picture and copies rows
 * back out as packed 24-bit pixels. Create checks the size and converts the picture; each drawing
 * call then opens its own painter on that image, so calls build on one another in the order made.
 * Both text calls go through PaintLayout, which lays the text out in a box starting at (0, 0),
 * moves and turns the painter to fit, and lets a callback draw either the string or its path.
 */
#include "platform/imaging/text_canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstring>

#include "platform/imaging/font_mapping.h"
#include "platform/imaging/imaging_service.h"
#include "platform/imaging/wrapped_text.h"

namespace tarveny {

// Create hands out a canvas only after the image was converted successfully, so the other methods
// use it without a null check.
struct TextCanvas::Impl {
    QImage image;
    bool antialias = true;
};

namespace {

// Red is the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ToQColor(CanvasColor color) {
    return QColor(static_cast<int>(color.colorValue & 0xFF),
                  static_cast<int>((color.colorValue >> 8) & 0xFF),
                  static_cast<int>((color.colorValue >> 16) & 0xFF), color.opacity);
}

QRectF ToQRect(const CanvasRectangle& rectangle) {
    return QRectF(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
}

Qt::Alignment HorizontalFlag(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return Qt::AlignHCenter;
        case TextAlignment::Far:
            return Qt::AlignRight;
        case TextAlignment::Near:
            break;
    }
    return Qt::AlignLeft;
}

// The spare room is negative when the lines are taller than the box: centred text with -20 starts
// at -10 and overflows equally at both ends, where the clip cuts it.
double AlignedOffset(TextAlignment alignment, double spare) {
    switch (alignment) {
        case TextAlignment::Center:
            return spare / 2;
        case TextAlignment::Far:
            return spare;
        case TextAlignment::Near:
            break;
    }
    return 0;
}

// Needs a pixel size of at least 1, which PaintLayout checks beforehand.
QFont MakeFont(const TextFont& font, bool antialias) {
    QFont result = MakeMappedFont(font.family);
    result.setPixelSize(font.pixelSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    if (!antialias) {
        result.setStyleStrategy(QFont::NoAntialias);
    }
    return result;
}

// The text laid out in a box whose top-left corner is (0, 0): along the box's width for
// horizontal text, along its height for vertical text.
class BoxLayout {
public:
    // Vertical text swaps the two sides: in a rectangle 40 wide and 200 high the lines are 200
    // long and stack across the 40.
    BoxLayout(std::string_view text, const QFont& font, const TextFormat& format,
              const CanvasRectangle& box)
        : lines_(text, font, IsVertical(format) ? box.height : box.width,
                 HorizontalFlag(format.alignment)),
          top_(AlignedOffset(format.lineAlignment,
                             (IsVertical(format) ? box.width : box.height) - lines_.Height())) {}

    void Draw(QPainter& painter) const { lines_.Draw(painter, QPointF(0, top_)); }
    QPainterPath Path() const { return lines_.Path(QPointF(0, top_)); }

private:
    static bool IsVertical(const TextFormat& format) {
        return format.direction == TextDirection::Vertical;
    }

    // Must stay declared before top_, whose initial value is computed from the height of these
    // lines.
    WrappedText lines_;
    double top_;
};

// A painter over the canvas, clipped to the layout rectangle and turned so that the
// layout's box starts at (0, 0).
void PrepareLayoutPainter(QPainter& painter, const TextFormat& format,
                          const CanvasRectangle& layout, bool antialias) {
    painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    // The clip is set before the painter is moved or turned, so the rectangle is still read in
    // picture coordinates.
    painter.setClipRect(ToQRect(layout));
    if (format.direction == TextDirection::Vertical) {
        // The origin goes to the top-right corner and the axes turn clockwise, so a layout point
        // (u, v) lands at (x + width - v, y + u). With x 10, y 5 and width 40, (0, 0) lands at
        // (50, 5) and (30, 8) at (42, 35).
        painter.translate(layout.x + layout.width, layout.y);
        painter.rotate(90);
    } else {
        painter.translate(layout.x, layout.y);
    }
}

// Lays the text out and hands it to `paint` with a prepared painter. False for a font
// below 1 pixel; an empty layout rectangle clips everything away.
template <typename Paint>
bool PaintLayout(QImage& image, bool antialias, std::string_view text, const TextFont& font,
                 const TextFormat& format, const CanvasRectangle& layout, Paint paint) {
    // Tested before the rectangle, so a font that is too small is reported even when nothing would
    // be visible.
    if (font.pixelSize < 1) {
        return false;
    }
    if (layout.width <= 0 || layout.height <= 0) {
        return true;
    }
    const BoxLayout box(text, MakeFont(font, antialias), format, layout);
    QPainter painter(&image);
    PrepareLayoutPainter(painter, format, layout, antialias);
    paint(painter, box);
    return true;
}

}  // namespace

TextAlignment TextAlignmentFromValue(int32_t value) {
    switch (value) {
        case 1:
            return TextAlignment::Center;
        case 2:
            return TextAlignment::Far;
        default:
            return TextAlignment::Near;
    }
}

std::optional<TextCanvas> TextCanvas::Create(std::span<const uint8_t> rgb, int32_t width,
                                             int32_t height) {
    // The product is formed in 64 bits, where even the largest 32-bit sides times 3 fit; a 4 x 2
    // picture needs exactly 24 bytes.
    if (!ImagingService::IsStarted() || width < 1 || height < 1 ||
        rgb.size() != static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3) {
        return std::nullopt;
    }
    // This image only wraps the caller's bytes. The row length is passed because Qt otherwise
    // expects rows padded to 4 bytes. The conversion below makes pixels of its own, so the
    // caller's block need not outlive this call.
    const QImage source(rgb.data(), width, height, static_cast<qsizetype>(width) * 3,
                        QImage::Format_RGB888);
    auto impl = std::make_unique<Impl>();
    impl->image = source.convertToFormat(QImage::Format_RGB32);
    if (impl->image.isNull()) {
        return std::nullopt;
    }
    return TextCanvas(std::move(impl));
}

TextCanvas::TextCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// A canvas that has been moved from holds no image; it may only be destroyed or assigned to, since
// the other methods use impl_ unchecked.
TextCanvas::TextCanvas(TextCanvas&&) noexcept = default;
TextCanvas& TextCanvas::operator=(TextCanvas&&) noexcept = default;
TextCanvas::~TextCanvas() = default;

int32_t TextCanvas::Width() const { return impl_->image.width(); }
int32_t TextCanvas::Height() const { return impl_->image.height(); }

void TextCanvas::SetAntialias(bool antialias) { impl_->antialias = antialias; }

void TextCanvas::FillRectangle(const CanvasRectangle& rectangle, CanvasColor color) {
    QPainter painter(&impl_->image);
    painter.fillRect(ToQRect(rectangle), ToQColor(color));
}

// The painter keeps its default hints, so SetAntialias does not affect rectangles.
void TextCanvas::OutlineRectangle(const CanvasRectangle& rectangle, CanvasColor color) {
    QPainter painter(&impl_->image);
    painter.setPen(QPen(ToQColor(color), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToQRect(rectangle));
}

bool TextCanvas::DrawString(std::string_view text, const TextFont& font,
                            const TextFormat& format, const CanvasRectangle& layout,
                            CanvasColor color) {
    return PaintLayout(impl_->image, impl_->antialias, text, font, format, layout,
                       [&](QPainter& painter, const BoxLayout& box) {
                           painter.setPen(ToQColor(color));
                           box.Draw(painter);
                       });
}

bool TextCanvas::DrawStringPath(std::string_view text, const TextFont& font,
                                const TextFormat& format, const CanvasRectangle& layout,
                                CanvasColor outline, std::optional<CanvasColor> fill) {
    return PaintLayout(impl_->image, impl_->antialias, text, font, format, layout,
                       [&](QPainter& painter, const BoxLayout& box) {
                           const QPainterPath path = box.Path();
                           // The pen is centred on the path, so the fill that follows covers the
                           // inner half of the outline; swapping the two would make the letters
                           // look bolder.
                           painter.strokePath(path, QPen(ToQColor(outline), 1));
                           if (fill) {
                               painter.fillPath(path, ToQColor(*fill));
                           }
                       });
}

// Only the requested rows of the block are written; the rest keeps what it held.
bool TextCanvas::CopyRowsTo(std::span<uint8_t> rgb, int32_t firstRow, int32_t rowCount) const {
    const int32_t width = Width();
    const int32_t height = Height();
    const uint64_t rowBytes = static_cast<uint64_t>(width) * 3;
    if (rgb.size() != rowBytes * static_cast<uint64_t>(height)) {
        return false;
    }
    const int64_t first = std::clamp<int64_t>(firstRow, 0, height);
    // The sum is taken in 64 bits so that a large row count cannot overflow. For a height of 100,
    // first row -5 and count 20 give the rows 0 to 14; a negative count gives an empty range,
    // which succeeds without writing.
    const int64_t end = std::clamp<int64_t>(static_cast<int64_t>(firstRow) + rowCount, first, height);
    if (first == end) {
        return true;
    }
    // Only the strip that is wanted is copied and converted, not the whole picture.
    const QImage rows =
        impl_->image.copy(0, static_cast<int>(first), width, static_cast<int>(end - first))
            .convertToFormat(QImage::Format_RGB888);
    if (rows.isNull()) {
        return false;
    }
    // Rows go over one at a time because Qt pads its own to a multiple of 4 bytes: at width 5 a
    // row has 15 bytes of pixels in a 16-byte line. The source row counts from the strip's start,
    // the target row from the picture's.
    for (int64_t row = first; row < end; ++row) {
        std::memcpy(rgb.data() + static_cast<uint64_t>(row) * rowBytes,
                    rows.constScanLine(static_cast<int>(row - first)), rowBytes);
    }
    return true;
}

}  // namespace tarveny
