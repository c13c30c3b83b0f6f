#pragma once

#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;

// "FTP account settings": the FTP site, user name, password and upload folder of the
// upload, and its passive mode. The values are the caller's: it sets them before the modal
// run and reads them back after OK; Cancel leaves them as they were. The password edit
// shows bullets, and the password goes nowhere but back to the caller.
class CFtpAccountDlg final : public CAppDialog {
  public:
    explicit CFtpAccountDlg(QWidget* parent);

    void SetFtpSite(const std::string& site) { site_ = site; }
    void SetUserName(const std::string& user) { user_ = user; }
    void SetPassword(const std::string& password) { password_ = password; }
    void SetUploadFolder(const std::string& folder) { folder_ = folder; }
    void SetPassiveMode(bool passive) { passive_ = passive; }
    const std::string& GetFtpSite() const { return site_; }
    const std::string& GetUserName() const { return user_; }
    const std::string& GetPassword() const { return password_; }
    const std::string& GetUploadFolder() const { return folder_; }
    bool GetPassiveMode() const { return passive_; }

    // The passive mode the check shows, before OK takes it.
    bool IsPassiveModeShown() const { return passiveShown_; }

    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;

  private:
    std::string site_;
    std::string user_;
    std::string password_;
    std::string folder_;
    bool passive_ = true;
    bool passiveShown_ = true;
    CPictureCheck* passiveCheck_ = nullptr;
};

}  // namespace tarveny
