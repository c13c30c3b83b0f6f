/*
 * Supplies the filter texts for file dialogs and turns a path into a picture type number. The
 * number comes from the extension as GetExtensionAsWritten cuts it, so both functions treat
 * folders, hidden names and letter case alike. The functions share no state and can be called in
 * any order.
 */
#include "core/picture/picture_file_types.h"

#include <array>
#include <utility>

#include "core/files/path_names.h"

namespace tarveny {

std::string GetPictureFileFilter() {
    return "All Picture Files (*.bmp; *.jpg; *.jif; *.jpeg; *.gif; *.png; *.tif; *.tiff)|"
           "*.bmp; *.jpg; *.jif; *.jpeg; *.gif; *.png; *.tif; *.tiff|"
           "Bitmap Files (*.bmp)|*.bmp|"
           "JPEG File Interchange Format (*.jpg; *.jif; *.jpeg)|*.jpg; *.jif; *.jpeg|"
           "Graphic Interchange Format (*.gif)|*.gif|"
           "Portable Network Graphic (*.png)|*.png|"
           "Tagged Image File Format (*.tif; *.tiff)|*.tif; *.tiff|";
}

// The first eight entries stand in the order of the type codes 1 to 8 in GetPictureTypeCode; the
// last two have no code there.
std::string GetPictureSaveFilter() {
    return "Bitmap Files (*.bmp)|*.bmp|"
           "JPEG File Interchange Format (*.jpg; *.jif; *.jpeg)|*.jpg; *.jif; *.jpeg|"
           "Graphic Interchange Format (*.gif)|*.gif|"
           "Portable Network Graphic (*.png)|*.png|"
           "Tagged Image File Format (*.tif; *.tiff)|*.tif; *.tiff|"
           "PCX Format (*.pcx)|*.pcx|"
           "Targa Format (*.tga)|*.tga|"
           "Icon File Format (*.ico)|*.ico|"
           "Wireless Bitmap Files (*.wbmp)|*.wbmp|"
           "JPEG2000 File Format (*.jp2)|*.jp2|";
}

std::string GetVideoFileFilter() {
    return "All Video Files (*.avi; *.dat; *.mpg)|*.avi; *.dat; *.mpg|"
           "AVI Files (*.avi)|*.avi|"
           "Video CD Files (*.dat)|*.dat|"
           "MPEG Files (*.mpg)|*.mpg|";
}

std::string GetExtensionAsWritten(std::string_view path) {
    const std::string name = GetFileName(path);
    // The last dot decides: "a.b.png" gives "png", while ".png" (dot at 0) and "a." both give an
    // empty string.
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

int32_t GetPictureTypeCode(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, int32_t>, 11> kCodes{{
        {"bmp", 1},
        {"jpg", 2},
        {"jif", 2},
        {"jpeg", 2},
        {"gif", 3},
        {"png", 4},
        {"tif", 5},
        {"tiff", 5},
        {"pcx", 6},
        {"tga", 7},
        {"ico", 8},
    }};
    const std::string extension = GetExtensionAsWritten(path);
    for (const auto& [known, code] : kCodes) {
        if (extension == known) {
            return code;
        }
    }
    // An empty extension ends here too, so a name without one counts as a bitmap.
    return 1;
}

}  // namespace tarveny
