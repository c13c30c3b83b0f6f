#include "ui/lists/clipart_package_dlg.h"

#include <algorithm>

#include "core/clip_bundle/clip_bundle.h"
#include "core/files/path_names.h"
#include "ui/lists/clipart_list_ctrl.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

constexpr int32_t kClipartPackageListId = 1619;
constexpr int32_t kClipartPackageScrollBarId = 1620;
constexpr int32_t kClipartPackageCloseId = 1621;
constexpr int32_t kClipartPackageSkin = 355;

// The package's name: its file name without extension, blanks for "_".
std::string PackageCaption(const std::string& path) {
    std::string caption = RemoveExtension(GetFileName(path));
    std::replace(caption.begin(), caption.end(), '_', ' ');
    return caption;
}

}  // namespace

CClipartPackageDlg::CClipartPackageDlg(QWidget* parent, std::string packagePath, const PixelRect& anchor,
                                       bool clickMode)
    : CListPopupDlg(kTemplateId, parent, anchor),
      packagePath_(std::move(packagePath)),
      list_(new CClipartListCtrl(this, clickMode)),
      page_(parent) {
    SetCaption(PackageCaption(packagePath_));
}

bool CClipartPackageDlg::OnInitDialog() {
    CListPopupDlg::OnInitDialog();
    SetSkinBitmap(kClipartPackageSkin);
    SetSkinHitTesting(true);
    AttachCloseButton(kClipartPackageCloseId);
    AttachList(list_, kClipartPackageListId, kClipartPackageScrollBarId);
    ReadPackage();
    return true;
}

void CClipartPackageDlg::ReadPackage() {
    {
        ThumbListUpdate update(*list_);
        list_->RemoveAll();
        if (const std::optional<ClipBundle> bundle = ClipBundle::Load(packagePath_)) {
            for (const ClipEntry& entry : bundle->entries) {
                list_->AddEntry(entry.thumbnail, false, false);
            }
        }
    }
    list_->Invalidate();
    list_->scrollToTop();
}

void CClipartPackageDlg::ChooseIndex(int32_t index) {
    chosenIndex_ = index;
    EndDialog(IDOK);
}

void CClipartPackageDlg::BeginDrag() {
    if (auto* page = ServiceOf<DecorateServices>(page_)) {
        page->OnZoomReset();
    }
}

void CClipartPackageDlg::OnItemDropped(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t index) {
    if (auto* page = ServiceOf<DecorateServices>(page_)) {
        page->DropDecoration(screenX, screenY, item, index);
    }
    EndDialog(IDOK);
}

}  // namespace tarveny
