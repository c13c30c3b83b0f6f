/*
 * The clip packer is driven through its real buttons and choosers over a small source tree in the
 * test's own folder, and the bundles, profile entries and prompts it leaves are checked. One road
 * packs a single named clip; the other, OnAutomatic, packs a chosen tree. Choosers are modal and
 * block their caller, so an answer is set up before the click or call that opens one. Initial list
 * contents and a cancelled chooser are covered too.
 */
#include "authoring/dialogs/clipart_packer_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "core/clip_bundle/clip_bundle.h"
#include "platform/profile.h"
#include "tests/authoring/dialogs/chooser_answers.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/test_environment.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class ClipartPackerDlgTest : public test::EnvironmentTest {
protected:
    // A chooser answer that was set up but never used must not reach a window of the next test.
    void TearDown() override { test::CancelModalWaits(); }

    // Source clips and packed output both live below this folder, inside the environment's root.
    fs::path Root() const { return environment_.Root() / "art"; }
};

TEST_F(ClipartPackerDlgTest, OkWaitsForBrowseThenPacksTheNamedClip) {
    // The last folder is significant: the packer takes the clip's group, "Animals", from it.
    const fs::path animals = Root() / "Clipart_Source-Download" / "Animals";
    const test::TestClip clip = test::WriteTestClip(animals, "Cow", true);
    CClipartPackerDlg packer(nullptr);
    packer.EnsureInitialized();
    packer.show();
    // There is no movie to pack yet; OK becomes available after the browse below.
    EXPECT_FALSE(packer.GetDlgItem(IDOK)->isEnabled());

    test::AnswerChooser(animals / "Cow.swf");
    // One chosen movie fills the whole form: Cow.swf gives the name "Cow", the picture Cow.jpg
    // beside it and the group. Its folder is also remembered in the profile.
    QTest::mouseClick(packer.GetDlgItem(CClipartPackerDlg::kBrowseSwfId), Qt::LeftButton);
    ASSERT_TRUE(packer.GetDlgItem(IDOK)->isEnabled());
    EXPECT_EQ(packer.GetDlgItemText(CClipartPackerDlg::kNameId), "Cow");
    EXPECT_EQ(packer.GetDlgItemText(CClipartPackerDlg::kThumbnailFileId), (animals / "Cow.jpg").string());
    EXPECT_EQ(packer.GetGroup(), "Animals");
    EXPECT_EQ(AppProfile().GetString("InsertSWF", "Path"), animals.string());

    packer.SetDlgItemText(CClipartPackerDlg::kNameId, "Happy Cow");
    QTest::mouseClick(packer.GetDlgItem(IDOK), Qt::LeftButton);
    // The space in the typed name turns into an underscore in the file name, while the title in
    // the header keeps "Happy Cow".
    const fs::path bundlePath = Root() / "ClipArt-Download" / "Animals" / "Happy_Cow.kvc";
    std::string error;
    // Loading the bundle back checks that it is readable, not merely present.
    const std::optional<ClipBundle> bundle = ClipBundle::Load(bundlePath.string(), &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->header.title, "Happy Cow");
    EXPECT_EQ(bundle->header.group, "Animals");
    ASSERT_EQ(bundle->entries.size(), 1u);
    // The packed movie must equal the source clip's bytes.
    EXPECT_EQ(bundle->entries[0].movie, clip.movie);
    EXPECT_TRUE(packer.isVisible()) << "the packer stays open";
}

TEST_F(ClipartPackerDlgTest, AutomaticPacksTheChosenTreeAndRemembersIt) {
    const fs::path source = Root() / "Clipart_Source-Download";
    test::WriteTestClip(source / "Animals", "Cow", true);
    CClipartPackerDlg packer(nullptr);
    test::AnswerChooser(source);
    // Called directly instead of through a button, and returns after the run, so the results can
    // be checked at once.
    packer.OnAutomatic({});
    EXPECT_TRUE(fs::exists(Root() / "Clipart-Download" / "Animals" / "Cow.qvc"));
    // The single-clip road remembers its folder under "Path"; this one uses "MultiPath", so the
    // two do not overwrite each other.
    EXPECT_EQ(AppProfile().GetString("InsertSWF", "MultiPath"), source.string());
    EXPECT_EQ(environment_.Prompts().Texts().back(), "Done");
}

// Cancelling ends the run before anything is reported or remembered: no "Done" prompt appears and
// the folder entry is not written.
TEST_F(ClipartPackerDlgTest, ACancelledChooserPacksNothing) {
    CClipartPackerDlg packer(nullptr);
    test::CancelNextModal();
    packer.OnAutomatic({});
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    EXPECT_EQ(AppProfile().GetString("InsertSWF", "MultiPath"), "");
}

TEST_F(ClipartPackerDlgTest, StartsWithTheFirstTypeAndSortedGroups) {
    CClipartPackerDlg packer(nullptr);
    packer.EnsureInitialized();
    auto* types = qobject_cast<QComboBox*>(packer.GetDlgItem(CClipartPackerDlg::kClipTypeId));
    auto* groups = qobject_cast<QComboBox*>(packer.GetDlgItem(CClipartPackerDlg::kGroupId));
    // qobject_cast gives null for another kind of control, so these checks cover the type as well
    // as the presence.
    ASSERT_NE(types, nullptr);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(types->currentText(), "Simple SWF");
    EXPECT_EQ(types->count(), 4);
    ASSERT_EQ(groups->count(), 20);
    // A space sorts before a letter, so "Animal Sound" precedes "Animals"; as the first item it is
    // also the initial group.
    EXPECT_EQ(groups->itemText(0), "Animal Sound");
    EXPECT_EQ(groups->itemText(1), "Animals");
    EXPECT_EQ(packer.GetGroup(), "Animal Sound");
}

}  // namespace
}  // namespace tarveny
