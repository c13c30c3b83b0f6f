#include "ui/lists/picker_dlg.h"

#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "platform/ascii_case.h"
#include "ui/lists/clipart_package_dlg.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/lists/picker_grid.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kPickerCloseId = 1181;
constexpr int32_t kPickerGridId = 1833;
constexpr int32_t kPickerScrollBarId = 1834;
constexpr int32_t kPickerPackageSkin = 355;

}  // namespace

CPickerDlg::CPickerDlg(QWidget* parent, std::string folder, const PixelRect& anchor, bool captions)
    : CListPopupDlg(kTemplateId, parent, anchor), folder_(std::move(folder)), grid_(new CPickerGrid(this, captions)) {}

bool CPickerDlg::OnInitDialog() {
    CListPopupDlg::OnInitDialog();
    SetSkinBitmap(kPickerPackageSkin);
    SetSkinHitTesting(true);
    AttachCloseButton(kPickerCloseId);
    AttachList(grid_, kPickerGridId, kPickerScrollBarId);
    FillList();
    return true;
}

void CPickerDlg::FillList() {
    {
        ThumbListUpdate update(*grid_);
        grid_->RemoveAll();
        std::vector<std::string> packages;
        ListFolderFilesByExtension(folder_, "kvc", SubfolderHandling::Skip, packages);
        std::string none;
        std::string misc;
        for (const std::string& path : packages) {
            const std::string title = RemoveExtension(GetFileName(path));
            if (EqualsNoCase(title, "none")) {
                none = path;
            } else if (EqualsNoCase(title, "misc")) {
                misc = path;
            } else {
                grid_->AddPackage(path, false);
            }
        }
        if (!misc.empty()) {
            grid_->AddPackage(misc, false);
        }
        if (!none.empty()) {
            grid_->AddPackage(none, true);
        }
    }
    grid_->Invalidate();
    grid_->scrollToTop();
}

void CPickerDlg::OnItemClicked(CThumbItemBase* item, int32_t screenX, int32_t screenY) {
    chosenIndex_ = -1;
    chosenPath_ = item->GetPath();
    const auto* package = dynamic_cast<const CClipartThumbItem*>(item);
    if (package != nullptr && package->GetItemCount() > 1) {
        int32_t entry = -1;
        if (ChooseEntry(chosenPath_, {screenX, screenY}, &entry) != IDOK) {
            return;
        }
        chosenIndex_ = entry;
    }
    EndDialog(IDOK);
}

int32_t CPickerDlg::ChooseEntry(const std::string& package, const PixelPoint& screenPoint, int32_t* entry) {
    const PixelRect anchor{screenPoint.x, screenPoint.y, screenPoint.x, screenPoint.y};
    CClipartPackageDlg dialog(this, package, anchor, true);
    const int32_t result = dialog.DoModal();
    *entry = dialog.GetChosenIndex();
    return result;
}

}  // namespace tarveny
