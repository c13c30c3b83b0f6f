/*
 * Copies an embedded file, found by its number, out of the Qt resources into a byte vector.
 */
#include "platform/bundle_resources.h"

#include <QFile>
#include <QString>

namespace tarveny {
namespace {

// Id 250 gives ":/bundle/250", without a file extension.
QString ResourcePath(int id) { return QStringLiteral(":/bundle/%1").arg(id); }

}  // namespace

bool ReadBundleResource(int id, std::vector<uint8_t>& bytes) {
    QFile resource(ResourcePath(id));
    if (!resource.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray content = resource.readAll();
    bytes.assign(content.begin(), content.end());
    return true;
}

}  // namespace tarveny
