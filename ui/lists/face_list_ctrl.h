#pragma once

#include "core/picture/picture.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The faces of the face library on photo mounts; a double click chooses one (the owner's
// OK).
class CFaceListCtrl : public CThumbListCtrl {
public:
    explicit CFaceListCtrl(CAppDialog* owner, QWidget* parent = nullptr);

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;

private:
    Picture loadedFrame_;
    Picture loadingFrame_;
};

}  // namespace tarveny
