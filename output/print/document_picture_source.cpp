/*
 * Supplies the print job with one photo at a time, by one of two routes that decorations_ selects.
 * With decorations, Prepare renders the framed photo into a bitmap file, and Take or TakeImage
 * reads that file back, so Prepare has to run first for a photo. Without them nothing is kept, and
 * SizeOf and Take each render the slot afresh. A photo that cannot be rendered or read gives
 * Blank, while running out of memory gives Failed.
 */
#include "output/print/document_picture_source.h"

#include <QImage>

#include <filesystem>
#include <new>
#include <span>

#include "core/codecs/bmp_codec.h"
#include "core/files/file_bytes.h"
#include "core/picture/bmp_file.h"
#include "core/picture/picture.h"
#include "output/video/photo_still.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"

namespace tarveny {
namespace {

constexpr int32_t kPrintPhotoQuality = -1;
// As for any picture file: more than any still could need.
constexpr uint64_t kMaxPrintStillFileBytes = uint64_t{1} << 31;

// An RGB32 image's pixels as 32-bit words, and the words from one row's start to the next.
std::span<const uint32_t> StillWords(const QImage& still) {
    return {reinterpret_cast<const uint32_t*>(still.constBits()),
            static_cast<std::size_t>(still.sizeInBytes()) / sizeof(uint32_t)};
}

std::span<uint32_t> StillWords(QImage& still) {
    return {reinterpret_cast<uint32_t*>(still.bits()), static_cast<std::size_t>(still.sizeInBytes()) / sizeof(uint32_t)};
}

int64_t StillStride(const QImage& still) {
    // Counted in words, not bytes, to match the spans: a row of 732 pixels takes 2928 bytes, which
    // gives 732.
    return still.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t));
}

}  // namespace

DocumentPictureSource::DocumentPictureSource(QuintaloeDoc& document, std::string cacheFolder)
    : document_(document), cacheFolder_(std::move(cacheFolder)) {}

std::string DocumentPictureSource::StillPath(int32_t photo) const {
    return cacheFolder_ + "/print" + std::to_string(photo) + ".bmp";
}

PrintedSize DocumentPictureSource::SizeOf(int32_t photo) {
    if (decorations_) {
        return {kPhotoStillWidth, kPhotoStillHeight};
    }
    // The size is known only after a full rendering, so this call costs about as much as Take; a
    // failed one gives 0 × 0.
    Picture rendering;
    return Render(photo, rendering) ? PrintedSize{rendering.GetWidth(), rendering.GetHeight()}
                                    : PrintedSize{};
}

bool DocumentPictureSource::Prepare(int32_t photo) {
    // A file already there is reused by its name alone, without comparing it with the photo.
    if (!decorations_ || std::filesystem::exists(StillPath(photo))) {
        return true;
    }
    // The rendered frame's rows go into the file as they are, without a picture between.
    const QImage still = RenderPhotoStill(document_, photo);
    if (still.isNull()) {
        return false;
    }
    return BmpFile().Write24FromXrgbRows(StillPath(photo), StillWords(still), StillStride(still), still.width(),
                                         still.height(), FileDurability::CacheOnly);
}

PrintPictureResult DocumentPictureSource::Take(int32_t photo, Picture& picture) {
    try {
        const bool taken = decorations_ ? picture.LoadFile(StillPath(photo)) : Render(photo, picture);
        return taken ? PrintPictureResult::Ready : PrintPictureResult::Blank;
    } catch (const std::bad_alloc&) {
        return PrintPictureResult::Failed;
    }
}

PrintPictureResult DocumentPictureSource::TakeImage(int32_t photo, QImage& image) {
    if (!decorations_) {
        return PrintPictureSource::TakeImage(photo, image);
    }
    // Drops the caller's share of the last still before the decode, so that bits() can write in
    // place if no one else holds it; it also leaves the image null on each early return.
    image = QImage();
    try {
        if (!ReadFileBytesInto(StillPath(photo), stillFile_, kMaxPrintStillFileBytes)) {
            return PrintPictureResult::Blank;
        }
        const std::optional<ImageInfo> info = BmpCodec::ReadInfo(stillFile_);
        if (!info) {
            return PrintPictureResult::Blank;
        }
        if (stillImage_.width() != info->width || stillImage_.height() != info->height) {
            stillImage_ = QImage(info->width, info->height, QImage::Format_RGB32);
        }
        // QImage reports a failed allocation as a null image and does not throw, so the catch
        // below would miss it.
        if (stillImage_.isNull()) {
            return PrintPictureResult::Failed;
        }
        // bits() gives the image a new cache key, so a painter that cached the last still
        // by its key does not take this one for it.
        if (!BmpCodec::DecodeXrgb(stillFile_, info->width, info->height, StillWords(stillImage_),
                                  StillStride(stillImage_))) {
            return PrintPictureResult::Blank;
        }
        image = stillImage_;
        return PrintPictureResult::Ready;
    } catch (const std::bad_alloc&) {
        return PrintPictureResult::Failed;
    }
}

bool DocumentPictureSource::Render(int32_t photo, Picture& picture) {
    // The index is checked before the slot is asked for: with 5 photos, 0 to 4 pass, while -1 and
    // 5 give no slot and the result is false.
    PhotoSlot* slot = photo >= 0 && photo < document_.GetPhotoCount() ? document_.GetPhotoSlot(photo) : nullptr;
    return slot != nullptr && picture.LoadJpegFromMemory(slot->RenderToNewJpeg(RenderArea::Crop, kPrintPhotoQuality));
}

}  // namespace tarveny
