#pragma once

#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class PhotoSlot;
class TextItem;

// The photo strip of the photo-effects page: one row of the show's photo slots; a click
// on a loaded photo hands it to the page (OnItemDoubleClicked) while clicks are enabled.
class CEffectPhotoStrip : public CThumbListCtrl {
public:
    explicit CEffectPhotoStrip(CAppDialog* page, QWidget* parent = nullptr);

    // A slot with its caption item, selected or not, at the front or the end; the caller
    // holds the list lock.
    void AddPhoto(PhotoSlot& slot, const TextItem* caption, bool selected, bool atFront);
    // The item of the slot, or null.
    CThumbItemBase* FindItemByPhoto(const PhotoSlot* slot) const;
    void SetNotifyOnClick(bool notify) { notifyOnClick_ = notify; }
    void EnableClicks(bool enabled) { clicksEnabled_ = enabled; }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;

private:
    bool notifyOnClick_ = true;
    bool clicksEnabled_ = true;
};

}  // namespace tarveny
