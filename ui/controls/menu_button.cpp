/*
 * Splits a push button into a command part and a menu arrow at its right edge. Both the button's
 * own click and a chosen menu item end in SendCommand, which drops the command while no command
 * window is set. The arrow is drawn, and takes clicks, only while the menu has items.
 */
#include "ui/controls/menu_button.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "ui/mfc/cdialog.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {

CMenuButton::CMenuButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    // The id is read at the time of the click, so the one that Create stores later is the one
    // sent.
    connect(this, &QPushButton::clicked, this, [this] { SendCommand(commandId_); });
}

void CMenuButton::Create(const std::string& text, const QRect& rect, QWidget* parent,
                         CDialog* commandWindow, int32_t commandId) {
    setParent(parent);
    setGeometry(rect);
    setText(QString::fromStdString(text));
    commandWindow_ = commandWindow;
    commandId_ = commandId;
}

bool CMenuButton::SetImage(int32_t bitmapId, uint32_t maskColor) {
    QPixmap image(QStringLiteral(":/bitmaps/%1.png").arg(bitmapId));
    if (image.isNull()) {
        return false;
    }
    // The mask colour holds red in its lowest byte: 0x0000FF gives QColor(255, 0, 0), pure red.
    const QColor transparent(static_cast<int>(maskColor & 0xFF),
                             static_cast<int>((maskColor >> 8) & 0xFF),
                             static_cast<int>((maskColor >> 16) & 0xFF));
    image.setMask(image.createMaskFromColor(transparent));
    setIcon(QIcon(image));
    setIconSize(image.size());
    return true;
}

void CMenuButton::AppendItem(int32_t commandId, const std::string& text, bool enabled) {
    QAction* item = menu_.addAction(QString::fromStdString(text));
    item->setEnabled(enabled);
    connect(item, &QAction::triggered, this, [this, commandId] { SendCommand(commandId); });
    // The first item makes the arrow appear, so the button needs a repaint. AppendSeparator needs
    // none, as QMenu::isEmpty does not count separators.
    update();
}

void CMenuButton::AppendSeparator() {
    menu_.addSeparator();
}

void CMenuButton::SendCommand(int32_t id) {
    if (commandWindow_ != nullptr) {
        commandWindow_->OnCommand(id, BN_CLICKED);
    }
}

void CMenuButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && IsInArrowPart(event->position().toPoint().x())) {
        menuOpen_ = true;
        update();
        // exec returns only once the menu has closed, and a chosen item's command is sent before
        // that. The base class never sees this press, so the button's own command is not sent as
        // well.
        menu_.exec(mapToGlobal(QPoint(0, height())));
        menuOpen_ = false;
        update();
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void CMenuButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!HasItems()) {
        return;
    }
    QPainter painter(this);
    const int left = width() - kArrowWidth;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(left, 4, left, height() - 5);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(left + 1, 4, left + 1, height() - 5);
    // For a button of 100 × 24 left is 87 and the centre (94, 12), so the triangle spans x from
    // 90.5 to 97.5.
    const QPointF centre(left + kArrowWidth / 2.0 + 0.5, height() / 2.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
    painter.drawPolygon(QPolygonF({centre + QPointF(-3.5, -1.5), centre + QPointF(3.5, -1.5),
                                   centre + QPointF(0, 2.5)}));
    if (menuOpen_) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(QRectF(left + 1.5, 2.5, kArrowWidth - 4, height() - 6));
    }
}

}  // namespace tarveny
