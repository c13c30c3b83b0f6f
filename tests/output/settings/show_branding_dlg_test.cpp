/*
 * Checks the branding dialog: taking in a logo, switching it off, handing the result back and
 * moving by keyboard. The dialog edits settings of its own, which start from the owner's, and the
 * owner changes only when the caller copies the branding back after OK. Tests either run it
 * modally with a handler registered beforehand, or initialise it and call its handlers directly.
 */
#include "output/settings/show_branding_dlg.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QTest>

#include "platform/profile.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/picture_check.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kBrowseButtonId = 1999;
constexpr int32_t kLogoCheckId = 1997;
constexpr int32_t kLogoFrameId = 1998;
constexpr int32_t kAuthorEditId = 1994;
constexpr int32_t kTitleEditId = 2015;

class ShowBrandingDlgTest : public test::EnvironmentTest {
protected:
    // Cancels handlers still waiting for a modal dialog, so that one left by a failed test cannot
    // act on a dialog of the next.
    ~ShowBrandingDlgTest() override { test::CancelModalWaits(); }

    // Writes a one-colour JPEG of the given size and returns the helper's result for use as a
    // path; the tests look at the size of the logo, not at its colour.
    std::string WriteLogoFile(const std::string& name, int32_t width, int32_t height) {
        return test::WriteColourJpeg((environment_.DocumentsFolder() / name).string(), width,
                                     height, 0x2040E0);
    }
};

TEST_F(ShowBrandingDlgTest, AWideLogoShrinksIntoItsBoxAndAnUnreadableFileChangesNothing) {
    ShowOutputSettings owner;
    CShowBrandingDlg dialog(nullptr, owner, 19);
    dialog.EnsureInitialized();
    // The logo is scaled with its proportions kept: 600 by 200 is divided by 4 to reach the width
    // of 150, which makes the height 50.
    ASSERT_TRUE(dialog.TakeLogoFile(WriteLogoFile("wide.jpg", 600, 200)));
    EXPECT_EQ(dialog.GetSettings().GetLogo().GetWidth(), 150);
    EXPECT_EQ(dialog.GetSettings().GetLogo().GetHeight(), 50);

    const std::string broken = (environment_.DocumentsFolder() / "broken.jpg").string();
    std::ofstream(broken) << "not a picture";
    // The file exists but does not decode. The call returns false and the earlier logo, still 150
    // wide, stays in place.
    EXPECT_FALSE(dialog.TakeLogoFile(broken));
    EXPECT_EQ(dialog.GetSettings().GetLogo().GetWidth(), 150);
}

TEST_F(ShowBrandingDlgTest, BrowseTakesTheChosenFileAndRemembersItsFolder) {
    const std::string logo = WriteLogoFile("logo.jpg", 600, 200);
    // Browse opens a modal chooser, so the handler must be waiting before the command is sent.
    // Double-clicking the first photo picks it and closes the chooser, which lets OnCommand
    // return.
    test::WhenModalOpens([](QWidget& modal) {
        auto& chooser = dynamic_cast<CSelectPhotosDlg&>(modal);
        EXPECT_EQ(chooser.GetCaption(), "Select your company logo");
        chooser.OnItemDoubleClicked(chooser.GetList()->GetItem(0));
    });
    ShowOutputSettings owner;
    CShowBrandingDlg dialog(nullptr, owner, 18);
    dialog.EnsureInitialized();
    dialog.OnCommand(kBrowseButtonId, BN_CLICKED);
    EXPECT_EQ(dialog.GetSettings().GetLogo().GetWidth(), 150);
    // The folder is stored, not the file's full path.
    EXPECT_EQ(AppProfile().GetString("Logo", "Path"), environment_.DocumentsFolder().string());
}

TEST_F(ShowBrandingDlgTest, WithoutALogoBrowseIsDisabled) {
    ShowOutputSettings owner;
    CShowBrandingDlg dialog(nullptr, owner, 8);
    dialog.EnsureInitialized();
    EXPECT_TRUE(dialog.GetDlgItem(kBrowseButtonId)->isEnabled());
    // Turning the logo off disables both Browse and the frame around the picture. The later click
    // on 2004 toggles the same setting back on.
    dialog.OnCommand(kLogoCheckId, STN_CLICKED);
    EXPECT_FALSE(dialog.GetSettings().GetHaveLogo());
    EXPECT_FALSE(dialog.GetDlgItem(kBrowseButtonId)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(kLogoFrameId)->isEnabled());
    EXPECT_FALSE(dynamic_cast<CPictureCheck*>(dialog.GetDlgItem(kLogoCheckId))->GetCheck());
    dialog.OnCommand(2004, STN_CLICKED);
    EXPECT_TRUE(dialog.GetDlgItem(kBrowseButtonId)->isEnabled());
}

TEST_F(ShowBrandingDlgTest, OkHandsBackTheBrandingAndTheOwnerKeepsItsIdAndPlayMode) {
    ShowOutputSettings owner;
    owner.SetShowId("7-8-9-10");
    owner.SetPlayMode(1);
    owner.SetTitle("Old title");
    test::WhenModalOpens([](QWidget& modal) {
        auto& branding = dynamic_cast<CShowBrandingDlg&>(modal);
        EXPECT_EQ(branding.GetDlgItemText(kTitleEditId), "Old title");
        branding.SetDlgItemText(kTitleEditId, "New title");
        branding.SetDlgItemText(kAuthorEditId, "Anna");
        // This click turns the splash off, which the owner's GetHaveSplash() confirms after the
        // copy.
        branding.OnCommand(2001, STN_CLICKED);
        branding.OnCommand(IDOK, BN_CLICKED);
    });
    CShowBrandingDlg dialog(nullptr, owner, 18);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ShowOutputSettings result;
    result.CopyFrom(dialog.GetSettings());
    // The id is changed in a separate copy so that the two sides differ. If CopyBrandingFrom took
    // the id along, the owner would end up with "changed" instead of 7-8-9-10.
    result.SetShowId("changed");
    owner.CopyBrandingFrom(result);
    EXPECT_EQ(owner.GetTitle(), "New title");
    EXPECT_EQ(owner.GetAuthor(), "Anna");
    EXPECT_FALSE(owner.GetHaveSplash());
    EXPECT_EQ(owner.GetShowId(), "7-8-9-10");
    EXPECT_EQ(owner.GetPlayMode(), 1);
}

TEST_F(ShowBrandingDlgTest, TabGoesThroughTheEditsChecksAndButtonsEnterAppliesAndEscCancels) {
    ShowOutputSettings owner;
    owner.SetTitle("Old title");
    CShowBrandingDlg dialog(nullptr, owner, 18);
    dialog.EnsureInitialized();
    test::ActivateWindow(dialog);
    dialog.GetDlgItem(kTitleEditId)->setFocus();
    // Nine controls take the focus in turn, and the tenth entry shows the wrap back to the title.
    EXPECT_EQ(test::FocusRun(dialog, 10),
              (std::vector<int32_t>{kTitleEditId, kAuthorEditId, 1996, 2001, kLogoCheckId, kBrowseButtonId, IDOK,
                                    IDCANCEL, 1532, kTitleEditId}));
    QWidget* title = dialog.GetDlgItem(kTitleEditId);
    title->setFocus();
    // End moves the caret behind the existing text, so the typed characters are appended and give
    // "Old title 2".
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClicks(title, QStringLiteral(" 2"));
    test::PressKey(*title, Qt::Key_Return);
    EXPECT_EQ(dialog.GetSettings().GetTitle(), "Old title 2");
    EXPECT_TRUE(dialog.isVisible()) << "Enter presses no button";
    test::PressKey(*title, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    // Enter had already applied the new title to the dialog's settings, yet the owner keeps the
    // old one because nothing was copied back.
    EXPECT_EQ(owner.GetTitle(), "Old title");
}

TEST_F(ShowBrandingDlgTest, Screenshot) {
    ShowOutputSettings owner;
    // Only the author is set, so the picture shows the default logo, which one of the probes looks
    // for.
    owner.SetAuthor("Anna's photo club");
    CShowBrandingDlg dialog(nullptr, owner, 18);
    dialog.EnsureInitialized();
    const QImage picture = test::ShowAndGrab(dialog, "show-branding-of-a-club");
    EXPECT_EQ(picture.size(), dialog.size() * test::ScreenScale());
    // Button faces are the art generator's: Ok green, Cancel grey-blue, the others blue.
    const test::ColorProbe probes[] = {{{300, 280}, 0xFFFFFE, 2, "dialog body"},
                                       {{165, 193}, 0xFBF8F3, 4, "rounded box around the logo"},
                                       {{172, 215}, 0x9E6D2C, 24, "the default logo's blue end"},
                                       {{60, 225}, 0xCB8844, 16, "Browse"},
                                       {{90, 303}, 0x54C148, 16, "Ok"},
                                       {{200, 305}, 0xBA9A85, 16, "Cancel"}};
    EXPECT_TRUE(test::ShowsColors(picture, probes));
}

}  // namespace
}  // namespace tarveny
