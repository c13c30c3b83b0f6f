// Loading pictures resized smoothly to a size computed from the file's own: the JPEG path
// (never enlarged, sizes rounded) and thumbnails (enlarged when asked, sizes truncated).
// JPEG files are decoded by libjpeg-turbo at the smallest N/8 scale that still covers the
// size, which costs a fraction of a full decode, and then resized to it exactly; other
// files are decoded whole. Files are known by their first bytes, whatever their name.
// JPEG bytes in memory can be decoded at such a scale too, left for the caller to resize.
//
// A JPEG file's EXIF orientation is applied here, once, as the file is loaded: sizes are
// those of the upright picture, and the pixels come out upright. Bytes in memory (the
// photos a show keeps) are taken as they are.
#include "core/picture/picture.h"

#include <functional>
#include <new>
#include <optional>

#include "core/codecs/decode_limits.h"
#include "core/codecs/exif_orientation.h"
#include "core/codecs/image_decoding.h"
#include "core/codecs/jpeg_codec.h"
#include "core/picture/bicubic_resizer.h"
#include "core/picture/picture_file_reading.h"
#include "core/picture/picture_fitting.h"

namespace tarveny {
namespace {

using SizeRule = std::function<PictureSize(PictureSize)>;

struct ResizedPicture {
    PictureSize fileSize;
    PictureSize size;
    std::vector<uint8_t> rgb;
};

std::optional<DecodedImage> DecodeCovering(ImageFileType type, std::span<const uint8_t> file,
                                           PictureSize fileSize, PictureSize target,
                                           JpegDecodeOptions::Quality quality) {
    if (type != ImageFileType::Jpeg) {
        return DecodeImage(type, file, FrameSelection::FirstOnly);
    }
    const int eighths =
        JpegCodec::ChooseScaleEighths(fileSize.width, fileSize.height, target.width, target.height);
    return JpegCodec::Decode(file, {eighths, quality});
}

PictureSize SidesSwapped(PictureSize size) {
    return {size.height, size.width};
}

// The file's first frame, upright, resized to the size the rule gives for the upright
// file's size.
std::optional<ResizedPicture> LoadResized(const std::string& path, const SizeRule& rule,
                                          JpegDecodeOptions::Quality quality) {
    const std::optional<std::vector<uint8_t>> file = ReadPictureFile(path);
    const std::optional<ImageFileType> type = file ? RecogniseImageFileType(*file) : std::nullopt;
    const std::optional<ImageInfo> info =
        type ? ReadImageInfo(*type, *file) : std::optional<ImageInfo>();
    if (!info || info->width < 1 || info->height < 1) {
        return std::nullopt;
    }
    const ExifOrientation orientation =
        *type == ImageFileType::Jpeg ? ReadJpegExifOrientation(*file) : ExifOrientation::TopLeft;
    const bool swapped = SwapsSides(orientation);
    const PictureSize storedSize{info->width, info->height};
    ResizedPicture picture;
    picture.fileSize = swapped ? SidesSwapped(storedSize) : storedSize;
    picture.size = rule(picture.fileSize);
    if (!IsDecodableSize(picture.size.width, picture.size.height)) {
        return std::nullopt;
    }
    // Decoded and resized as stored, then turned.
    const PictureSize storedTarget = swapped ? SidesSwapped(picture.size) : picture.size;
    std::optional<DecodedImage> image = DecodeCovering(*type, *file, storedSize, storedTarget, quality);
    if (!image) {
        return std::nullopt;
    }
    if (PictureSize{image->width, image->height} == storedTarget) {
        picture.rgb = std::move(image->frames.front());
    } else {
        picture.rgb = BicubicResizer::ResizePixels(image->frames.front(), image->width, image->height,
                                                   storedTarget.width, storedTarget.height);
    }
    if (orientation != ExifOrientation::TopLeft && !picture.rgb.empty()) {
        picture.rgb = OrientPixels(picture.rgb, storedTarget.width, storedTarget.height, orientation);
    }
    if (picture.rgb.empty()) {
        return std::nullopt;
    }
    return picture;
}

std::optional<ResizedPicture> LoadResizedGuarded(const std::string& path, const SizeRule& rule,
                                                 JpegDecodeOptions::Quality quality) {
    try {
        return LoadResized(path, rule, quality);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

bool Picture::LoadJpegScaled(const std::string& path, const PictureLoadOptions& options,
                             LoadedFileInfo* info) {
    Clear();
    const auto quality = options.jpeg == JpegLoading::Thumbnail
                             ? JpegDecodeOptions::Quality::Fast
                             : JpegDecodeOptions::Quality::Accurate;
    std::optional<ResizedPicture> picture = LoadResizedGuarded(
        path, [&](PictureSize size) { return FitJpegIntoBox(size, options.box); }, quality);
    if (!picture) {
        return false;
    }
    if (info != nullptr) {
        *info = LoadedFileInfo{picture->fileSize.width, picture->fileSize.height, false};
    }
    BecomeStill(std::move(picture->rgb), picture->size.width, picture->size.height);
    // Photos loaded this way have always carried frame count 0; show files keep it.
    frameCount_ = 0;
    return true;
}

bool Picture::LoadThumbnail(const std::string& path, FitBox box, Enlarge enlarge,
                            LoadedFileInfo* info) {
    Clear();
    std::optional<ResizedPicture> picture = LoadResizedGuarded(
        path, [&](PictureSize size) { return FitThumbnailIntoBox(size, box, enlarge); },
        JpegDecodeOptions::Quality::Fast);
    if (!picture) {
        return false;
    }
    if (info != nullptr) {
        *info = LoadedFileInfo{picture->fileSize.width, picture->fileSize.height, false};
    }
    BecomeStill(std::move(picture->rgb), picture->size.width, picture->size.height);
    return true;
}

bool Picture::LoadJpegFromMemoryCovering(std::span<const uint8_t> bytes, int32_t coverWidth,
                                         int32_t coverHeight) {
    Clear();
    try {
        const std::optional<ImageInfo> info = JpegCodec::ReadInfo(bytes);
        if (!info) {
            return false;
        }
        const int eighths =
            JpegCodec::ChooseScaleEighths(info->width, info->height, coverWidth, coverHeight);
        std::optional<DecodedImage> image = JpegCodec::Decode(bytes, {eighths});
        return image && FitDecodedImage(std::move(*image));
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
}

}  // namespace tarveny
