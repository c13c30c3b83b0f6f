/*
 * Passes a picture's format through an archive in a fixed field order.
 */
#include "core/picture/picture_format.h"

#include "core/archive/archive.h"

namespace tarveny {

void PictureFormat::Serialize(Archive& archive) {
    archive.Transfer(quality);
    archive.Transfer(loopCount);
    archive.Transfer(bitsPerPixel);
}

}  // namespace tarveny
