/*
 * Checks a dialog that shows a slider and a label for the enabled parameters of a photo effect.
 * The fixture opens it inside a page that also records the service calls made to it, so a test can
 * compare the controls with the effect's own values and then read what the dialog asked of the
 * page. Open has to run first, as the dialog does not exist before it.
 */
#include "ui/effects/effect_params_dlg.h"

#include <gtest/gtest.h>

#include "media/effects/catalogue_effects.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_slider.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

class ParamsEffectsPage final : public CAppDialog, public test::RecordingPageServices {
  public:
    ParamsEffectsPage() : CAppDialog(kDialogBuiltInCode, nullptr) { resize(400, 300); }
};

class EffectParamsDlgTest : public ::testing::Test {
protected:
    void Open(AdjustablePhotoEffect* effect) {
        dialog_ = std::make_unique<CEffectParamsDlg>(&page_, effect);
        ASSERT_TRUE(dialog_->CreateIn(&page_));
    }
    // Declared before dialog_ and so destroyed after it: the dialog was given this page's address.
    ParamsEffectsPage page_;
    std::unique_ptr<CEffectParamsDlg> dialog_;
};

TEST_F(EffectParamsDlgTest, AOneParameterEffectShowsSliderOneOnly) {
    BlurEffect blur;
    Open(&blur);
    // isHidden is asked instead of isVisible: no test shows the page, and a child of a window that
    // is not shown is never visible.
    EXPECT_FALSE(dialog_->GetSlider(1)->isHidden());
    EXPECT_FALSE(dialog_->GetLabel(1)->isHidden());
    EXPECT_TRUE(dialog_->GetSlider(2)->isHidden());
    EXPECT_TRUE(dialog_->GetSlider(3)->isHidden());
    EXPECT_TRUE(dialog_->GetLabel(3)->isHidden());
    EXPECT_EQ(dialog_->GetLabel(1)->GetText(), "Blur amount");
    EXPECT_EQ(dialog_->GetSlider(1)->GetMaximum(), blur.GetParamMax(1));
    EXPECT_EQ(dialog_->GetSlider(1)->GetPos(), blur.GetParamValue(1));
    EXPECT_EQ(dialog_->GetBottom(), dialog_->GetSlider(1)->GetWindowRect().bottom);
}

TEST_F(EffectParamsDlgTest, ThreeParametersShowThreeSlidersAndTheLastBottom) {
    AddColorEffect color;
    Open(&color);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(dialog_->GetSlider(k)->isHidden(), !color.IsParamEnabled(k)) << k;
    }
    int32_t last = 1;
    for (int32_t k = 2; k <= 3; ++k) {
        // Ends as the highest enabled number: with 1 and 3 enabled it goes 1, 1, 3.
        last = color.IsParamEnabled(k) ? k : last;
    }
    EXPECT_EQ(dialog_->GetBottom(), dialog_->GetSlider(last)->GetWindowRect().bottom);
}

TEST_F(EffectParamsDlgTest, WithoutAPhotoTheSlidersAreDisabled) {
    BlurEffect blur;
    Open(&blur);
    EXPECT_FALSE(dialog_->GetSlider(1)->isEnabled());
}

TEST_F(EffectParamsDlgTest, ASliderReportStoresTheValueAndAsksForAPreview) {
    BlurEffect blur;
    Open(&blur);
    dialog_->GetSlider(1)->SetPos(4);
    dialog_->OnSliderChanged(4, dialog_->GetSlider(1), 0);
    EXPECT_EQ(blur.GetParamValue(1), 4);
    // The whole list is compared, so a second preview request would fail too.
    EXPECT_EQ(page_.calls, std::vector<std::string>{"UpdateEffectPreview"});
}

TEST_F(EffectParamsDlgTest, SetEffectSwitchesTheSliders) {
    BlurEffect blur;
    Open(&blur);
    MozaikEffect mozaik;
    dialog_->SetEffect(&mozaik);
    EXPECT_EQ(dialog_->GetLabel(1)->GetText(), "Block size");
    EXPECT_EQ(dialog_->GetSlider(1)->GetMaximum(), 25);
}

}  // namespace
}  // namespace tarveny
