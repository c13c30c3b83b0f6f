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
    settings.OnCommand(kTipsCheck, STN_CLICKED);
    EXPECT_TRUE(settings.GetOption(CSettingsDlg::kTipsAtStartup));
    settings.OnCommand(kTipsLabel, STN_CLICKED);
    EXPECT_FALSE(settings.GetOption(CSettingsDlg::kTipsAtStartup));
    EXPECT_EQ(settings.GetDlgItemText(kTipsLabel), "Show tips of the day at startup");
}

// Runs the Options road, clicking the given controls in the dialog and ending it so.
void EditSettings(std::vector<int32_t> clicks, int32_t result) {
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
    profile.Get().SetInt("Settings", "Tips", 2);
    profile.Get().SetInt("Reg", "AutoLogin", 0);
    EditSettings({kAutoSignInLabel}, IDOK);
    EXPECT_EQ(profile.Get().GetInt("Settings", "Tips", -1), 0);
    EXPECT_EQ(profile.Get().GetInt("Reg", "AutoLogin", -1), 1);
    EXPECT_EQ(profile.Get().GetInt("Wallpaper", "Warn", -1), 1);
    EXPECT_EQ(profile.Get().GetInt("CompressShow", "Tips", -1), 1);
}

TEST(SettingsDlgTest, CancelWritesNothing) {
    test::ScopedMemoryProfile profile;
    profile.Get().SetInt("Settings", "Tips", 2);
    EditSettings({kTipsLabel, kAutoSignInLabel}, IDCANCEL);
    EXPECT_EQ(profile.Get().GetInt("Settings", "Tips", -1), 2);
    EXPECT_FALSE(profile.Get().HasKey("Reg", "AutoLogin"));
}

}  // namespace
}  // namespace tarveny
