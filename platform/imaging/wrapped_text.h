#pragma once

// The Qt side of word wrapping, shared by the text drawing of platform/.

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <string_view>

class QPainter;

namespace tarveny {

// A UTF-8 text laid out in lines of one width: broken at word boundaries, a word longer
// than a line broken anywhere, and a new line after each CR LF, lone CR or lone LF. The
// lines stack from y = 0 in the order they are read.
class WrappedText {
public:
    // alignment places each line along the width (Qt::AlignLeft, AlignHCenter, AlignRight).
    WrappedText(std::string_view text, const QFont& font, double lineWidth,
                Qt::Alignment alignment = Qt::AlignLeft);
    WrappedText(const WrappedText&) = delete;
    WrappedText& operator=(const WrappedText&) = delete;

    int LineCount() const { return layout_.lineCount(); }
    // Line i's place (y(), height(), ascent()) in the block.
    QTextLine Line(int index) const { return layout_.lineAt(index); }
    // The characters of line i, without the mark of a line break.
    QString LineText(int index) const;
    // The height of all lines together.
    double Height() const { return height_; }

    // Draws every line with the painter's pen, the block's top-left corner at topLeft.
    void Draw(QPainter& painter, QPointF topLeft) const;
    // The outlines of every line's glyphs, placed as Draw places them.
    QPainterPath Path(QPointF topLeft) const;

private:
    QString text_;
    QTextLayout layout_;
    double height_ = 0;
};

}  // namespace tarveny
