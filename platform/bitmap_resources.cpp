/*
 * Copies a PNG, still encoded, out of the embedded Qt resources into a byte vector.
 */
#include "platform/bitmap_resources.h"

#include <QFile>
#include <QString>

namespace tarveny {

bool ReadBitmapResource(int id, std::vector<uint8_t>& bytes) {
    // Id 7 opens ":/bitmaps/7.png".
    QFile resource(QStringLiteral(":/bitmaps/%1.png").arg(id));
    if (!resource.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray content = resource.readAll();
    bytes.assign(content.begin(), content.end());
    return true;
}

}  // namespace tarveny
