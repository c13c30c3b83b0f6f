#include "core/picture/picture_file_name.h"

#include <algorithm>
#include <array>
#include <string>

namespace tarveny {

bool IsPictureFileName(std::string_view path) {
    static constexpr std::array<std::string_view, 8> kExtensions{"jpg", "jif", "jpeg", "bmp",
                                                                 "gif", "png", "tif",  "tiff"};
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

}  // namespace tarveny
