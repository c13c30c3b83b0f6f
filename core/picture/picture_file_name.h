#pragma once

#include <string_view>

namespace tarveny {

// True when the extension of the path's last component is, ignoring case, one of jpg, jif,
// jpeg, bmp, gif, png, tif or tiff. A dot in a folder name does not count, nor the leading
// dot of a hidden file's name (GetExtension's rules).
bool IsPictureFileName(std::string_view path);

}  // namespace tarveny
