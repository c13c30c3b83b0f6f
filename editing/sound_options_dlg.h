#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;
class CSkinSlider;

// "More settings" of a decoration: whether its sound, voice or bubble starts by itself
// after the photo shows up (after a delay in seconds) or when its button is clicked, and a
// voice's sound quality. The caller sets the three values, runs the dialog and on IDOK
// reads them back; the dialog changes nothing else.
class CSoundOptionsDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 424;
    static constexpr int32_t kPlayAfterCheckId = 1691;
    static constexpr int32_t kPlayAfterLabelId = 1692;
    static constexpr int32_t kPlayOnClickCheckId = 1693;
    static constexpr int32_t kPlayOnClickLabelId = 1694;
    static constexpr int32_t kDelayEditId = 1563;
    static constexpr int32_t kQualitySliderId = 1544;
    static constexpr int32_t kMaximumDelay = 100;
    static constexpr int32_t kHighestQuality = 2;

    CSoundOptionsDlg(QWidget* parent, bool qualitySection, std::string playAfterText,
                     std::string playOnClickText);

    bool GetPlayAfterShowUp() const { return playAfter_; }
    void SetPlayAfterShowUp(bool playAfter) { playAfter_ = playAfter; }
    // Seconds, 0..100.
    int32_t GetDelay() const { return delay_; }
    void SetDelay(int32_t seconds);
    // 0 (the "Low" end) to 2 (the "High" end).
    int32_t GetSoundQuality() const { return quality_; }
    void SetSoundQuality(int32_t quality);

    void OnPlayAfterShowUp();
    void OnPlayOnClick();
    void Apply() override;
    void UpdateControls() override;
    void OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void SetChoice(bool playAfter);

    bool qualitySection_;
    std::string playAfterText_;
    std::string playOnClickText_;
    bool playAfter_ = true;
    int32_t delay_ = 0;
    int32_t quality_ = kHighestQuality;
    CPictureCheck* playAfterCheck_ = nullptr;
    CPictureCheck* playOnClickCheck_ = nullptr;
    CSkinSlider* qualitySlider_ = nullptr;
};

}  // namespace tarveny
