/*
 * Supplies the job that loads a photo's thumbnail; an item already failed gets an empty job.
 */
#include "ui/lists/photo_thumb_item.h"

#include "ui/lists/photo_thumbnails.h"

namespace tarveny {

CPhotoThumbItem::CPhotoThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItem(std::move(path), width, height) {}

ThumbJob CPhotoThumbItem::MakeLoadJob(double devicePixelRatio) {
    if (IsFailed()) {
        return {};
    }
    // The path and box are captured by value, so the job does not reach back into the item.
    return [path = GetPath(), box = PixelBox(devicePixelRatio), devicePixelRatio](const std::atomic<bool>& cancelled) {
        ThumbResult result;
        result.image = LoadPhotoThumbnail(path, box, cancelled);
        // The box counts device pixels, so the image must carry the ratio to be drawn at its
        // logical size.
        result.image.setDevicePixelRatio(devicePixelRatio);
        result.failed = result.image.isNull();
        return result;
    };
}

}  // namespace tarveny
