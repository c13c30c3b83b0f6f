#include "authoring/swf/swf_bitmap_tags.h"

#include <stdexcept>
#include <string>

#include "core/coders/zlib_stream.h"
#include "core/picture/picture.h"
#include "core/swf/swf_jpeg_stream.h"

namespace tarveny {
namespace {

constexpr uint8_t kFormat32Bit = 5;

enum class AlphaUse : uint8_t {
    Ignored = 1,
    Premultiplied,
};

uint8_t Premultiply(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

SwfTag DefineLossless(SwfTagCode code, uint16_t id, const SwfArgbPixels& bitmap, AlphaUse alpha) {
    const char* name = code == SwfTagCode::DefineBitsLossless ? "DefineBitsLossless"
                                                                : "DefineBitsLossless2";
    RequireCharacterId(id, name);
    if (bitmap.width == 0 || bitmap.height == 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
        throw std::invalid_argument(std::string(name) +
                                    ": the pixels do not match a non-empty width and height");
    }
    std::vector<uint8_t> argb;
    argb.reserve(bitmap.pixels.size() * 4);
    for (const uint32_t pixel : bitmap.pixels) {
        const uint32_t a = pixel >> 24;
        const uint32_t r = (pixel >> 16) & 0xFF;
        const uint32_t g = (pixel >> 8) & 0xFF;
        const uint32_t b = pixel & 0xFF;
        if (alpha == AlphaUse::Premultiplied) {
            argb.insert(argb.end(), {static_cast<uint8_t>(a), Premultiply(r, a), Premultiply(g, a),
                                     Premultiply(b, a)});
        } else {
            // The first byte of a 32-bit pixel without alpha is reserved; 0xFF keeps
            // readers that take it for alpha showing the pixel.
            argb.insert(argb.end(), {0xFF, static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                     static_cast<uint8_t>(b)});
        }
    }
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteU8(kFormat32Bit);
    writer.WriteU16(bitmap.width);
    writer.WriteU16(bitmap.height);
    const auto compressed = DeflateStream(argb);
    if (!compressed) {
        throw std::runtime_error(std::string(name) + ": zlib could not compress the pixels");
    }
    writer.WriteBytes(*compressed);
    return SwfTag{code, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

}  // namespace

SwfTag DefineBitsJpeg2(uint16_t id, std::span<const uint8_t> jpeg) {
    RequireCharacterId(id, "DefineBitsJPEG2");
    if (!StartsWithJfif(jpeg)) {
        throw std::invalid_argument(
            "DefineBitsJPEG2: the JPEG bytes must begin with a JFIF start (FF D8 FF E0)");
    }
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteBytes(jpeg);
    return SwfTag{SwfTagCode::DefineBitsJpeg2, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

SwfTag DefineBitsJpeg2(uint16_t id, const Picture& picture, int32_t quality) {
    const std::vector<uint8_t> jpeg = picture.EncodeJpeg(quality);
    if (jpeg.empty()) {
        throw std::invalid_argument("DefineBitsJPEG2: the picture has no pixels to encode");
    }
    return DefineBitsJpeg2(id, jpeg);
}

SwfTag DefineBitsLossless(uint16_t id, const SwfArgbPixels& bitmap) {
    return DefineLossless(SwfTagCode::DefineBitsLossless, id, bitmap, AlphaUse::Ignored);
}

SwfTag DefineBitsLossless2(uint16_t id, const SwfArgbPixels& bitmap) {
    return DefineLossless(SwfTagCode::DefineBitsLossless2, id, bitmap, AlphaUse::Premultiplied);
}

}  // namespace tarveny
