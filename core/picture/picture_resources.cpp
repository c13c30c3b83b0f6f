// Pictures from the program's own resources. Bitmaps are PNG files among the Qt
// resources (platform/bitmap_resources.h), read at 24 bits; they are authored as they
// should look, so no system colours are mapped into them.
#include "core/picture/picture.h"

#include <optional>

#include "core/codecs/image_decoding.h"
#include "core/codecs/png_codec.h"
#include "platform/bitmap_resources.h"

namespace tarveny {

bool Picture::LoadBitmapResource(int32_t id, PixelPacking packing) {
    Clear();
    std::vector<uint8_t> bytes;
    if (!ReadBitmapResource(id, bytes)) {
        return false;
    }
    std::optional<DecodedImage> image = PngCodec::Decode(bytes);
    if (!image) {
        return false;
    }
    SetPixels(std::move(image->frames.front()), image->width, image->height, packing);
    return true;
}

bool Picture::LoadGuiImage(int32_t id) {
    Clear();
    std::vector<uint8_t> bytes;
    if (!ReadBitmapResource(id, bytes)) {
        return false;
    }
    const std::optional<ImageFileType> type = RecogniseImageFileType(bytes);
    std::optional<DecodedImage> image =
        type ? DecodeImage(*type, bytes, FrameSelection::FirstOnly) : std::nullopt;
    return image && FitDecodedImage(std::move(*image));
}

}  // namespace tarveny
