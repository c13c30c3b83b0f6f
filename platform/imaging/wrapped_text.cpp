/*
 * Breaks a text into lines of a given width once, in the constructor, and then draws those lines
 * or turns them into a path. Both outputs read the same finished layout, so their line breaks and
 * positions agree.
 */
#include "platform/imaging/wrapped_text.h"

#include <QPainter>
#include <QTextOption>

namespace tarveny {
namespace {

// QTextLayout breaks lines only at U+2028; the texts of the program break them with
// CR LF (or a lone CR or LF).
QString WithLineSeparators(std::string_view text) {
    QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The pair must be replaced first, or each CR LF would become two line breaks.
    result.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    result.replace(QLatin1Char('\r'), QChar::LineSeparator);
    result.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return result;
}

}  // namespace

WrappedText::WrappedText(std::string_view text, const QFont& font, double lineWidth,
                         Qt::Alignment alignment)
    : text_(WithLineSeparators(text)), layout_(text_, font) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment);
    layout_.setTextOption(option);
    layout_.beginLayout();
    // The width has to be set before the height is read, since it decides which text falls on the
    // line. The running height places each line directly below the one before.
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height_));
        height_ += line.height();
    }
    layout_.endLayout();
}

QString WrappedText::LineText(int index) const {
    const QTextLine line = layout_.lineAt(index);
    QString lineText = text_.mid(line.textStart(), line.textLength());
    // A line's range can include the separator that ended it, which must not become part of the
    // path.
    lineText.remove(QChar::LineSeparator);
    return lineText;
}

void WrappedText::Draw(QPainter& painter, QPointF topLeft) const {
    layout_.draw(&painter, topLeft);
}

// addText wants the left end of the baseline, not the line's top: a line at y 20 with an ascent of
// 15 is placed at y 35.
QPainterPath WrappedText::Path(QPointF topLeft) const {
    QPainterPath path;
    const QFont font = layout_.font();
    for (int index = 0; index < layout_.lineCount(); ++index) {
        const QTextLine line = layout_.lineAt(index);
        // naturalTextRect() is already moved by the line's alignment.
        const QPointF baseline(line.naturalTextRect().x(), line.y() + line.ascent());
        path.addText(topLeft + baseline, font, LineText(index));
    }
    return path;
}

}  // namespace tarveny
