#pragma once

#include <cstdint>
#include <mutex>

#include "ui/lists/thumb_item.h"

namespace tarveny {

class PhotoSlot;
class TextItem;
struct PhotoCrop;

// The pixel corners a slot's crop fractions cut from a picture of that size: (size - 1) ×
// fraction, truncated.
struct SlotCropArea {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    bool operator==(const SlotCropArea&) const = default;
};
SlotCropArea CropAreaOf(const PhotoCrop& crop, int32_t width, int32_t height);

// A photo slot of the show: its edited photo (or, before the photo is loaded, a thumbnail
// of its file) turned, adjusted and cut as the user set it; captioned with the slot's text
// item. A photo that cannot be read is failed: "Unrecognized", tried once, until Unload
// or SetPicture.
class CSlotThumbItem : public CThumbItem {
public:
    CSlotThumbItem(PhotoSlot& slot, const TextItem* caption, int32_t width, int32_t height);

    bool Load() override;
    bool Unload() override;
    std::string GetCaption() const override;
    // Draws like Draw on a light blue rendering when loaded; otherwise the background and,
    // with text, "Reading..." or "Unrecognized".
    void DrawStatus(CDC& dc, const PixelRect& cell, uint32_t back, bool withText);

    PhotoSlot& GetSlot() const { return slot_; }
    bool IsChecked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    // A copy of the picture when loaded; false otherwise.
    bool CopyPictureIfLoaded(Picture& picture) const;
    // A page's new picture for the slot (null: none, the item unloaded).
    void SetPicture(const Picture* picture);

protected:
    uint32_t CacheBackground(uint32_t back) const override;

private:
    bool RenderSlot(Picture& picture) const;
    void ApplyAdjustments(Picture& picture) const;

    PhotoSlot& slot_;
    const TextItem* caption_;
    bool checked_ = false;
    bool statusLook_ = false;
    std::mutex renderMutex_;
};

}  // namespace tarveny
