/*
 * The tests drive the page by control id through OnCommand and look for the result in the settings
 * held by the fixture's capture page, in the strings stored in the profile and in the calls
 * recorded by the fake main window. A record is first given to the capture page, and OnActivate
 * then makes the page show it. Tests that open the codec dialog queue their keystrokes before the
 * command, because the command does not return until the dialog closes.
 */
#include "output/video_pages/choose_cd_type_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "output/cd/burn_to_cd_dlg.h"
#include "output/video_pages/avi_codec_dlg.h"
#include "tests/output/video_pages/video_page_fixture.h"
#include "ui/controls/picture_check.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

class ChooseCDTypeDlgTest : public test::VideoPageTest {
protected:
    // The base fixture is built first and destroyed last, so the main window services are
    // registered for the whole life of page_.
    ChooseCDTypeDlgTest() : page_(nullptr) {
        page_.EnsureInitialized();
        page_.setGeometry(0, 0, 820, 560);
        page_.Layout(0, 0, 820, 560);
    }

    // Starts from the current settings, so fields other than these three keep their values.
    // Activation comes last because the checks are read from the record at that point.
    void SetRecord(int32_t videoType, bool pal, int32_t animType) {
        AviSettings settings = Settings();
        settings.VideoType = videoType;
        settings.PAL = pal;
        settings.AnimType = animType;
        capture_.SetAviSettings(settings);
        page_.OnActivate();
    }

    // The cast to a reference throws if the id belongs to another kind of control, so a wrong id
    // fails the test instead of reading as unchecked.
    bool Checked(int32_t id) { return dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(id)).GetCheck(); }

    CChooseCDTypeDlg page_;
};

struct CdTypeClick {
    int32_t control;
    const char* key;
    const char* stored;
};

TEST_F(ChooseCDTypeDlgTest, EveryCheckAndLabelSavesItsFieldAtOnce) {
    const CdTypeClick clicks[] = {
        {1442, "VideoType", "0"}, {1444, "VideoType", "0"}, {1445, "VideoType", "0"},
        {1443, "VideoType", "1"}, {1446, "VideoType", "1"}, {1447, "VideoType", "1"},
        {1476, "VideoType", "3"}, {1477, "VideoType", "3"}, {1478, "VideoType", "3"},
        {1472, "PAL", "1"},       {1474, "PAL", "1"},       {1473, "PAL", "0"},
        {1475, "PAL", "0"},       {1679, "AnimType", "0"},  {1607, "AnimType", "0"},
        {1681, "AnimType", "2"},  {1608, "AnimType", "2"},
    };
    for (const CdTypeClick& click : clicks) {
        SCOPED_TRACE(click.control);
        // The opposite of every choice first: DVD, NTSC for PAL and PAL for NTSC, reduced
        // animation for full and full for reduced.
        const bool palFirst = std::string(click.stored) == "0";
        // A click that did nothing would otherwise pass. For 1473, which must store PAL "0", the
        // record starts with PAL true; for 1681, which must store AnimType "2", it starts with 0.
        SetRecord(AviSettings::kDvd, palFirst, std::string(click.stored) == "0" ? 2 : 0);
        page_.OnCommand(click.control, STN_CLICKED);
        EXPECT_EQ(Stored(click.key), click.stored);
    }
}

TEST_F(ChooseCDTypeDlgTest, ChecksShowTheRecordAndSetupAndTheSystemFollowTheType) {
    SetRecord(AviSettings::kSuperVideoCd, true, AviSettings::kFullAnimation);
    EXPECT_TRUE(Checked(1443));
    EXPECT_FALSE(Checked(1442));
    EXPECT_FALSE(Checked(1476));
    EXPECT_TRUE(Checked(1472));
    EXPECT_FALSE(Checked(1473));
    EXPECT_TRUE(Checked(1679));
    EXPECT_FALSE(Checked(1681));
    EXPECT_FALSE(page_.GetDlgItem(CChooseCDTypeDlg::kSetupId)->isEnabled());
    EXPECT_TRUE(dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(1472)).IsEnabled());

    // The click lands on 1477, yet 1476 is the check that turns on. The page has to refresh its
    // checks and enabled states itself, as OnActivate is not called again here.
    page_.OnCommand(1477, STN_CLICKED);
    EXPECT_TRUE(Checked(1476));
    EXPECT_TRUE(page_.GetDlgItem(CChooseCDTypeDlg::kSetupId)->isEnabled());
    EXPECT_FALSE(dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(1472)).IsEnabled());
    EXPECT_FALSE(dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(1473)).IsEnabled());

    for (int32_t id : {1467, 1468, 1469}) {
        EXPECT_TRUE(page_.GetDlgItem(id)->isHidden()) << id;
    }
    // A stored DVD shows no type checked.
    SetRecord(AviSettings::kDvd, false, AviSettings::kReducedAnimation);
    EXPECT_FALSE(Checked(1442) || Checked(1443) || Checked(1476));
}

TEST_F(ChooseCDTypeDlgTest, NextBackAndBackToMenuReachPagesEightFiveAndZero) {
    page_.OnCommand(CChooseCDTypeDlg::kNextId, BN_CLICKED);
    page_.OnCommand(CChooseCDTypeDlg::kBackId, BN_CLICKED);
    page_.OnCommand(CChooseCDTypeDlg::kBackToMenuId, BN_CLICKED);
    EXPECT_EQ(window_.calls,
              (std::vector<std::string>{"ShowPage 8 activate", "ShowPage 5 activate", "ShowPage 0 activate"}));
}

TEST_F(ChooseCDTypeDlgTest, NextLeadsToTheCdPageForAVideoThatRefillsItsLists) {
    CBurnToCDDlg disc(nullptr);
    window_.pages[kBurnToCDPage] = &disc;
    // The flag is reached through static calls and can outlast a test, so it is cleared to prove
    // that Next sets it.
    AppState::ClearBurnPageFlag();
    page_.OnCommand(CChooseCDTypeDlg::kNextId, BN_CLICKED);
    EXPECT_TRUE(disc.IsVideoMode());
    EXPECT_TRUE(AppState::IsBurnPageFlag());
    EXPECT_EQ(window_.calls, std::vector<std::string>{"ShowPage 8 activate"});
}

TEST_F(ChooseCDTypeDlgTest, SetupSavesTheCodecDialogsFieldsAndTheFrameRateSurvivesTheFloat) {
    SetRecord(AviSettings::kAvi, false, AviSettings::kReducedAnimation);
    // A float near 30 moves in steps of about 0.000002, so 29.970030 is held as roughly
    // 29.9700298, which still prints as 29.970030 with six decimals.
    ASSERT_EQ(Stored("Fps"), "29.970030");
    test::WhenModalOpens([](QWidget& modal) {
        auto& codec = dynamic_cast<CAviCodecDlg&>(modal);
        auto& width = dynamic_cast<QLineEdit&>(*codec.GetDlgItem(CAviCodecDlg::kWidthId));
        width.setText(QStringLiteral("322"));
        QTest::mouseClick(codec.GetDlgItem(IDOK), Qt::LeftButton);
    });
    page_.OnCommand(CChooseCDTypeDlg::kSetupId, BN_CLICKED);
    // The typed 322 comes back as 320, so the width is adjusted before it is saved. Both the
    // capture page's settings and the profile must hold the adjusted value.
    EXPECT_EQ(Settings().Width, 320);
    EXPECT_EQ(Stored("Width"), "320");
    EXPECT_EQ(Stored("Fps"), "29.970030");
}

TEST_F(ChooseCDTypeDlgTest, CancellingTheCodecDialogChangesNothing) {
    SetRecord(AviSettings::kAvi, false, AviSettings::kReducedAnimation);
    const std::string widthBefore = Stored("Width");
    test::WhenModalOpens([](QWidget& modal) {
        auto& codec = dynamic_cast<CAviCodecDlg&>(modal);
        dynamic_cast<QLineEdit&>(*codec.GetDlgItem(CAviCodecDlg::kWidthId)).setText(QStringLiteral("322"));
        // Escape follows an edit, so a dialog that saved while typing would be caught.
        test::PressKey(codec, Qt::Key_Escape);
    });
    page_.OnCommand(CChooseCDTypeDlg::kSetupId, BN_CLICKED);
    EXPECT_EQ(Stored("Width"), widthBefore);
    EXPECT_EQ(Settings().Width, 640);
}

TEST_F(ChooseCDTypeDlgTest, EnterAndEscapeLeaveThePageAndTabWalksTheChecks) {
    // isVisible is true only for a shown widget, so without this the check after the two keys
    // would fail whatever they did.
    page_.show();
    page_.GetDlgItem(1442)->setFocus();
    test::PressKey(*page_.GetDlgItem(1442), Qt::Key_Return);
    test::PressKey(*page_.GetDlgItem(1442), Qt::Key_Escape);
    EXPECT_TRUE(page_.isVisible());
    EXPECT_TRUE(window_.calls.empty());
    // Tab goes from check to check in the template's order, past the hidden DVD choice.
    EXPECT_EQ(test::NextTabStop(page_.GetDlgItem(1442)), page_.GetDlgItem(1443));
    EXPECT_EQ(test::NextTabStop(page_.GetDlgItem(1443)), page_.GetDlgItem(1476));
    // NextTabStop looks at focus policy and hidden state, not at whether a control is enabled, so
    // Setup counts as a stop even while it is disabled.
    EXPECT_EQ(test::NextTabStop(page_.GetDlgItem(1476)), page_.GetDlgItem(CChooseCDTypeDlg::kSetupId));
}

}  // namespace
}  // namespace tarveny
