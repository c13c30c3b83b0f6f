#pragma once

#include <cstdint>
#include <string>

#include "ui/lists/list_popup_dlg.h"

namespace tarveny {

class CPickerGrid;
class CThumbItemBase;

// The package picker: the component packages (".kvc") of a folder under a control of the
// page, "None" first and "Misc" last; a click chooses one, and a package of several
// entries first asks for the entry in the package dialog.
class CPickerDlg : public CListPopupDlg {
public:
    static constexpr int32_t kTemplateId = 677;

    CPickerDlg(QWidget* parent, std::string folder, const PixelRect& anchor, bool captions);

    // After IDOK: the package chosen and the entry (GetChosenIndex: -1 unless one of
    // several was chosen).
    const std::string& GetChosenPath() const { return chosenPath_; }

    // A package was clicked at the screen point.
    void OnItemClicked(CThumbItemBase* item, int32_t screenX, int32_t screenY);
    CPickerGrid* GetGrid() const { return grid_; }

protected:
    // Lists the folder's packages.
    void FillList() override;

private:
    std::string folder_;
    CPickerGrid* grid_;
    std::string chosenPath_;
};

}  // namespace tarveny
