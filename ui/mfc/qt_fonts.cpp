/*
 * Builds a Qt font from the program's own font description.
 */
#include "ui/mfc/qt_fonts.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace tarveny {

QFont ToQFont(const LogFont& font) {
    QFont result(QString::fromStdString(font.faceName));
    // The sign is dropped, so -13 and 13 both give 13 pixels; zero keeps Qt's default size.
    if (font.height != 0) {
        result.setPixelSize(std::abs(font.height));
    }
    result.setWeight(static_cast<QFont::Weight>(std::clamp(std::max(font.weight, FW_NORMAL), 1, 1000)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

}  // namespace tarveny
