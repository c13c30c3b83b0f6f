#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "output/cd/disc_drive_choice.h"
#include "platform/cd/cd_writer.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CProgressBar;

// "Making your CD": writes the staged folder onto a disc in a writer the user picks, or into
// a disc image "<title>.iso" beside the folder (the menu's last entry, chosen when there is
// no writer). A closed disc is erased after a question; an appendable one is added to, its
// new tree being the folder alone. Ends with IDOK after a write (done or failed) and with
// IDCANCEL when closed or cancelled. Escape never aborts a running write; Abort does.
class CMakeCdDlg final : public CAppDialog, private CdWriterEvents {
public:
    static constexpr int32_t kTemplateId = 199;
    static constexpr int32_t kDriveLabelId = 1874;
    static constexpr int32_t kAbortButtonId = 1230;
    static constexpr int32_t kCloseButtonId = 1873;
    static constexpr int32_t kProgressTextId = 1231;
    static constexpr int32_t kProgressBarId = 1229;
    static constexpr int64_t kDiscReserveBytes = 18000000;

    CMakeCdDlg(QWidget* parent, std::string folder, std::string title,
               std::unique_ptr<CdWriter> writer);
    ~CMakeCdDlg() override;

    // The menu's entries: each writer's description in device order, then the image entry.
    std::vector<std::string> MenuEntries() const { return drives_.MenuEntries(); }
    // Carries out the menu's command (1-based, in MenuEntries order).
    void SelectMenuCommand(int32_t command);
    const std::string& GetDescription() const { return drives_.Description(); }
    bool IsImageSelected() const { return drives_.IsImageSelected(); }
    bool IsWriting() const { return writing_; }
    std::string GetProgressText() const;
    int32_t GetProgressPercent() const;
    // The disc image the image entry writes: "<title>.iso" beside the staged folder.
    std::string ImagePath() const;

    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;

    // The writer's events (public for the writer's tests through the dialog).
    void OnWriteProgress(int64_t done, int64_t total) override;
    void OnDone() override;
    void OnWriteCancelled() override;
    void OnEraseDone() override;
    void OnWriteError(const std::string& message) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnDriveMenu();
    void OnAbort();
    void BurnDisc();
    void BurnImage();
    bool CheckCapacity();
    bool WriteDisc();
    bool CheckAndWrite();
    void SetLabelText(int32_t id, const std::string& text, int32_t style);
    void SetProgressText(const std::string& text);
    void RemovePartialImage();

    std::string folder_;
    std::string title_;
    std::unique_ptr<CdWriter> writer_;
    // The writers' device numbers, in the menu's order.
    std::vector<int32_t> writerDevices_;
    DiscDriveChoice drives_;
    bool writing_ = false;
    CProgressBar* progressBar_ = nullptr;
};

}  // namespace tarveny
