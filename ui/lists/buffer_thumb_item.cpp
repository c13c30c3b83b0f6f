/*
 * Copies a thumbnail's JPEG bytes and decodes them in a load job.
 */
#include "ui/lists/buffer_thumb_item.h"

#include "core/picture/picture.h"

namespace tarveny {

CBufferThumbItem::CBufferThumbItem(std::span<const uint8_t> jpegBytes, int32_t width, int32_t height)
    : CThumbItem({}, width, height),
      bytes_(std::make_shared<const std::vector<uint8_t>>(jpegBytes.begin(), jpegBytes.end())) {}

ThumbJob CBufferThumbItem::MakeLoadJob(double /*devicePixelRatio*/) {
    if (IsFailed()) {
        return {};
    }
    // The job holds the shared pointer and not the item, so the bytes outlive an item deleted
    // before the job runs.
    return [bytes = bytes_](const std::atomic<bool>&) {
        ThumbResult result;
        Picture picture;
        result.failed = !picture.LoadJpegFromMemory(*bytes);
        result.image = ImageOfThumbPicture(picture);
        return result;
    };
}

}  // namespace tarveny
