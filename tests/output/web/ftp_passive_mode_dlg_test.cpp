/*
 * Checks that the small passive mode dialog returns the shown mode on OK and the caller's mode on
 * Cancel, whatever was clicked in between. Each case runs a fresh dialog and does its clicks from
 * a callback while the dialog is modal.
 */
#include "output/web/ftp_passive_mode_dlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kPassiveModeCheck = 1855;
constexpr int32_t kPassiveModeLabel = 1856;

// One run of the dialog: the mode set by the caller, the controls clicked in order, how the dialog
// ends, and the mode it must then return.
struct PassiveModeCase {
    bool callers;
    std::vector<int32_t> clicks;
    int32_t result;
    bool returned;
};

TEST(FtpPassiveModeDlgTest, OkReturnsTheShownModeAndCancelTheCallers) {
    // Each click flips the mode, so check and then label bring true back to true. In the Cancel
    // rows one click flips the shown mode, yet the caller's value must come back.
    const PassiveModeCase cases[] = {
        {true, {kPassiveModeCheck}, IDOK, false},
        {false, {kPassiveModeLabel}, IDOK, true},
        {true, {kPassiveModeCheck, kPassiveModeLabel}, IDOK, true},
        {true, {}, IDOK, true},
        {true, {kPassiveModeLabel}, IDCANCEL, true},
        {false, {kPassiveModeCheck}, IDCANCEL, false},
    };
    for (const PassiveModeCase& passiveCase : cases) {
        SCOPED_TRACE(::testing::Message()
                     << passiveCase.callers << " with " << passiveCase.clicks.size()
                     << " clicks, then " << passiveCase.result);
        CFtpPassiveModeDlg dialog(nullptr);
        dialog.SetPassiveMode(passiveCase.callers);
        test::WhenModalOpens([&dialog, &passiveCase](QWidget&) {
            // Checked before the first click, so a dialog that opens with the wrong mode is not
            // hidden by the flips.
            EXPECT_EQ(dialog.IsPassiveModeShown(), passiveCase.callers);
            for (const int32_t id : passiveCase.clicks) {
                dialog.OnCommand(id, STN_CLICKED);
            }
            if (passiveCase.result == IDOK) {
                QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
            } else {
                test::PressKey(dialog, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(dialog.DoModal(), passiveCase.result);
        EXPECT_EQ(dialog.GetPassiveMode(), passiveCase.returned);
    }
}

TEST(FtpPassiveModeDlgTest, ItsCaptionAndLabel) {
    CFtpPassiveModeDlg dialog(nullptr);
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.GetCaption(), "Tarveny FTP settings");
    EXPECT_EQ(dialog.GetDlgItemText(kPassiveModeLabel), "Use FTP passive mode");
}

}  // namespace
}  // namespace tarveny
