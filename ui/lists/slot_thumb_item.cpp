/*
 * Builds thumbnails for photo slots in two stages. MakeLoadJob first copies the slot's photo and
 * settings into a SlotPhotoCopy, then the returned job renders from that copy alone and hands back
 * an image with a failed flag. Rendering takes the slot's edited JPEG bytes when its photo is
 * loaded and a thumbnail of the photo file otherwise. The remaining methods answer from the item's
 * loaded and failed state, so the caption, the copied thumbnail and the status text follow what
 * the load has delivered.
 */
#include "ui/lists/slot_thumb_item.h"

#include "media/picture/canvas.h"
#include "media/picture/color_operations.h"
#include "media/picture/geometry.h"
#include "media/picture/resampling.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "ui/lists/photo_thumbnails.h"

namespace tarveny {
namespace {

// What a slot's thumbnail is made from, copied when the job starts.
struct SlotPhotoCopy {
    bool photoLoaded = false;
    std::vector<uint8_t> editedBytes;
    std::string photoFile;
    int32_t rotation = 0;
    int32_t contrast = 0;
    int32_t brightness = 0;
    PhotoCrop crop;
};

// Rotation counts quarter turns clockwise, and values other than 1 to 3 leave the picture as it
// is. The slot's small steps are scaled up here: contrast 3 becomes 24, brightness 3 becomes 12.
void ApplySlotAdjustments(Picture& picture, const SlotPhotoCopy& slot) {
    switch (slot.rotation) {
        case 1:
            RotateRight(picture);
            break;
        case 2:
            Rotate180(picture);
            break;
        case 3:
            RotateLeft(picture);
            break;
        default:
            break;
    }
    if (slot.contrast != 0) {
        AdjustContrast(picture, slot.contrast * 8);
    }
    if (slot.brightness != 0) {
        AdjustBrightness(picture, slot.brightness * 4);
    }
}

// Returns false when neither source gives a picture, which the job reports as failed.
bool RenderSlot(const SlotPhotoCopy& slot, const QSize& box, const std::atomic<bool>& cancelled,
                Picture& picture) {
    if (!slot.photoLoaded) {
        const QImage thumbnail = LoadPhotoThumbnail(slot.photoFile, box, cancelled);
        if (thumbnail.isNull()) {
            return false;
        }
        PictureOfThumbImage(thumbnail, picture);
        ApplySlotAdjustments(picture, slot);
        return true;
    }
    Picture edited;
    if (!edited.LoadJpegFromMemory(slot.editedBytes)) {
        return false;
    }
    // Turning comes before cutting because the crop fractions are measured on the turned picture,
    // whose width and height a quarter turn has exchanged.
    ApplySlotAdjustments(edited, slot);
    if (slot.crop == PhotoCrop{}) {
        picture.CopyFrom(edited, FrameCopy::CurrentOnly);
    } else {
        // The corners are inclusive, hence the + 1 in the target size. For a width of 801 and
        // fractions 0.25 and 0.75, x1 is 200, x2 is 600 and the cut is 401 pixels wide.
        const SlotCropArea area = CropAreaOf(slot.crop, edited.GetWidth(), edited.GetHeight());
        CropAndScaleFrom(picture, edited, static_cast<float>(area.x1), static_cast<float>(area.y1),
                         static_cast<float>(area.x2), static_cast<float>(area.y2), MakeColorRef(128, 128, 128),
                         area.x2 - area.x1 + 1, area.y2 - area.y1 + 1);
    }
    FitInto(picture, box.width(), box.height(), Enlarging::Allowed);
    return true;
}

}  // namespace

SlotCropArea CropAreaOf(const PhotoCrop& crop, int32_t width, int32_t height) {
    const auto at = [](int32_t size, float fraction) {
        return static_cast<int32_t>(static_cast<float>(size - 1) * fraction);
    };
    return {at(width, crop.left), at(height, crop.top), at(width, crop.right), at(height, crop.bottom)};
}

CSlotThumbItem::CSlotThumbItem(PhotoSlot& slot, const TextItem* caption, int32_t width, int32_t height)
    : CThumbItem({}, width, height), slot_(slot), caption_(caption) {}

ThumbJob CSlotThumbItem::MakeLoadJob(double devicePixelRatio) {
    // An empty job keeps a failed photo from being tried again each time the list asks.
    if (IsFailed()) {
        return {};
    }
    SlotPhotoCopy copy;
    copy.photoLoaded = slot_.IsPhotoLoaded();
    if (copy.photoLoaded) {
        copy.editedBytes = slot_.GetEditedPhotoBytes();
    } else {
        copy.photoFile = slot_.GetPhotoFile();
    }
    copy.rotation = slot_.GetRotation();
    copy.contrast = slot_.GetContrast();
    copy.brightness = slot_.GetBrightness();
    copy.crop = slot_.GetCrop();
    // The job captures neither the item nor the slot, only values, so later changes to the slot
    // cannot reach it.
    return [copy = std::move(copy), box = PixelBox(devicePixelRatio), devicePixelRatio](
               const std::atomic<bool>& cancelled) {
        ThumbResult result;
        Picture picture;
        result.failed = !RenderSlot(copy, box, cancelled, picture);
        result.image = ImageOfThumbPicture(picture);
        result.image.setDevicePixelRatio(devicePixelRatio);
        return result;
    };
}

bool CSlotThumbItem::Unload() {
    ClearPicture();
    return true;
}

void CSlotThumbItem::SetChecked(bool checked) {
    if (checked_ != checked) {
        checked_ = checked;
        NotifyChanged();
    }
}

void CSlotThumbItem::SetThumbnail(const QImage* image) {
    if (image == nullptr) {
        ClearPicture();
    } else {
        NewGeneration();
        ShowImage(*image, false);
    }
}

// The caller's image is left untouched when the result is false.
bool CSlotThumbItem::CopyThumbnailIfLoaded(QImage& image) const {
    if (!IsLoaded()) {
        return false;
    }
    image = GetImage();
    return true;
}

// Empty until the thumbnail is loaded, even if the text item already has text.
std::string CSlotThumbItem::GetCaption() const {
    return caption_ != nullptr && IsLoaded() ? caption_->GetText() : std::string();
}

void CSlotThumbItem::DrawStatus(QPainter& painter, const PixelRect& cell, uint32_t back, bool withText) {
    if (IsLoaded() && !IsFailed()) {
        Draw(painter, cell, back);
        return;
    }
    if (withText) {
        DrawCentredText(painter, cell, back, IsFailed() ? "Unrecognized" : "Reading...");
    } else {
        FillCell(painter, cell, back);
    }
}

}  // namespace tarveny
