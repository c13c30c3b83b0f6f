/*
 * Each function is one switch that hands the bytes to the codec of the given type and returns its
 * result unchanged. The caller settles the type beforehand; nothing here compares it with the
 * bytes. Only the GIF and TIFF decoders receive the frame selection, the others take the file
 * alone.
 */
#include "core/codecs/image_decoding.h"

#include <new>

#include "core/codecs/bmp_codec.h"
#include "core/codecs/gif_codec.h"
#include "core/codecs/jpeg_codec.h"
#include "core/codecs/pcx_codec.h"
#include "core/codecs/png_codec.h"
#include "core/codecs/tga_codec.h"
#include "core/codecs/tiff_codec.h"

namespace tarveny {

std::optional<ImageInfo> ReadImageInfo(ImageFileType type, std::span<const uint8_t> file) {
    switch (type) {
        case ImageFileType::Jpeg:
            return JpegCodec::ReadInfo(file);
        case ImageFileType::Png:
            return PngCodec::ReadInfo(file);
        case ImageFileType::Gif:
            return GifCodec::ReadInfo(file);
        case ImageFileType::Tiff:
            return TiffCodec::ReadInfo(file);
        case ImageFileType::Bmp:
            return BmpCodec::ReadInfo(file);
        case ImageFileType::Pcx:
            return PcxCodec::ReadInfo(file);
        case ImageFileType::Tga:
            return TgaCodec::ReadInfo(file);
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer. The switch
    // has no default, so compilers can warn when a new type lacks a case.
    return std::nullopt;
}

std::optional<DecodedImage> DecodeImage(ImageFileType type, std::span<const uint8_t> file,
                                        FrameSelection frames) {
    try {
        switch (type) {
            case ImageFileType::Jpeg:
                return JpegCodec::Decode(file);
            case ImageFileType::Png:
                return PngCodec::Decode(file);
            case ImageFileType::Gif:
                return GifCodec::Decode(file, frames);
            case ImageFileType::Tiff:
                return TiffCodec::Decode(file, frames);
            case ImageFileType::Bmp:
                return BmpCodec::Decode(file);
            case ImageFileType::Pcx:
                return PcxCodec::Decode(file);
            case ImageFileType::Tga:
                return TgaCodec::Decode(file);
        }
    } catch (const std::bad_alloc&) {
        // Only a failed allocation becomes nullopt here; other exceptions pass on to the caller.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tarveny
