#pragma once

#include <array>
#include <cstdint>

#include "ui/effects/effect_params_base_dlg.h"

namespace tarveny {

class CLinkLabel;
class CSkinSlider;

// The three parameter sliders of the photo-effects page: one slider and label for each
// parameter the current effect has; a moved slider stores its value in the effect and asks
// for a new preview. The sliders work only while the show has photos.
class CEffectParamsDlg : public CEffectParamsBaseDlg {
public:
    static constexpr int32_t kTemplateId = 434;

    CEffectParamsDlg(QWidget* page, AdjustablePhotoEffect* effect);

    void SetEffect(AdjustablePhotoEffect* effect) override;
    void SetSlidersEnabled(bool enabled);
    // The bottom (screen) of the last slider shown.
    int32_t GetBottom() const override;
    CSkinSlider* GetSlider(int32_t k) const { return sliders_[static_cast<size_t>(k - 1)]; }
    CLinkLabel* GetLabel(int32_t k) const { return labels_[static_cast<size_t>(k - 1)]; }

    void UpdateControls() override;
    void OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void UpdateSliders();

    std::array<CSkinSlider*, 3> sliders_{};
    std::array<CLinkLabel*, 3> labels_{};
    bool enabled_ = true;
};

}  // namespace tarveny
