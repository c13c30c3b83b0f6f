/*
 * Passes a frame's delay through an archive as one value.
 */
#include "core/picture/picture_frame_info.h"

#include "core/archive/archive.h"

namespace tarveny {

void PictureFrameInfo::Serialize(Archive& archive) {
    archive.Transfer(delay);
}

}  // namespace tarveny
