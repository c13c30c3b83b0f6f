/*
 * Maps the current effect's parameters, numbered 1 to 3, onto three pairs of slider and label.
 * UpdateSliders copies the effect into the controls when the dialog opens or the effect changes;
 * OnSliderChanged goes the other way and then asks for a preview. Whether the sliders are enabled
 * depends on both enabled_ and the show having photos.
 */
#include "ui/effects/effect_params_dlg.h"

#include "media/effects/adjustable_photo_effect.h"
#include "platform/drawing/cdc.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_slider.h"
#include "ui/controls/theme.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

constexpr std::array<int32_t, 3> kSliderIds = {1732, 1734, 1737};
// Paired with kSliderIds by position, not by number: the third slider is 1737 and its label 1736.
constexpr std::array<int32_t, 3> kLabelIds = {1733, 1735, 1736};
constexpr uint32_t kEffectParamsBackground = 0xFFFFFE;

bool ShowHasPhotos() {
    const QuintaloeDoc* show = TheDocument();
    return show != nullptr && show->GetPhotoCount() > 0;
}

}  // namespace

CEffectParamsDlg::CEffectParamsDlg(QWidget* page, AdjustablePhotoEffect* effect)
    : CEffectParamsBaseDlg(kTemplateId, page, effect) {}

bool CEffectParamsDlg::OnInitDialog() {
    CEffectParamsBaseDlg::OnInitDialog();
    for (size_t k = 0; k < sliders_.size(); ++k) {
        sliders_[k] = Attach(kSliderIds[k], new CSkinSlider(this, true));
        sliders_[k]->SetRange(100);
        labels_[k] = Attach(kLabelIds[k], new CLinkLabel);
    }
    UpdateSliders();
    return true;
}

void CEffectParamsDlg::SetEffect(AdjustablePhotoEffect* effect) {
    SetCurrentEffect(effect);
    UpdateSliders();
}

void CEffectParamsDlg::UpdateSliders() {
    // SetEffect may come before the controls are attached; the effect is already stored then, and
    // OnInitDialog fills the sliders later.
    if (sliders_[0] == nullptr) {
        return;
    }
    const AdjustablePhotoEffect* effect = GetEffect();
    for (int32_t k = 1; k <= 3; ++k) {
        CSkinSlider& slider = *GetSlider(k);
        CLinkLabel& label = *GetLabel(k);
        const bool shown = effect != nullptr && effect->IsParamEnabled(k);
        slider.setVisible(shown);
        label.setVisible(shown);
        if (shown) {
            // The range goes in before the value, so that the value is set against this effect's
            // maximum and not the previous one's.
            slider.SetRange(effect->GetParamMax(k));
            slider.SetPos(effect->GetParamValue(k));
            label.SetText(effect->GetParamName(k));
        }
        slider.Enable(enabled_ && ShowHasPhotos());
        ApplyLabelStyle(label, 3);
    }
}

void CEffectParamsDlg::SetSlidersEnabled(bool enabled) {
    // The flag is kept because later refreshes combine it with the photo test; true alone does not
    // enable the sliders of a show without photos.
    enabled_ = enabled;
    UpdateControls();
}

int32_t CEffectParamsDlg::GetBottom() const {
    const AdjustablePhotoEffect* effect = GetEffect();
    // Starts at 1, so without an effect the first slider's edge counts. With parameters 1 and 3
    // enabled and 2 not, last ends as 3. The sliders must already be attached.
    int32_t last = 1;
    for (int32_t k = 2; k <= 3; ++k) {
        if (effect != nullptr && effect->IsParamEnabled(k)) {
            last = k;
        }
    }
    return GetSlider(last)->GetWindowRect().bottom;
}

void CEffectParamsDlg::UpdateControls() {
    for (CSkinSlider* slider : sliders_) {
        if (slider != nullptr) {
            // The sliders work only while the show has photos to preview.
            slider->Enable(enabled_ && ShowHasPhotos());
            slider->Invalidate();
        }
    }
    CEffectParamsBaseDlg::UpdateControls();
}

void CEffectParamsDlg::OnSliderChanged(int32_t /*position*/, CSkinSlider* slider, int32_t /*final*/) {
    for (int32_t k = 1; k <= 3; ++k) {
        if (GetSlider(k) == slider && GetEffect() != nullptr) {
            GetEffect()->SetParamValue(k, slider->GetPos());
        }
    }
    UpdatePreview();
}

void CEffectParamsDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), kEffectParamsBackground);
}

}  // namespace tarveny
