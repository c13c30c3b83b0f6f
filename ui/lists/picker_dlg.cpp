/*
 * Fills a popup grid with a folder's packages and turns a click into a choice. The grid reports
 * the click to OnItemClicked, which either closes the dialog at once or first asks for an entry in
 * a second dialog.
 */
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

constexpr ListPopupParts kPickerParts{.listId = 1833, .scrollBarId = 1834, .skinBitmap = 355, .closeButtonId = 1181};

}  // namespace

CPickerDlg::CPickerDlg(QWidget* parent, std::string folder, const PixelRect& anchor, bool captions)
    : CListPopupDlg(kTemplateId, parent, anchor, kPickerParts),
      folder_(std::move(folder)),
      grid_(AdoptList(new CPickerGrid(this, captions))) {}

void CPickerDlg::FillList() {
    std::vector<std::string> packages;
    ListFolderFilesByExtension(folder_, "kvc", SubfolderHandling::Skip, packages);
    std::string none;
    std::string misc;
    // The two special packages are held back until the others are in. Files listed as a, misc,
    // none, z end up as none, a, z, misc.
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

void CPickerDlg::OnItemClicked(CThumbItemBase* item, int32_t screenX, int32_t screenY) {
    // Clears an index from an earlier click, so that a package taken whole reports -1.
    SetChosenIndex(-1);
    chosenPath_ = item->GetPath();
    const auto* package = dynamic_cast<const CClipartThumbItem*>(item);
    if (package == nullptr || package->GetItemCount() <= 1) {
        EndDialog(IDOK);
        return;
    }
    CClipartPackageDlg entries(this, chosenPath_, {screenX, screenY, screenX, screenY}, true);
    // Cancelling the entry dialog leaves the picker open. The clicked path is already stored by
    // then, so it counts only after IDOK.
    if (entries.DoModal() == IDOK) {
        ChooseIndex(entries.GetChosenIndex());
    }
}

}  // namespace tarveny
