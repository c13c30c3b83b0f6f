// Tab, Enter and Esc in the compressor chooser and the output dialog.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "output/video/avi_settings.h"
#include "output/video/fourcc.h"
#include "output/video_pages/codec_chooser_dlg.h"
#include "output/video_pages/video_output_dlg.h"
#include "tests/output/video_pages/video_page_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Neither dialog needs the capture page or the recording main window, so this builds on the plain
// environment and takes only NextTabStop from the page fixture.
class VideoPagesKeyboardTest : public test::EnvironmentTest {
protected:
    ~VideoPagesKeyboardTest() override { test::CancelModalWaits(); }
};

TEST_F(VideoPagesKeyboardTest, TheChooserTabsThroughItsFieldsEnterAppliesAndEscapeCancels) {
    CCodecChooserDlg chooser(nullptr, {kFourccXvid, 9000, 15, 10});
    chooser.EnsureInitialized();
    EXPECT_EQ(test::NextTabStop(chooser.GetDlgItem(CCodecChooserDlg::kCompressorListId)),
              chooser.GetDlgItem(CCodecChooserDlg::kQualityId));
    EXPECT_EQ(test::NextTabStop(chooser.GetDlgItem(CCodecChooserDlg::kQualityId)),
              chooser.GetDlgItem(CCodecChooserDlg::kKeyRateId));
    EXPECT_EQ(test::NextTabStop(chooser.GetDlgItem(CCodecChooserDlg::kKeyRateId)),
              chooser.GetDlgItem(CCodecChooserDlg::kDataRateId));
    test::WhenModalOpens([&chooser](QWidget&) {
        auto& keyRate = dynamic_cast<QLineEdit&>(*chooser.GetDlgItem(CCodecChooserDlg::kKeyRateId));
        // Zero is below what the field accepts. Enter applies the field, which turns it into 1,
        // and must not press OK, so the chooser is still visible afterwards.
        keyRate.setText(QStringLiteral("0"));
        test::PressKey(keyRate, Qt::Key_Return);
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(chooser.GetDlgItemText(CCodecChooserDlg::kKeyRateId), "1");
        test::PressKey(chooser, Qt::Key_Escape);
    });
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
}

TEST_F(VideoPagesKeyboardTest, TheOutputDialogTabsToBrowseEnterStaysAndEscapeCancels) {
    // The dialog receives pointers to settings and owner, so both are declared before it and
    // outlive it.
    AviSettings settings;
    settings.VideoType = AviSettings::kAvi;
    const ShowOutputSettings owner;
    CVideoOutputDlg dialog(nullptr, (environment_.DocumentsFolder() / "movie.avi").string(), true, 10,
                           &settings, &owner);
    // With 1,000,000 kilobytes free and 10 required, space cannot be what disables OK, so a dialog
    // that stays open after Enter does so because of how it handles the key.
    dialog.SetFreeSpaceSource([](const std::string&) { return int64_t{1'000'000}; });
    dialog.EnsureInitialized();
    EXPECT_EQ(test::NextTabStop(dialog.GetDlgItem(CVideoOutputDlg::kPathId)), dialog.GetDlgItem(CVideoOutputDlg::kBrowseId));
    test::WhenModalOpens([&dialog](QWidget&) {
        test::PressKey(*dialog.GetDlgItem(CVideoOutputDlg::kPathId), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        test::PressKey(dialog, Qt::Key_Escape);
    });
    // IDCANCEL shows that Escape ended the dialog, and that Enter in the path field had not
    // already accepted it.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace tarveny
