#pragma once

#include <cstdint>

#include "output/program/self_running_show_dlg.h"

namespace tarveny {

class CPictureCheck;

// "Making an executable": makes the open show into a self-running program (".run") at a
// path the user chooses, with the branding record of "MakeExeReg" (its play mode ticked
// here) and the compression of "CompressShowMakeEXE". Success offers to open the folder
// and closes the dialog; a failure says so and keeps it open.
class CMakeExeDlg final : public CSelfRunningShowDlg {
public:
    static constexpr int32_t kTemplateId = 743;
    // Offers the compression tip once the dialog shows.
    static constexpr int32_t kTipTimer = 111;

    explicit CMakeExeDlg(QWidget* parent);

    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;
    void OnTimer(int32_t id) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void OnTogglePlayMode();

    CPictureCheck* playModeCheck_ = nullptr;
};

}  // namespace tarveny
