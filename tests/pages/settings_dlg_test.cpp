/*
 * Checks the options dialog on its own and through EditSettingsInProfile, which reads the profile,
 * runs the dialog and writes the result back. EditSettings arms a hook that clicks controls and
 * ends the dialog, and the tests then compare the profile. Each of these tests uses its own
 * in-memory profile, and -1 as the default tells a missing value from a stored 0.
 */
#include "pages/settings_dlg.h"

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "tests/support/scoped_memory_profile.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kTipsCheck = 1943;
constexpr int32_t kTipsLabel = 1944;
constexpr int32_t kAutoSignInLabel = 1962;

TEST(SettingsDlgTest, TheCheckAndTheLabelBothToggle) {
    CSettingsDlg settings;
    settings.EnsureInitialized();
    // The box starts unticked, so the click on it sets the option and the click on its label
    // clears the same option again.
    settings.OnCommand(kTipsCheck, STN_CLICKED);
    EXPECT_TRUE(settings.GetOption(CSettingsDlg::kTipsAtStartup));
    settings.OnCommand(kTipsLabel, STN_CLICKED);
    EXPECT_FALSE(settings.GetOption(CSettingsDlg::kTipsAtStartup));
    EXPECT_EQ(settings.GetDlgItemText(kTipsLabel), "Show tips of the day at startup");
}

// Runs the Options road, clicking the given controls in the dialog and ending it so.
void EditSettings(std::vector<int32_t> clicks, int32_t result) {
    // The hook is armed before the dialog runs, because EditSettingsInProfile returns only after
    // the dialog has ended. The list and the result are captured by value.
    test::WhenModalOpens([clicks, result](QWidget& modal) {
        auto& settings = dynamic_cast<CSettingsDlg&>(modal);
        for (int32_t id : clicks) {
            settings.OnCommand(id, STN_CLICKED);
        }
        settings.EndDialog(result);
    });
    EditSettingsInProfile();
}

TEST(SettingsDlgTest, OptionsReadOnlyOneAsTickedAndWriteBackOneOrZero) {
    test::ScopedMemoryProfile profile;
    // A stored 2 counts as unticked, so OK writes 0 without a click on that box. The missing
    // CompressShow value counts as ticked and is written as 1.
    profile.Get().SetInt("Settings", "Tips", 2);
    profile.Get().SetInt("Reg", "AutoLogin", 0);
    EditSettings({kAutoSignInLabel}, IDOK);
    EXPECT_EQ(profile.Get().GetInt("Settings", "Tips", -1), 0);
    EXPECT_EQ(profile.Get().GetInt("Reg", "AutoLogin", -1), 1);
    EXPECT_FALSE(profile.Get().HasKey("Wallpaper", "Warn")) << "a hidden box writes nothing";
    EXPECT_EQ(profile.Get().GetInt("CompressShow", "Tips", -1), 1);
}

// The snapshot and desktop-resolution warnings never come up: their boxes are hidden, the
// rows below close up, and their values stay as they were.
TEST(SettingsDlgTest, BoxesThatControlNothingAreHiddenAndKeepTheirValues) {
    test::ScopedMemoryProfile profile;
    // The 2 is a marker: a box that was read and written back would turn it into 0.
    profile.Get().SetInt("Printing", "WarnUpdate", 2);
    test::WhenModalOpens([](QWidget& modal) {
        auto& settings = dynamic_cast<CSettingsDlg&>(modal);
        for (int32_t hidden : {1955, 1956, 1957, 1958, 1959, 1960}) {
            EXPECT_TRUE(settings.GetDlgItem(hidden)->isHidden()) << hidden;
        }
        // The compression tip's row follows the sign-in row, three rows up.
        const QWidget* signIn = settings.GetDlgItem(1961);
        const QWidget* uploadTip = settings.GetDlgItem(1948);
        // The two distances are equal only if the rows below the hidden boxes have moved up
        // without leaving a gap.
        EXPECT_EQ(uploadTip->y() - signIn->y(), signIn->y() - settings.GetDlgItem(1943)->y());
        EXPECT_LT(settings.GetDlgItem(IDOK)->geometry().bottom(), settings.height());
        EXPECT_GT(settings.GetDlgItem(IDOK)->y(), settings.GetDlgItem(1951)->geometry().bottom());
        settings.EndDialog(IDOK);
    });
    EditSettingsInProfile();
    EXPECT_EQ(profile.Get().GetInt("Printing", "WarnUpdate", -1), 2);
    EXPECT_FALSE(profile.Get().HasKey("VCD", "WarnDesktopRes"));
}

TEST(SettingsDlgTest, CancelWritesNothing) {
    test::ScopedMemoryProfile profile;
    profile.Get().SetInt("Settings", "Tips", 2);
    // Both options are toggled before the cancel, so the old 2 and the missing key prove that the
    // changes were dropped.
    EditSettings({kTipsLabel, kAutoSignInLabel}, IDCANCEL);
    EXPECT_EQ(profile.Get().GetInt("Settings", "Tips", -1), 2);
    EXPECT_FALSE(profile.Get().HasKey("Reg", "AutoLogin"));
}

}  // namespace
}  // namespace tarveny
