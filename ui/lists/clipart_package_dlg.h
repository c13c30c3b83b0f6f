#pragma once

#include <cstdint>
#include <string>

#include "ui/lists/list_popup_dlg.h"

namespace tarveny {

class CClipartListCtrl;
class CThumbItemBase;

// The entries of one package of several: a click chooses one (click mode, from the
// picker: ChooseIndex), or one is dragged onto the decorate page's movie (drag mode). The
// parent is the page; in drag mode it offers DecorateServices. A damaged package leaves
// the list empty.
class CClipartPackageDlg : public CListPopupDlg {
public:
    static constexpr int32_t kTemplateId = 389;

    CClipartPackageDlg(QWidget* parent, std::string packagePath, const PixelRect& anchor, bool clickMode);

    // Drag mode: the page shows its whole movie, so the drop point maps onto it.
    void BeginDrag();
    // Drag mode: the entry was dropped at the screen point outside this dialog.
    void OnItemDropped(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t index);
    CClipartListCtrl* GetEntryList() const { return list_; }

protected:
    // Reads the package's entries.
    void FillList() override;

private:
    std::string packagePath_;
    CClipartListCtrl* list_;
    QWidget* page_;
};

}  // namespace tarveny
