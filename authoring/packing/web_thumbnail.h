#pragma once

#include <string>

#include "core/files/file_durability.h"

namespace tarveny {

// The picture of a file listed on the download site, as a JPEG (quality 90) at the target
// path: with the thumbnail flag on, the first clip's thumbnail of a clip bundle (".qvc")
// or the preview of a plain template (".aft"), fitted into width x height without
// enlarging and centred on white. A music bundle (".ap3"), or any file with the flag off,
// gets a white width x height picture named "blankWhite.jpg" in the target's folder
// instead. Any other file gets nothing.
//
// Returns the path of the picture it wrote or meant to write; *written (when given) tells
// whether it was written.
std::string MakeWebThumbnail(const std::string& source, const std::string& target, int width, int height,
                             bool thumbnailFlag, bool* written = nullptr,
                             FileDurability durability = FileDurability::Synced);

}  // namespace tarveny
