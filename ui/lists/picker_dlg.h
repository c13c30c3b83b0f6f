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

    // After IDOK: the package chosen and the entry (-1 unless one of several was chosen).
    const std::string& GetChosenPath() const { return chosenPath_; }
    int32_t GetChosenIndex() const { return chosenIndex_; }

    // Lists the folder's packages.
    void FillList();
    // A package was clicked at the screen point.
    void OnItemClicked(CThumbItemBase* item, int32_t screenX, int32_t screenY);
    CPickerGrid* GetGrid() const { return grid_; }

protected:
    bool OnInitDialog() override;

private:
    // Runs the package dialog for a package of several entries: IDOK with the entry chosen.
    int32_t ChooseEntry(const std::string& package, const PixelPoint& screenPoint, int32_t* entry);

    std::string folder_;
    CPickerGrid* grid_;
    std::string chosenPath_;
    int32_t chosenIndex_ = -1;
};

}  // namespace tarveny
