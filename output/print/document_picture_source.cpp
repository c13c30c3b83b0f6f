#include "output/print/document_picture_source.h"

#include <filesystem>
#include <new>

#include "core/picture/picture.h"
#include "output/video/photo_still.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"

namespace tarveny {
namespace {

constexpr int32_t kPrintPhotoQuality = -1;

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
    Picture rendering;
    return Render(photo, rendering) ? PrintedSize{rendering.GetWidth(), rendering.GetHeight()}
                                    : PrintedSize{};
}

bool DocumentPictureSource::Prepare(int32_t photo) {
    if (!decorations_ || std::filesystem::exists(StillPath(photo))) {
        return true;
    }
    Picture still;
    return TakePhotoStill(document_, photo, still) &&
           still.SaveBmpFile(StillPath(photo), 24, Dithering::NearestColor, FileDurability::CacheOnly);
}

PrintPictureResult DocumentPictureSource::Take(int32_t photo, Picture& picture) {
    try {
        const bool taken = decorations_ ? picture.LoadFile(StillPath(photo)) : Render(photo, picture);
        return taken ? PrintPictureResult::Ready : PrintPictureResult::Blank;
    } catch (const std::bad_alloc&) {
        return PrintPictureResult::Failed;
    }
}

bool DocumentPictureSource::Render(int32_t photo, Picture& picture) {
    PhotoSlot* slot = photo >= 0 && photo < document_.GetPhotoCount() ? document_.GetPhotoSlot(photo) : nullptr;
    return slot != nullptr && picture.LoadJpegFromMemory(slot->RenderToNewJpeg(RenderArea::Crop, kPrintPhotoQuality));
}

}  // namespace tarveny
