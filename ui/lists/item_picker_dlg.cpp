#include "ui/lists/item_picker_dlg.h"

#include "show/template/captioned_picture.h"
#include "show/template/picture_list_item.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kItemPickerListId = 1413;
constexpr int32_t kItemPickerScrollBarId = 1414;

}  // namespace

CItemPickerDlg::CItemPickerDlg(QWidget* parent, const PictureListItem& item, const PixelRect& anchor)
    : CListPopupDlg(kTemplateId, parent, anchor),
      item_(item),
      list_(new CItemPickList(this)),
      chosenIndex_(item.GetSelectedIndex()) {}

bool CItemPickerDlg::OnInitDialog() {
    CListPopupDlg::OnInitDialog();
    // The layout keeps the bar 4 pixels right of the list.
    AttachList(list_, kItemPickerListId, kItemPickerScrollBarId, 4);
    FillList();
    Layout(0, 0, width(), height());
    return true;
}

void CItemPickerDlg::FillList() {
    {
        ThumbListUpdate update(*list_);
        for (int32_t index = 0; index < item_.GetChoiceCount(); ++index) {
            if (const Picture* picture = item_.GetChoicePicture(index)) {
                list_->AddPicture(*picture, index == chosenIndex_);
            }
        }
    }
    list_->scrollToTop();
}

void CItemPickerDlg::ChooseIndex(int32_t index) {
    chosenIndex_ = index;
    EndDialog(IDOK);
}

void CItemPickerDlg::Layout(int32_t /*left*/, int32_t top, int32_t right, int32_t bottom) {
    // The list's bar stands at its right edge.
    const int32_t listTop = list_->geometry().top();
    list_->setGeometry(list_->geometry().left(), std::max(top, listTop), right - 10 - list_->geometry().left(),
                       bottom - 3 - listTop);
}

void CItemPickerDlg::OnSize(int32_t width, int32_t height) {
    CListPopupDlg::OnSize(width, height);
    Layout(0, 0, width, height);
}

}  // namespace tarveny
