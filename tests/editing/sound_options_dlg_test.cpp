// The "More settings" dialog: its sections by kind, the two choices, the delay edit's
// rules and the quality slider.
#include "editing/sound_options_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ui/controls/skin_slider.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// The keys arrive one by one and each is judged with the text already there: "101" stops at "10",
// because a further 1 would pass 100, while "4a2" loses only its letter.
TEST(SoundOptionsDlgTest, TheDelayEditTakesDigitsUpToAHundredAndEmptyReadsZero) {
    const struct {
        const char* typed;
        const char* shown;
        int32_t delay;
    } cases[] = {{"5", "5", 5}, {"100", "100", 100}, {"101", "10", 10}, {"4a2", "42", 42}, {"-3", "3", 3},
                 {"", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CSoundOptionsDlg dialog(nullptr, false, "after", "click");
        // Set before the controls are initialized, and so shown as the first text of the edit.
        dialog.SetDelay(7);
        dialog.EnsureInitialized();
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CSoundOptionsDlg::kDelayEditId));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "7");
        // Otherwise the typed digits would join the 7.
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        // GetDelay is read after Apply, which takes over the edit's text. For an empty edit it
        // gives 0, not the earlier 7.
        dialog.Apply();
        EXPECT_EQ(dialog.GetDelay(), c.delay);
    }
}

TEST(SoundOptionsDlgTest, TheChoicesShowAndHideTheDelay) {
    CSoundOptionsDlg dialog(nullptr, false, "Play sound after photo show up", "Play the sound when sound button is clicked");
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.GetDlgItemText(CSoundOptionsDlg::kPlayOnClickLabelId), "Play the sound when sound button is clicked");
    EXPECT_TRUE(dialog.GetPlayAfterShowUp());
    // isHidden works though the dialog is never shown, when isVisible would be false for both
    // controls.
    EXPECT_FALSE(dialog.GetDlgItem(CSoundOptionsDlg::kDelayEditId)->isHidden());
    EXPECT_TRUE(dialog.GetDlgItem(CSoundOptionsDlg::kQualitySliderId)->isHidden());
    dialog.OnCommand(CSoundOptionsDlg::kPlayOnClickCheckId, STN_CLICKED);
    EXPECT_FALSE(dialog.GetPlayAfterShowUp());
    EXPECT_TRUE(dialog.GetDlgItem(CSoundOptionsDlg::kDelayEditId)->isHidden());
    // The label switches the choice as the box does.
    dialog.OnCommand(CSoundOptionsDlg::kPlayAfterLabelId, STN_CLICKED);
    EXPECT_TRUE(dialog.GetPlayAfterShowUp());
}

TEST(SoundOptionsDlgTest, AVoiceShowsItsQualityOnTheSlider) {
    CSoundOptionsDlg dialog(nullptr, true, "after", "click");
    dialog.SetSoundQuality(1);
    dialog.EnsureInitialized();
    auto* slider = dynamic_cast<CSkinSlider*>(dialog.GetDlgItem(CSoundOptionsDlg::kQualitySliderId));
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->isHidden());
    EXPECT_EQ(slider->GetMaximum(), 2);
    EXPECT_EQ(slider->GetPos(), 1);
    // The new position reaches the dialog through this handler, called here directly.
    dialog.OnSliderChanged(2, slider, 1);
    EXPECT_EQ(dialog.GetSoundQuality(), 2);
    // 7 lies above the slider's maximum of 2. The quality is 2 already, so the check holds whether
    // such a value is limited or ignored.
    dialog.SetSoundQuality(7);
    EXPECT_EQ(dialog.GetSoundQuality(), 2);
}

}  // namespace
}  // namespace tarveny
