#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarveny {

// The file dialogs' filters for pictures and videos, as pairs of description and patterns
// separated by "|" (ui/ turns them into its dialogs' own form).
std::string GetPictureFileFilter();
std::string GetPictureSaveFilter();
std::string GetVideoFileFilter();

// The picture type number of the extension of the path's last component, compared with
// case: bmp 1, jpg, jif and jpeg 2, gif 3, png 4, tif and tiff 5, pcx 6, tga 7, ico 8,
// anything else 1 (so "a.JPG" gives 1).
int32_t GetPictureTypeCode(std::string_view path);

// The extension of the path's last component as written, case kept; empty when the name
// has no "." or begins with its only one.
std::string GetExtensionAsWritten(std::string_view path);

}  // namespace tarveny
