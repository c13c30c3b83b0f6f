#pragma once

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;

// "Tarveny FTP settings": only the upload's passive mode, a check picture beside its label.
// The caller sets the value before the modal run and reads it back after OK; Cancel leaves
// it as it was.
class CFtpPassiveModeDlg final : public CAppDialog {
  public:
    explicit CFtpPassiveModeDlg(QWidget* parent);

    void SetPassiveMode(bool passive) { passive_ = passive; }
    bool GetPassiveMode() const { return passive_; }
    // The passive mode the check shows, before OK takes it.
    bool IsPassiveModeShown() const { return passiveShown_; }

    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    bool passive_ = true;
    bool passiveShown_ = true;
    CPictureCheck* passiveCheck_ = nullptr;
};

}  // namespace tarveny
