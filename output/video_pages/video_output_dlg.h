#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/package/show_output_settings.h"
#include "output/cd/disc_drive_choice.h"
#include "platform/cd/xorriso_cd_writer.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CLinkLabel;
class CPictureCheck;
struct AviSettings;

// The output before a video or a data CD is made: in video mode the video file, in data CD
// mode the working folder (then with the branding Settings). It shows the free space of
// the path's file system against the space required, and allows OK only when it is enough
// (and, for a data CD, the folder exists). In video mode an existing file must be agreed
// to be overwritten. The caller takes the path back after the dialog; in data CD mode after
// IDOK also the dialog's ShowOutputSettings. A Video CD's drive is chosen here too: a writer,
// or the disc image kept beside the video, as for a data disc; OK hands the choice to the
// settings.
class CVideoOutputDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 352;
    static constexpr int32_t kPathLabelId = 1494;
    static constexpr int32_t kPathId = 1117;
    static constexpr int32_t kBrowseId = 1495;
    static constexpr int32_t kFreeId = 1498;
    static constexpr int32_t kRequiredId = 1499;
    static constexpr int32_t kVerdictId = 1500;
    static constexpr int32_t kTempHintId = 1501;
    static constexpr int32_t kTimeHintId = 1605;
    static constexpr int32_t kDeleteCheckId = 1754;
    static constexpr int32_t kDeleteLabelId = 1755;
    static constexpr int32_t kBrandingId = 2019;
    static constexpr int32_t kBrandingLabelId = 2020;
    static constexpr int32_t kBrandingHelpContext = 8;
    static constexpr int32_t kDriveTitleId = 1756;
    static constexpr int32_t kDriveId = 1757;
    using FreeSpaceSource = std::function<int64_t(const std::string& path)>;
    using DriveSource = std::function<std::vector<CdDrive>()>;

    // `settings` is the caller's record, whose DeleteTempFile the check changes; it and
    // `owner` must outlive the dialog.
    CVideoOutputDlg(QWidget* parent, std::string path, bool videoMode, int64_t requiredKilobytes,
                    AviSettings* settings, const ShowOutputSettings* owner);

    const std::string& GetPath() const { return path_; }
    const ShowOutputSettings& GetOutputSettings() const { return outputSettings_; }
    bool IsEnoughSpace() const { return enoughSpace_; }
    // Where free kilobytes are asked; FreeKilobytes unless a test sets another.
    void SetFreeSpaceSource(FreeSpaceSource source) { freeSpace_ = std::move(source); }
    // Where a Video CD's drives are listed; ListCdDrives unless a test sets another.
    void SetDriveSource(DriveSource source) { driveSource_ = std::move(source); }
    // A Video CD's drive menu: the writers, then the disc image entry.
    std::vector<std::string> DriveEntries() const { return drives_.MenuEntries(); }
    // Carries out the drive menu's command (1-based, in DriveEntries order).
    void SelectDrive(int32_t command);
    // Takes the path the user chose, as Browse does.
    void TakeChosenPath(const std::string& path);

    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    bool IsAviVideo() const;
    bool IsVideoDisc() const;
    void ListDrives();
    void OnDriveMenu();
    bool IsOkAllowed() const;
    void SetLabels();
    void ShowSpace(int32_t id, int64_t kilobytes);
    void ShowVerdict(bool enough);
    void OnBrowse();
    std::string BrowseForVideoFile();
    void OnBranding();

    std::string path_;
    bool videoMode_;
    int64_t requiredKilobytes_;
    AviSettings* settings_;
    ShowOutputSettings outputSettings_;
    FreeSpaceSource freeSpace_;
    DriveSource driveSource_;
    DiscDriveChoice drives_;
    std::vector<std::string> writerDevices_;
    bool enoughSpace_ = false;
    std::string shownVerdict_;
    CPictureCheck* deleteCheck_ = nullptr;
};

}  // namespace tarveny
