/*
 * Reads a device context's pixels into a Picture, then passes that through BitmapToDib and
 * DibToBmpMemory to get a BMP file image; the caller's bytes are assigned last, once every step
 * has succeeded.
 */
#include "core/picture/dc_capture.h"

#include "core/picture/device_independent_bitmap.h"
#include "core/picture/picture.h"
#include "platform/drawing/cdc.h"

namespace tarveny {

bool CaptureDcToMemory(const CDC& dc, int32_t width, int32_t height, std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> rows;
    if (width < 1 || height < 1 || !dc.ReadRgbRows(PixelRect::FromSize(0, 0, width, height), rows)) {
        return false;
    }
    Picture picture;
    picture.SetPixels(std::move(rows), width, height);
    std::vector<uint8_t> file = DibToBmpMemory(BitmapToDib(picture));
    if (file.empty()) {
        return false;
    }
    bytes = std::move(file);
    return true;
}

}  // namespace tarveny
