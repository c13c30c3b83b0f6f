/*
 * Feeds the choices of one template picture list into a pop-up grid and keeps the grid within the
 * dialog. The constructor hands the list to the base class and presets the chosen index; the
 * base's OnInitDialog later calls FillList, which compares against that index to mark the current
 * picture.
 */
#include "ui/lists/item_picker_dlg.h"

#include "show/template/captioned_picture.h"
#include "show/template/picture_list_item.h"

namespace tarveny {
namespace {

// The layout keeps the bar 4 pixels right of the list.
constexpr ListPopupParts kItemPickerParts{.listId = 1413, .scrollBarId = 1414, .barGap = 4};

}  // namespace

CItemPickerDlg::CItemPickerDlg(QWidget* parent, const PictureListItem& item, const PixelRect& anchor)
    : CListPopupDlg(kTemplateId, parent, anchor, kItemPickerParts),
      item_(item),
      list_(AdoptList(new CItemPickList(this))) {
    SetChosenIndex(item.GetSelectedIndex());
}

void CItemPickerDlg::FillList() {
    for (int32_t index = 0; index < item_.GetChoiceCount(); ++index) {
        if (const Picture* picture = item_.GetChoicePicture(index)) {
            list_->AddPicture(*picture, index == GetChosenIndex());
        }
    }
}

void CItemPickerDlg::Layout(int32_t /*left*/, int32_t top, int32_t right, int32_t bottom) {
    // The list's bar stands at its right edge.
    const int32_t listTop = list_->geometry().top();
    // The width ends the list 10 pixels short of the right edge: with right = 300 and the list at
    // x = 12 it is 300 - 10 - 12 = 278.
    list_->setGeometry(list_->geometry().left(), std::max(top, listTop), right - 10 - list_->geometry().left(),
                       bottom - 3 - listTop);
}

}  // namespace tarveny
