/*
 * Maps Windows font names to installed ones through one fixed table, which the lookup searches in
 * order and other code can read as a span.
 */
#include "platform/imaging/font_mapping.h"

#include <QString>

namespace tarveny {
namespace {

constexpr FontStandIn kFontStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Comic Sans MS", "Comic Neue"},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const FontStandIn> WindowsFontStandIns() {
    return kFontStandIns;
}

QFont MakeMappedFont(std::string_view family) {
    const QString name =
        QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    for (const FontStandIn& standIn : kFontStandIns) {
        if (name.compare(QLatin1String(standIn.windowsName), Qt::CaseInsensitive) == 0) {
            return QFont(QString::fromLatin1(standIn.installedName));
        }
    }
    return QFont(name);
}

}  // namespace tarveny
