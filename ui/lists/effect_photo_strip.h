#pragma once

#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class PhotoSlot;
class TextItem;

// The photo strip of the photo-effects page: one row of the show's photo slots; a click
// on a loaded photo (or the arrow keys) hands it to the page (OnItemDoubleClicked) while
// clicks are enabled.
class CEffectPhotoStrip : public CThumbListCtrl {
public:
    explicit CEffectPhotoStrip(CAppDialog* page, QWidget* parent = nullptr);

    // A slot with its caption item, selected or not, at the front or the end.
    void AddPhoto(PhotoSlot& slot, const TextItem* caption, bool selected, bool atFront);
    // The item of the slot, or null.
    CThumbItemBase* FindItemByPhoto(const PhotoSlot* slot) const;
    void SetNotifyOnClick(bool notify) { notifyOnClick_ = notify; }
    void EnableClicks(bool enabled) { clicksEnabled_ = enabled; }

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override { return cell; }
    void mousePressEvent(QMouseEvent* event) override;
    void OnKeySelect(int32_t index, uint32_t keys) override;

private:
    void Choose(CThumbItemBase& item);

    bool notifyOnClick_ = true;
    bool clicksEnabled_ = true;
};

}  // namespace tarveny
