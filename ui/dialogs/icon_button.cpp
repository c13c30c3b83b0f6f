/*
 * A push button whose icon is loaded by number from the program's embedded bitmaps.
 */
#include "ui/dialogs/icon_button.h"

#include <QIcon>
#include <QPixmap>

namespace tarveny {

CIconButton::CIconButton(QWidget* parent) : QPushButton(parent) {
    // Inside a QDialog a push button is auto-default, so Enter could press it.
    setAutoDefault(false);
}

bool CIconButton::SetIcon(int32_t resourceId) {
    QPixmap pixmap(QStringLiteral(":/bitmaps/%1.png").arg(resourceId));
    if (pixmap.isNull()) {
        return false;
    }
    setIcon(QIcon(pixmap));
    // Without this Qt would shrink a larger bitmap to the style's icon size.
    setIconSize(pixmap.size());
    return true;
}

}  // namespace tarveny
