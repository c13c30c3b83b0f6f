#include "ui/lists/slot_thumb_item.h"

#include "media/picture/canvas.h"
#include "platform/drawing/cdc.h"
#include "media/picture/color_operations.h"
#include "media/picture/geometry.h"
#include "media/picture/resampling.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

constexpr uint32_t kStatusBackground = 0xFFEBDC;  // RGB(220,235,255)

}  // namespace

SlotCropArea CropAreaOf(const PhotoCrop& crop, int32_t width, int32_t height) {
    const auto at = [](int32_t size, float fraction) {
        return static_cast<int32_t>(static_cast<float>(size - 1) * fraction);
    };
    return {at(width, crop.left), at(height, crop.top), at(width, crop.right), at(height, crop.bottom)};
}

CSlotThumbItem::CSlotThumbItem(PhotoSlot& slot, const TextItem* caption, int32_t width, int32_t height)
    : CThumbItem({}, width, height), slot_(slot), caption_(caption) {}

void CSlotThumbItem::ApplyAdjustments(Picture& picture) const {
    switch (slot_.GetRotation()) {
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
    if (slot_.GetContrast() != 0) {
        AdjustContrast(picture, slot_.GetContrast() * 8);
    }
    if (slot_.GetBrightness() != 0) {
        AdjustBrightness(picture, slot_.GetBrightness() * 4);
    }
}

bool CSlotThumbItem::RenderSlot(Picture& picture) const {
    if (!slot_.IsPhotoLoaded()) {
        if (!picture.LoadThumbnail(slot_.GetPhotoFile(), {GetThumbWidth(), GetThumbHeight()}, Enlarge::No)) {
            return false;
        }
        ApplyAdjustments(picture);
        return true;
    }
    Picture edited;
    if (!edited.LoadJpegFromMemory(slot_.GetEditedPhotoBytes())) {
        return false;
    }
    ApplyAdjustments(edited);
    const PhotoCrop& crop = slot_.GetCrop();
    if (crop == PhotoCrop{}) {
        picture.CopyFrom(edited, FrameCopy::CurrentOnly);
    } else {
        const SlotCropArea area = CropAreaOf(crop, edited.GetWidth(), edited.GetHeight());
        CropAndScaleFrom(picture, edited, static_cast<float>(area.x1), static_cast<float>(area.y1),
                         static_cast<float>(area.x2), static_cast<float>(area.y2), MakeColorRef(128, 128, 128),
                         area.x2 - area.x1 + 1, area.y2 - area.y1 + 1);
    }
    FitInto(picture, GetThumbWidth(), GetThumbHeight(), Enlarging::Allowed);
    return true;
}

bool CSlotThumbItem::Load() {
    if (IsFailed()) {
        return true;
    }
    std::lock_guard render(renderMutex_);
    Picture picture;
    const bool read = RenderSlot(picture);
    if (!read) {
        MakeFailedPicture(picture);
    }
    Publish(picture, !read);
    return true;
}

bool CSlotThumbItem::Unload() {
    std::lock_guard render(renderMutex_);
    ClearPicture();
    return true;
}

void CSlotThumbItem::SetPicture(const Picture* picture) {
    std::lock_guard render(renderMutex_);
    if (picture == nullptr) {
        ClearPicture();
    } else {
        Publish(*picture, false, FrameCopy::CurrentOnly);
    }
}

bool CSlotThumbItem::CopyPictureIfLoaded(Picture& picture) const {
    std::lock_guard lock(Mutex());
    if (!IsLoadedLocked()) {
        return false;
    }
    picture.CopyFrom(GetPicture(), FrameCopy::CurrentOnly);
    return true;
}

std::string CSlotThumbItem::GetCaption() const {
    return caption_ != nullptr && IsLoaded() ? caption_->GetText() : std::string();
}

uint32_t CSlotThumbItem::CacheBackground(uint32_t back) const {
    return statusLook_ ? kStatusBackground : back;
}

void CSlotThumbItem::DrawStatus(CDC& dc, const PixelRect& cell, uint32_t back, bool withText) {
    if (IsLoaded() && !IsFailed()) {
        if (!statusLook_) {
            statusLook_ = true;
            MarkDirty();
        }
        Draw(dc, cell, back);
        return;
    }
    if (withText) {
        DrawCentredText(dc, cell, back, IsFailed() ? "Unrecognized" : "Reading...");
    } else {
        dc.FillSolidRect(cell, back);
    }
}

}  // namespace tarveny
