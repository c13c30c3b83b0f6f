#pragma once

#include <cstdint>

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
// item. The load job works on a copy of the slot's photo and settings taken when it
// starts, so the page may change the slot meanwhile (it unloads the item to show the
// change). A photo that cannot be read is failed: "Unrecognized", tried once, until Unload
// or SetThumbnail.
class CSlotThumbItem : public CThumbItem {
public:
    CSlotThumbItem(PhotoSlot& slot, const TextItem* caption, int32_t width, int32_t height);

    ThumbJob MakeLoadJob(double devicePixelRatio) override;
    bool Unload() override;
    std::string GetCaption() const override;
    // Draws like Draw when loaded; otherwise the background and, with text, "Reading..."
    // or "Unrecognized".
    void DrawStatus(QPainter& painter, const PixelRect& cell, uint32_t back, bool withText);

    PhotoSlot& GetSlot() const { return slot_; }
    bool IsChecked() const { return checked_; }
    void SetChecked(bool checked);
    // A copy of the thumbnail when loaded; false otherwise.
    bool CopyThumbnailIfLoaded(QImage& image) const;
    // A page's thumbnail for the slot (null: none, the item unloaded).
    void SetThumbnail(const QImage* image);

private:
    PhotoSlot& slot_;
    const TextItem* caption_;
    bool checked_ = false;
};

}  // namespace tarveny
