#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "output/program/self_running_show_dlg.h"

namespace tarveny {

class CPictureCheck;

// "Making a screen saver": mode 0 makes the open show into a screen saver and installs it
// into xscreensaver now (the program folder's "ScreenSavers/ss-<n>.run", registered, selected
// and recorded as the system's screen saver); mode 1 makes a self-running program that
// installs itself when started. Both run the export of "CompressShowMakeSCR" with the
// "MakeSSaverReg" record (no splash).
class CMakeScreenSaverDlg final : public CSelfRunningShowDlg {
public:
    static constexpr int32_t kTemplateId = 742;
    static constexpr size_t kMaxNameCharacters = 60;

    explicit CMakeScreenSaverDlg(QWidget* parent);

    int32_t GetMode() const { return mode_; }
    void SetMode(int32_t mode) { mode_ = mode; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void SelectMode(int32_t mode);
    // Mode 0: makes, registers and records the screen saver; `installed` once it was.
    void Install(std::function<void()> installed);
    // Mode 1: makes the program at the output path; `made` once it was.
    void MakeInstaller(std::function<void()> made);

    int32_t mode_ = 0;
    std::string name_;
    CPictureCheck* installCheck_ = nullptr;
    CPictureCheck* programCheck_ = nullptr;
};

// The screen saver's name as the dialog keeps it: a valid file name without blanks, at most
// 60 characters.
std::string ScreenSaverName(std::string_view text);

}  // namespace tarveny
