// The text side of CDC: the selected font, the text and background colours, DrawText.

#include "platform/drawing/cdc.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/drawing/cdc_impl.h"
#include "platform/imaging/font_mapping.h"
#include "platform/imaging/wrapped_text.h"

namespace tarveny {
namespace {

constexpr int32_t kNormalFontWeight = 400;
constexpr int32_t kHeaviestFontWeight = 1000;

QFont ToQFont(const CdcFont& font) {
    QFont result = MakeMappedFont(font.family);
    result.setPixelSize(font.pixelHeight);
    // Qt's weights run from 1 to 1000 on the same scale as the Windows ones.
    const int32_t weight = font.weight <= 0 ? kNormalFontWeight : font.weight;
    result.setWeight(static_cast<QFont::Weight>(std::min(weight, kHeaviestFontWeight)));
    return result;
}

// The line cut after its last whole word that leaves room for "..." within the width,
// then "..."; just "..." when not even the first word leaves room.
QString EndedWithEllipsis(QString line, const QFontMetricsF& metrics, double width) {
    const QString ellipsis = QStringLiteral("...");
    line = line.trimmed();
    while (!line.isEmpty() && metrics.horizontalAdvance(line + ellipsis) > width) {
        const qsizetype lastBlank = line.lastIndexOf(QLatin1Char(' '));
        line = lastBlank < 0 ? QString() : line.left(lastBlank).trimmed();
    }
    return line + ellipsis;
}

// The lines to draw: those that fit in the height (at least the first), the last one
// ended with "..." when lines were left out.
std::vector<QString> LinesThatFit(const WrappedText& wrapped, double height,
                                  const QFontMetricsF& metrics, double width) {
    int count = 1;
    while (count < wrapped.LineCount()) {
        const QTextLine next = wrapped.Line(count);
        if (next.y() + next.height() > height) {
            break;
        }
        ++count;
    }
    std::vector<QString> lines;
    for (int index = 0; index < count; ++index) {
        lines.push_back(wrapped.LineText(index));
    }
    if (count < wrapped.LineCount()) {
        lines.back() = EndedWithEllipsis(std::move(lines.back()), metrics, width);
    }
    return lines;
}

}  // namespace

CdcFont CDC::SelectFont(const CdcFont& font) {
    return std::exchange(impl_->font, font);
}

const CdcFont& CDC::GetFont() const {
    return impl_->font;
}

uint32_t CDC::SetTextColor(uint32_t color) {
    return std::exchange(impl_->textColor, color);
}

uint32_t CDC::GetTextColor() const {
    return impl_->textColor;
}

uint32_t CDC::SetBkColor(uint32_t color) {
    return std::exchange(impl_->backgroundColor, color);
}

uint32_t CDC::GetBkColor() const {
    return impl_->backgroundColor;
}

BackgroundMode CDC::SetBkMode(BackgroundMode mode) {
    return std::exchange(impl_->backgroundMode, mode);
}

BackgroundMode CDC::GetBkMode() const {
    return impl_->backgroundMode;
}

void CDC::DrawText(std::string_view text, const PixelRect& rect) {
    if (!HasSurface() || text.empty() || rect.IsEmpty() || impl_->font.pixelHeight < 1) {
        return;
    }
    const QFont font = ToQFont(impl_->font);
    const QFontMetricsF metrics(font);
    const WrappedText wrapped(text, font, rect.Width());
    if (wrapped.LineCount() == 0) {
        return;
    }
    const std::vector<QString> lines = LinesThatFit(wrapped, rect.Height(), metrics, rect.Width());
    const QTextLine last = wrapped.Line(static_cast<int>(lines.size()) - 1);
    const double blockTop = rect.top + (rect.Height() - (last.y() + last.height())) / 2;

    QPainter& painter = *impl_->painter;
    painter.save();
    painter.setClipRect(Impl::ToQRect(rect));
    painter.setFont(font);
    painter.setPen(Impl::ToQColor(impl_->textColor));
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QTextLine line = wrapped.Line(static_cast<int>(index));
        const double lineTop = blockTop + line.y();
        if (impl_->backgroundMode == BackgroundMode::Opaque) {
            painter.fillRect(QRectF(rect.left, lineTop, metrics.horizontalAdvance(lines[index]),
                                    line.height()),
                             Impl::ToQColor(impl_->backgroundColor));
        }
        painter.drawText(QPointF(rect.left, lineTop + line.ascent()), lines[index]);
    }
    painter.restore();
}

}  // namespace tarveny
