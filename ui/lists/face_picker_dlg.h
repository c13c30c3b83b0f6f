#pragma once

#include <string>

#include "ui/lists/list_popup_dlg.h"

namespace tarveny {

class CFaceListCtrl;

// "Select face from library": the JPEG pictures of the face library, the first selected;
// Choose (enabled on a selection) or a double click gives the chosen face's path.
class CFacePickerDlg : public CListPopupDlg {
public:
    static constexpr int32_t kTemplateId = 275;

    explicit CFacePickerDlg(QWidget* parent);

    // After IDOK: the chosen picture's path.
    const std::string& GetResultPath() const { return resultPath_; }
    CFaceListCtrl* GetFaceList() const { return list_; }

    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

protected:
    bool OnInitDialog() override;
    void FillList() override;
    void OnOK() override;

private:
    CFaceListCtrl* list_;
    std::string resultPath_;
};

}  // namespace tarveny
