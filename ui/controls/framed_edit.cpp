/*
 * Makes a line edit frameless with a transparent base, so the rounded white box painted first
 * shows behind the text Qt draws.
 */
#include "ui/controls/framed_edit.h"

#include <QPainter>

#include "platform/drawing/painter_dc.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/theme.h"

namespace tarveny {
namespace {
constexpr int kFramedEditMargin = 4;
}  // namespace

CFramedEdit::CFramedEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(kFramedEditMargin, 0, kFramedEditMargin, 0);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    setPalette(colors);
}

void CFramedEdit::paintEvent(QPaintEvent* event) {
    {
        // The block destroys this painter before the base class opens its own; Qt allows one
        // active painter per widget.
        QPainter painter(this);
        PainterDC dc(&painter);
        DrawRoundBox(dc, {0, 0, width(), height()}, 2, 0xFFFFFF, false);
    }
    QLineEdit::paintEvent(event);
}

}  // namespace tarveny
