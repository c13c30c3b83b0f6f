// Fonts from a LogFont, and the formatted text of CDC: DrawText with its DT_ flags,
// TextOut with its alignment and escapement, and text extents.
#include "platform/drawing/cdc.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/drawing/cdc_impl.h"
#include "platform/imaging/font_mapping.h"
#include "platform/imaging/wrapped_text.h"

namespace tarveny {
namespace {

// Already a character height, so it needs no conversion from a cell height.
constexpr int32_t kDefaultCharacterHeight = 13;

// The QFont of the context's font and the LogFont parts CdcFont does not hold.
QFont ContextFont(const CdcFont& font, bool italic, bool underline) {
    QFont result = MakeMappedFont(font.family);
    // DrawText and TextOut return early for a height below 1, but GetTextExtent does not, and Qt
    // needs a positive pixel size.
    result.setPixelSize(std::max(font.pixelHeight, 1));
    const int32_t weight = std::clamp(font.weight <= 0 ? FW_NORMAL : font.weight, 1, 1000);
    result.setWeight(static_cast<QFont::Weight>(weight));
    result.setItalic(italic);
    result.setUnderline(underline);
    return result;
}

// The character height of a LogFont: a negative height is the character height, a
// positive one the cell height, which includes the leading the font's metrics add.
int32_t CharacterHeightOf(const LogFont& font) {
    if (font.height < 0) {
        return -font.height;
    }
    if (font.height == 0) {
        return kDefaultCharacterHeight;
    }
    // How much of the cell the characters take depends on the face, so the face is measured at 100
    // pixels and the result scaled. If ascent plus descent come to 120 there, a cell height of 24
    // gives 24 × 100 / 120 = 20.
    QFont probe = MakeMappedFont(font.faceName);
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    return std::max(1, static_cast<int32_t>(std::lround(font.height * 100.0 / cell)));
}

// DT_RIGHT wins when both bits are set. DT_LEFT is 0 and cannot be tested for, so it is what
// remains.
Qt::Alignment HorizontalAlignment(uint32_t format) {
    if (format & DT_RIGHT) {
        return Qt::AlignRight;
    }
    return (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
}

QString PreparedText(std::string_view text, uint32_t format) {
    QString prepared = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (format & DT_EXPANDTABS) {
        prepared.replace(QLatin1Char('\t'), QStringLiteral("        "));
    }
    if (format & DT_SINGLELINE) {
        // The pair goes first so that it becomes one blank; replacing the single characters first
        // would leave two.
        prepared.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        prepared.replace(QLatin1Char('\r'), QLatin1Char(' '));
        prepared.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return prepared;
}

}  // namespace

// The font returned can be selected again to go back. Its height is the negated pixel height,
// which CharacterHeightOf passes through unmeasured: a cell height of 24 that became 20 pixels
// comes back as -20 and selects 20 again.
LogFont CDC::SelectLogFont(const LogFont& font) {
    LogFont previous;
    previous.faceName = impl_->font.family;
    previous.height = -impl_->font.pixelHeight;
    previous.weight = impl_->font.weight;
    previous.italic = impl_->italic;
    previous.underline = impl_->underline;
    previous.escapement = impl_->escapement;
    CdcFont mapped;
    mapped.family = font.faceName;
    mapped.pixelHeight = CharacterHeightOf(font);
    // Thin weights drew regular on Windows.
    mapped.weight = std::max(font.weight, FW_NORMAL);
    SelectFont(mapped);
    // CdcFont has no place for these three, so they are kept beside it; a later SelectFont leaves
    // them as they are.
    impl_->italic = font.italic;
    impl_->underline = font.underline;
    impl_->escapement = font.escapement;
    return previous;
}

// Splits the text into lines, then either measures them into rect (DT_CALCRECT, which draws
// nothing and needs no surface) or draws them. Both ways return the height of the lines, rounded
// up; empty text or a font height below 1 returns 0 and leaves rect alone.
int32_t CDC::DrawText(std::string_view text, PixelRect& rect, uint32_t format) {
    if (text.empty() || impl_->font.pixelHeight < 1) {
        return 0;
    }
    const QFont font = ContextFont(impl_->font, impl_->italic, impl_->underline);
    const QFontMetricsF metrics(font);
    const QString prepared = PreparedText(text, format);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool ellipsis = (format & (DT_WORD_ELLIPSIS | DT_END_ELLIPSIS)) != 0;
    const double width = std::max(rect.Width(), 0);

    std::vector<QString> lines;
    double lineHeight = metrics.height();
    if (singleLine) {
        lines.push_back(ellipsis ? metrics.elidedText(prepared, Qt::ElideRight, width) : prepared);
    } else {
        // Without DT_WORDBREAK the width is so large that ordinary text never reaches it and is
        // not wrapped.
        const double wrapWidth = (format & DT_WORDBREAK) ? width : 1e7;
        const WrappedText wrapped(text, font, wrapWidth);
        int count = wrapped.LineCount();
        if (!(format & DT_CALCRECT) && ellipsis) {
            count = 1;
            while (count < wrapped.LineCount() &&
                   wrapped.Line(count).y() + wrapped.Line(count).height() <= rect.Height()) {
                ++count;
            }
        }
        for (int index = 0; index < count; ++index) {
            lines.push_back(wrapped.LineText(index));
        }
        if (count < wrapped.LineCount() && !lines.empty()) {
            lines.back() = EndedWithEllipsis(lines.back(), metrics, width);
        }
        if (wrapped.LineCount() > 0) {
            lineHeight = wrapped.Line(0).height();
        }
    }
    const double textHeight = lineHeight * static_cast<double>(lines.size());
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // Wrapped text was laid out to the caller's width, so right stays; otherwise it moves to
        // the widest line. Rounding up keeps the measured rectangle from cutting the text: 40.2
        // wide gives left + 41.
        if (singleLine || !(format & DT_WORDBREAK)) {
            rect.right = rect.left + static_cast<int32_t>(std::ceil(widest));
        }
        rect.bottom = rect.top + static_cast<int32_t>(std::ceil(textHeight));
        return static_cast<int32_t>(std::ceil(textHeight));
    }
    // Comes after the measuring branch, because DT_CALCRECT may start from an empty rectangle.
    if (!HasSurface() || rect.IsEmpty()) {
        return static_cast<int32_t>(std::ceil(textHeight));
    }
    double top = rect.top;
    if (singleLine && (format & DT_VCENTER)) {
        top = rect.top + (rect.Height() - lineHeight) / 2;
    } else if (singleLine && (format & DT_BOTTOM)) {
        top = rect.bottom - lineHeight;
    }
    QPainter& painter = *impl_->painter;
    painter.save();
    // Intersecting keeps a clip from SetClipRect or SetClipRoundRect in force; Qt's default would
    // replace it for this text.
    painter.setClipRect(Impl::ToQRect(rect), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(Impl::ToQColor(impl_->textColor));
    const Qt::Alignment alignment = HorizontalAlignment(format);
    for (const QString& line : lines) {
        const QRectF place(rect.left, top, width, lineHeight);
        // The background covers just the text's own width, so its left edge has to follow the
        // alignment that drawText applies within place. Centred, with a width of 100 and an
        // advance of 40, it starts 30 right of rect.left. It is filled before the text, which it
        // would otherwise hide.
        if (impl_->backgroundMode == BackgroundMode::Opaque) {
            const double advance = metrics.horizontalAdvance(line);
            double left = rect.left;
            if (alignment & Qt::AlignRight) {
                left = rect.right - advance;
            } else if (alignment & Qt::AlignHCenter) {
                left = rect.left + (width - advance) / 2;
            }
            painter.fillRect(QRectF(left, top, advance, lineHeight),
                             Impl::ToQColor(impl_->backgroundColor));
        }
        painter.drawText(place, static_cast<int>(alignment | Qt::AlignTop | Qt::TextSingleLine),
                         line);
        top += lineHeight;
    }
    painter.restore();
    return static_cast<int32_t>(std::ceil(textHeight));
}

uint32_t CDC::SetTextAlign(uint32_t align) {
    return std::exchange(impl_->textAlign, align);
}

void CDC::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (!HasSurface() || text.empty() || impl_->font.pixelHeight < 1) {
        return;
    }
    const QFont font = ContextFont(impl_->font, impl_->italic, impl_->underline);
    const QFontMetricsF metrics(font);
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const double advance = metrics.horizontalAdvance(line);
    const uint32_t align = impl_->textAlign;
    double left = 0;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the whole mask is compared, and first; a
    // plain & would centre right-aligned text. TA_BASELINE (24) and TA_BOTTOM (8) below overlap in
    // the same way.
    if ((align & TA_CENTER) == TA_CENTER) {
        left = -advance / 2;
    } else if (align & TA_RIGHT) {
        left = -advance;
    }
    double baseline = metrics.ascent();
    if ((align & TA_BASELINE) == TA_BASELINE) {
        baseline = 0;
    } else if (align & TA_BOTTOM) {
        baseline = -metrics.descent();
    }
    QPainter& painter = *impl_->painter;
    painter.save();
    // Moving before turning makes the reference point the origin, so the text turns about (x, y)
    // and the offsets above hold at any angle. Qt turns clockwise for positive angles, hence the
    // minus: 900 becomes -90 degrees, text running upwards.
    painter.translate(x, y);
    // The escapement turns counter-clockwise, in tenths of a degree.
    painter.rotate(-impl_->escapement / 10.0);
    painter.setFont(font);
    if (impl_->backgroundMode == BackgroundMode::Opaque) {
        painter.fillRect(QRectF(left, baseline - metrics.ascent(), advance, metrics.height()),
                         Impl::ToQColor(impl_->backgroundColor));
    }
    painter.setPen(Impl::ToQColor(impl_->textColor));
    painter.drawText(QPointF(left, baseline), line);
    painter.restore();
}

// Measures with the same font as TextOut and needs no surface. The escapement is not counted, and
// an empty text has width 0 but still the height of a line.
TextExtent CDC::GetTextExtent(std::string_view text) const {
    const QFontMetricsF metrics(ContextFont(impl_->font, impl_->italic, impl_->underline));
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {static_cast<int32_t>(std::ceil(metrics.horizontalAdvance(line))),
            static_cast<int32_t>(std::ceil(metrics.height()))};
}

}  // namespace tarveny
