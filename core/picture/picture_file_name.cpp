/*
 * Decides from the extension alone whether a path names a picture, without looking at the file's
 * content.
 */
#include "core/picture/picture_file_name.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/files/path_names.h"

namespace tarveny {

bool IsPictureFileName(std::string_view path) {
    static constexpr std::array<std::string_view, 8> kExtensions{"jpg", "jif", "jpeg", "bmp",
                                                                 "gif", "png", "tif",  "tiff"};
    const std::string extension = GetExtension(path);
    // The comparison is exact: "jpg" is found, while "JPG" or ".jpg" would not be.
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

}  // namespace tarveny
