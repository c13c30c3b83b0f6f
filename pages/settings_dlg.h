#pragma once

#include <array>
#include <cstdint>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;

// The program's on/off options, each a check picture beside its label; a click on either
// toggles it. The caller sets the options before the modal run and reads them after OK.
class CSettingsDlg final : public CAppDialog {
public:
    enum Option : int32_t {
        kTipsAtStartup = 0,
        kAutoSignIn,
        kWallpaperWarning,
        kPrintingWarning,
        kVideoResolutionWarning,
        kUploadTip,
        kScreenSaverTip,
        kProgramTip,
        kCompressionTip,
        kOptionCount,
    };

    CSettingsDlg();

    void SetOption(Option option, bool on) { options_[option] = on; }
    bool GetOption(Option option) const { return options_[option]; }
    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;

private:
    void LayOutOptions();

    std::array<bool, kOptionCount> options_{};
    std::array<CPictureCheck*, kOptionCount> checks_{};
};

// The main menu's Options: fills the dialog from the profile (a box is ticked when its
// value is exactly 1) and after OK writes every shown box back as 1 or 0.
void EditSettingsInProfile();

}  // namespace tarveny
