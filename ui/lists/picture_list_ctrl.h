#pragma once

#include <cstdint>

#include "core/picture/picture.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The k-th of the ten frames of the picture list's soft inner border, from the edge
// (k = 0, RGB(254,255,255)) inwards (k = 9, RGB(244,248,251)).
uint32_t PictureListBorderColor(int32_t k);

// The pictures of the template creator, enabled or dimmed; a click selects one and tells
// the owner (Apply, then UpdateControls).
class CPictureListCtrl : public CThumbListCtrl {
public:
    explicit CPictureListCtrl(CAppDialog* owner, QWidget* parent = nullptr);

    // A copy of the picture (shrunk into 125 × 105).
    void AddPicture(const Picture& picture, bool select, bool atFront, bool enabled);

protected:
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    void PaintOverlay(QPainter& painter, const PixelRect& client) override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void OnKeySelect(int32_t index, uint32_t keys) override;

private:
    void Choose(CThumbItemBase& item);
};

}  // namespace tarveny
