#pragma once

#include <cstdint>
#include <string>

#include "core/package/show_output_settings.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;
class CPictureFrame;

// Edits the branding of a produced show (title, author, web site, splash screen, logo) on
// a working copy of the owner's record. After IDOK the owner takes the result with
// ShowOutputSettings::CopyBrandingFrom(GetSettings()), keeping its show id and play mode.
class CShowBrandingDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 763;
    static constexpr int32_t kLogoBoxWidth = 300;
    static constexpr int32_t kLogoBoxHeight = 50;

    CShowBrandingDlg(QWidget* parent, const ShowOutputSettings& owner, int32_t helpContext);

    const ShowOutputSettings& GetSettings() const { return settings_; }
    // Loads the file as the logo, shrunk into 300 × 50; a file that does not load changes
    // nothing. False then.
    bool TakeLogoFile(const std::string& path);
    // Lets the user choose a logo file with the photo chooser, starting in the folder of
    // the last one ("Logo"/"Path"), which then becomes the chosen file's folder.
    void OnBrowseLogo();

    void OnCommand(int32_t id, int32_t code) override;
    void Apply() override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void AttachControls();

    ShowOutputSettings settings_;
    CPictureCheck* splashCheck_ = nullptr;
    CPictureCheck* logoCheck_ = nullptr;
    CPictureFrame* logoFrame_ = nullptr;
};

}  // namespace tarveny
