#pragma once

#include <cstdint>

#include "core/picture/picture.h"
#include "ui/lists/list_popup_dlg.h"
#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The grid of the pop-up that offers the pictures of one picture list of the template:
// each choice on a card (with its caption, in red); a click (or Enter on the current one)
// chooses it. The pictures are given, so nothing ever loads.
class CItemPickList : public CThumbListCtrl {
public:
    // The owner is the pop-up (an ItemChooser), which a click tells.
    explicit CItemPickList(CAppDialog* owner, QWidget* parent = nullptr);

    // Appends a copy of the picture.
    void AddPicture(const Picture& picture, bool select);

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override;
    void mousePressEvent(QMouseEvent* event) override;
    bool OnEnterKey(int32_t index) override;

private:
    void Choose(int32_t index);

    SkinPicture background_;
};

}  // namespace tarveny
