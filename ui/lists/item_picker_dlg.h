#pragma once

#include <cstdint>

#include "ui/lists/item_pick_list.h"
#include "ui/lists/list_popup_dlg.h"

namespace tarveny {

class CItemPickList;
class PictureListItem;

// The pop-up of one picture list of the template: its choices in an item pick list; a
// click chooses one and ends the pop-up. It has no buttons.
class CItemPickerDlg : public CListPopupDlg, public ItemChooser {
public:
    static constexpr int32_t kTemplateId = 320;

    CItemPickerDlg(QWidget* parent, const PictureListItem& item, const PixelRect& anchor);

    // The chosen choice: the item's selected one until a click chooses another.
    int32_t GetChosenIndex() const { return chosenIndex_; }
    // Stores the index and ends the pop-up with IDOK.
    void ChooseIndex(int32_t index) override;
    CItemPickList* GetPickList() const { return list_; }
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

protected:
    bool OnInitDialog() override;
    void OnSize(int32_t width, int32_t height) override;

private:
    void FillList();

    const PictureListItem& item_;
    CItemPickList* list_;
    int32_t chosenIndex_;
};

}  // namespace tarveny
