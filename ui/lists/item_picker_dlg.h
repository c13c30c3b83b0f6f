#pragma once

#include <cstdint>

#include "ui/lists/item_pick_list.h"
#include "ui/lists/list_popup_dlg.h"

namespace tarveny {

class PictureListItem;

// The pop-up of one picture list of the template: its choices in an item pick list; a
// click chooses one (ChooseIndex) and ends the pop-up. It has no buttons. The chosen index
// is the item's selected one until a click chooses another.
class CItemPickerDlg : public CListPopupDlg {
public:
    static constexpr int32_t kTemplateId = 320;

    CItemPickerDlg(QWidget* parent, const PictureListItem& item, const PixelRect& anchor);

    CItemPickList* GetPickList() const { return list_; }
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

protected:
    void FillList() override;

private:
    const PictureListItem& item_;
    CItemPickList* list_;
};

}  // namespace tarveny
