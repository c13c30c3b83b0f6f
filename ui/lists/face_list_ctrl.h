#pragma once

#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The faces of the face library on photo mounts; a double click (or Enter) chooses one
// (the owner's OK).
class CFaceListCtrl : public CThumbListCtrl {
public:
    explicit CFaceListCtrl(CAppDialog* owner, QWidget* parent = nullptr);

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool OnEnterKey(int32_t index) override;

private:
    void Choose(CThumbItemBase& item);

    SkinPicture loadedFrame_;
    SkinPicture loadingFrame_;
};

}  // namespace tarveny
