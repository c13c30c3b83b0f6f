#pragma once

#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CBitmapView;
class CPictureCheck;

// A one-time tip: a picture and the "Do not show up again next time" check box, whose
// state goes to the profile ("PopupTips"/key: 1 ticked, 0 not) the moment it changes.
class CPopupTipsDlg : public CAppDialog {
public:
    CPopupTipsDlg(QWidget* parent, const std::string& profileKey, int32_t pictureId);

    bool IsChecked() const { return checked_; }
    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;

private:
    std::string key_;
    int32_t pictureId_;
    bool checked_ = false;
    CPictureCheck* check_ = nullptr;
};

}  // namespace tarveny
