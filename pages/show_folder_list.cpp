/*
 * Syncs a list control with the subfolders on disk, leaving it untouched when nothing changed.
 */
#include "pages/show_folder_list.h"

#include "core/files/folder_listing.h"
#include "platform/ascii_case.h"
#include "ui/lists/name_list_ctrl.h"

namespace tarveny {
namespace {

// Compares row by row, so the same names in another order count as a change.
bool ListMatches(const CNameListCtrl& list, const std::vector<std::string>& names) {
    if (list.GetCount() != static_cast<int32_t>(names.size())) {
        return false;
    }
    for (int32_t row = 0; row < list.GetCount(); ++row) {
        if (!EqualsNoCase(list.GetItem(row)->GetCaption(), names[static_cast<size_t>(row)])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void RefillShowFolderList(CNameListCtrl& list, const std::string& showsFolder) {
    const std::vector<std::string> names = ListSubfolderNames(showsFolder);
    if (ListMatches(list, names)) {
        return;
    }
    // Read before RemoveAll, as the rows that hold the selection are about to go.
    const std::string selected = list.GetSelectedName();
    // Lives until the function returns, so it spans the removal, the new rows and the selection.
    ThumbListUpdate update(list);
    list.RemoveAll();
    for (const std::string& name : names) {
        list.AddName(showsFolder + "/" + name, false);
    }
    if (selected.empty() || !list.SelectByName(selected)) {
        list.SelectIndex(0);
    }
}

}  // namespace tarveny
