/*
 * Shows the entries of one clip package in a popup and passes drags from its list on to the page
 * that opened it. The constructor hands the list to the base through AdoptList, and FillList adds
 * one thumbnail for each bundle entry, in bundle order. BeginDrag and OnItemDropped reach the page
 * through its DecorateServices.
 */
#include "ui/lists/clipart_package_dlg.h"

#include <algorithm>

#include "core/clip_bundle/clip_bundle.h"
#include "core/files/path_names.h"
#include "ui/lists/clipart_list_ctrl.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

constexpr ListPopupParts kClipartPackageParts{
    .listId = 1619, .scrollBarId = 1620, .skinBitmap = 355, .closeButtonId = 1621};

// The package's name: its file name without extension, blanks for "_".
std::string PackageCaption(const std::string& path) {
    // A path ending in "beach_toys.dat" gives the caption "beach toys".
    std::string caption = RemoveExtension(GetFileName(path));
    std::replace(caption.begin(), caption.end(), '_', ' ');
    return caption;
}

}  // namespace

CClipartPackageDlg::CClipartPackageDlg(QWidget* parent, std::string packagePath, const PixelRect& anchor,
                                       bool clickMode)
    : CListPopupDlg(kTemplateId, parent, anchor, kClipartPackageParts),
      packagePath_(std::move(packagePath)),
      list_(AdoptList(new CClipartListCtrl(this, clickMode))),
      page_(parent) {
    SetCaption(PackageCaption(packagePath_));
}

void CClipartPackageDlg::FillList() {
    // A package that does not load leaves the list empty.
    if (const std::optional<ClipBundle> bundle = ClipBundle::Load(packagePath_)) {
        for (const ClipEntry& entry : bundle->entries) {
            list_->AddEntry(entry.thumbnail, false, false);
        }
    }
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
    // Ends the dialog last, as the item passed to the page belongs to the dialog's list. It also
    // closes when the parent offers no DecorateServices.
    EndDialog(IDOK);
}

}  // namespace tarveny
