#include "ui/lists/buffer_thumb_item.h"

namespace tarveny {

CBufferThumbItem::CBufferThumbItem(std::span<const uint8_t> jpegBytes, int32_t width, int32_t height)
    : CThumbItem({}, width, height), bytes_(jpegBytes.begin(), jpegBytes.end()) {}

bool CBufferThumbItem::ReadPicture(Picture& picture) {
    return picture.LoadJpegFromMemory(bytes_);
}

}  // namespace tarveny
