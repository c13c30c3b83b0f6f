/*
 * Drives the new-show dialog the way its window would, by sending control ids and notification
 * codes to OnCommand, and checks the result in its controls, its getters, the recorded prompts and
 * the real folders on disk. The fixture supplies a test environment and the path of the shows
 * folder, and each test makes the folders it needs before it builds the dialog. Where a question
 * or a text entry will come up, its answer is set beforehand, because the command that raises it
 * does not return until it is answered. The tests call EnsureInitialized to work on the dialog
 * without a modal loop, except the one about a missing folder, which needs DoModal.
 */
#include "pages/create_new_show_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/files/program_folders.h"
#include "core/files/folder_listing.h"
#include "platform/profile.h"
#include "tests/pages/text_entry_answers.h"
#include "tests/support/test_environment.h"
#include "ui/controls/picture_check.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

using Dialog = CCreateNewShowDlg;

const std::string kNoFolderYet =
    "There is no show folder yet. You will be asked to create one after closing this window.";
const std::string kHighQualityQuestion =
    "Very high quality photo setting use up lots of memory.\nIt is suitable only for PC with "
    "at least 512MB RAM.\n\nGo ahead?";

class CreateNewShowDlgTest : public ::testing::Test {
protected:
    // AppState is reached through static calls and so outlives a test. Without the reset, a flag
    // such as IsShowListChanged could still be set from an earlier test in the same process and
    // make a later check pass wrongly.
    CreateNewShowDlgTest() : shows_(GetShowsFolder()) { AppState::Reset(); }

    void MakeFolders(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::filesystem::create_directories(shows_ / name);
        }
    }

    // Replaces the whole text in one step. Qt emits textChanged for setText but not textEdited, so
    // this does not stand in for real typing; TypeKeys does, by sending key events.
    static void Type(Dialog& dialog, const std::string& text) {
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(Dialog::kNameEditId))
            ->setText(QString::fromStdString(text));
    }
    // Types the text into the emptied edit key by key, as the user does.
    static void TypeKeys(Dialog& dialog, const std::string& text) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(Dialog::kNameEditId));
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    static bool Enabled(const Dialog& dialog, int32_t id) {
        return dialog.GetDlgItem(id)->isEnabled();
    }
    static bool Checked(const Dialog& dialog, int32_t id) {
        // The cast is to a reference, so a control of another class throws std::bad_cast and fails
        // the test instead of giving a null pointer to call through.
        return dynamic_cast<CPictureCheck&>(*dialog.GetDlgItem(id)).GetCheck();
    }
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    // Must stay declared before shows_: members are initialised in declaration order, and
    // GetShowsFolder has to run once the environment is in place.
    test::TestEnvironment environment_;
    std::filesystem::path shows_;
};

TEST_F(CreateNewShowDlgTest, StartsWithTheGivenFolderATitleAndATheme) {
    MakeFolders({"Family", "Friends"});
    // The folder is given as "FRIENDS" but exists as "Friends": the match ignores case, and the
    // selected name keeps the spelling on disk.
    Dialog dialog(nullptr, "FRIENDS");
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.GetFolderList()->GetSelectedName(), "Friends");
    EXPECT_EQ(dialog.GetDlgItemText(Dialog::kNameEditId), "New show");
    EXPECT_TRUE(Enabled(dialog, IDOK));
    EXPECT_TRUE(Checked(dialog, Dialog::kThemeCheckId));
    EXPECT_FALSE(Checked(dialog, Dialog::kCustomCheckId));
    EXPECT_FALSE(Checked(dialog, Dialog::kQualityCheckId));
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(CreateNewShowDlgTest, TheNameIsTrimmedWhenAppliedAndABlankNameKeepsOkDisabled) {
    MakeFolders({"Family"});
    Dialog dialog(nullptr, "");
    dialog.EnsureInitialized();
    const struct {
        std::string typed;
        std::string name;
        bool ok;
    } cases[] = {{"   ", "", false}, {"  Beach  ", "Beach", true}, {"", "", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE("\"" + test.typed + "\"");
        Type(dialog, test.typed);
        dialog.OnCommand(Dialog::kNameEditId, EN_KILLFOCUS);
        EXPECT_EQ(dialog.GetShowName(), test.name);
        EXPECT_EQ(dialog.GetDlgItemText(Dialog::kNameEditId), test.name);
        EXPECT_EQ(Enabled(dialog, IDOK), test.ok);
    }
}

TEST_F(CreateNewShowDlgTest, TypingANameEnablesOkBeforeTheEditIsLeft) {
    MakeFolders({"Family"});
    Dialog dialog(nullptr, "");
    dialog.EnsureInitialized();
    // A lone blank, once the edit is left, gives the disabled OK that the typing below starts
    // from.
    Type(dialog, " ");
    dialog.OnCommand(Dialog::kNameEditId, EN_KILLFOCUS);
    ASSERT_FALSE(Enabled(dialog, IDOK));
    // No EN_KILLFOCUS follows, so the button can only react to the keys themselves. TypeKeys
    // empties the edit first, so the two blanks below replace "Zoo" and do not follow it.
    TypeKeys(dialog, "Zoo");
    EXPECT_TRUE(Enabled(dialog, IDOK));
    TypeKeys(dialog, "  ");
    EXPECT_FALSE(Enabled(dialog, IDOK));
}

TEST_F(CreateNewShowDlgTest, EveryPartOfAChoiceChoosesIt) {
    MakeFolders({"Family"});
    Dialog dialog(nullptr, "");
    dialog.EnsureInitialized();
    const struct {
        int32_t clicked;
        bool theme;
    } cases[] = {
        {Dialog::kCustomCheckId, false}, {Dialog::kThemeLabelId, true},
        {Dialog::kCustomTextId, false},  {Dialog::kThemeTextId, true},
        {Dialog::kCustomLabelId, false}, {Dialog::kThemeCheckId, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.clicked);
        dialog.OnCommand(test.clicked, STN_CLICKED);
        EXPECT_EQ(dialog.IsThemeTemplate(), test.theme);
        EXPECT_EQ(Checked(dialog, Dialog::kThemeCheckId), test.theme);
        EXPECT_EQ(Checked(dialog, Dialog::kCustomCheckId), !test.theme);
    }
}

TEST_F(CreateNewShowDlgTest, VeryHighQualityIsAskedAboutUntilTheUserSaysNotTo) {
    MakeFolders({"Family"});
    Dialog dialog(nullptr, "");
    dialog.EnsureInitialized();
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    dialog.OnCommand(Dialog::kQualityCheckId, STN_CLICKED);
    EXPECT_FALSE(dialog.IsVeryHighQuality());
    EXPECT_EQ(Prompts(), std::vector<std::string>{kHighQualityQuestion});
    // The default of -1 tells a stored 0 from a missing entry: after a plain No the setting reads
    // 0, and after the box is ticked below it reads 1.
    EXPECT_EQ(AppProfile().GetInt("PopupTips", "WarnUseHQPhoto", -1), 0);

    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    environment_.Prompts().SetCheckAnswer(true);
    dialog.OnCommand(Dialog::kQualityLabelId, STN_CLICKED);
    EXPECT_TRUE(dialog.IsVeryHighQuality());
    EXPECT_TRUE(Checked(dialog, Dialog::kQualityCheckId));
    EXPECT_EQ(AppProfile().GetInt("PopupTips", "WarnUseHQPhoto", -1), 1);
    EXPECT_EQ(environment_.Prompts().Requests().back().checkLabel,
              "Do not warn me again next time");

    // This click only switches the quality off, which needs no question. The next one switches it
    // on although the prompt would now answer No, which shows that the question was skipped; the
    // total stays at two prompts.
    dialog.OnCommand(Dialog::kQualityCheckId, STN_CLICKED);
    EXPECT_FALSE(dialog.IsVeryHighQuality());
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    dialog.OnCommand(Dialog::kQualityCheckId, STN_CLICKED);
    EXPECT_TRUE(dialog.IsVeryHighQuality());
    EXPECT_EQ(Prompts().size(), 2u);
}

TEST_F(CreateNewShowDlgTest, ANewFolderMadeInTheDialogIsChosen) {
    MakeFolders({"Family", "Others"});
    Dialog dialog(nullptr, "Family");
    dialog.EnsureInitialized();
    // A question mark is not allowed in Windows file names, so "Trips?" becomes the folder
    // "Trips_", and the list and the getter must both use that changed name.
    test::AnswerNextTextEntry("Trips?");
    dialog.OnCommand(Dialog::kNewFolderId, BN_CLICKED);
    EXPECT_TRUE(std::filesystem::is_directory(shows_ / "Trips_"));
    EXPECT_EQ(dialog.GetFolderList()->GetSelectedName(), "Trips_");
    EXPECT_EQ(dialog.GetFolderName(), "Trips_");
    EXPECT_TRUE(AppState::IsShowListChanged());
    dialog.OnCommand(IDOK, BN_CLICKED);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetFolderName(), "Trips_");
}

TEST_F(CreateNewShowDlgTest, ARenamedFolderStaysChosen) {
    MakeFolders({"Family", "Others"});
    Dialog dialog(nullptr, "Others");
    dialog.EnsureInitialized();
    test::AnswerNextTextEntry("Holidays");
    dialog.OnCommand(Dialog::kRenameFolderId, BN_CLICKED);
    EXPECT_TRUE(std::filesystem::is_directory(shows_ / "Holidays"));
    EXPECT_FALSE(std::filesystem::exists(shows_ / "Others"));
    EXPECT_EQ(dialog.GetFolderList()->GetSelectedName(), "Holidays");
    EXPECT_TRUE(AppState::IsShowListChanged());
}

TEST_F(CreateNewShowDlgTest, WithoutAFolderItAsksForOneAndEndsWhenNoneIsMade) {
    Dialog cancelled(nullptr, "");
    // An entry that ends without a text leaves no folder, so DoModal gives IDCANCEL. The answer
    // has to be queued first because DoModal blocks.
    test::AnswerNextTextEntry(std::nullopt);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(Prompts(), std::vector<std::string>{kNoFolderYet});
    EXPECT_TRUE(ListSubfolderNames(shows_.string()).empty());

    Dialog made(nullptr, "");
    std::string chosenWhenOpen;
    // Two modals follow each other here: first the text entry, then the show dialog. The second
    // hook is set only after the entry's OK is clicked, so that it meets the show dialog and not
    // the entry, on which its cast would throw.
    test::WhenModalOpens([&chosenWhenOpen](QWidget& entry) {
        qobject_cast<QLineEdit*>(dynamic_cast<CTextEntryDlg&>(entry).GetDlgItem(1166))
            ->setText(QStringLiteral("Family"));
        static_cast<CHoverButton*>(dynamic_cast<CTextEntryDlg&>(entry).GetDlgItem(IDOK))
            ->click();
        test::WhenModalOpens([&chosenWhenOpen](QWidget& modal) {
            auto& dialog = dynamic_cast<Dialog&>(modal);
            chosenWhenOpen = dialog.GetFolderList()->GetSelectedName();
            dialog.OnCommand(IDOK, BN_CLICKED);
        });
    });
    EXPECT_EQ(made.DoModal(), IDOK);
    EXPECT_EQ(chosenWhenOpen, "Family");
    EXPECT_EQ(made.GetFolderName(), "Family");
}

TEST_F(CreateNewShowDlgTest, WithNoFolderLeftRenameAndDeleteAreOffAndTheShowsFolderStays) {
    MakeFolders({"Family"});
    Dialog dialog(nullptr, "");
    dialog.EnsureInitialized();
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    dialog.OnCommand(Dialog::kDeleteFolderId, BN_CLICKED);
    ASSERT_FALSE(std::filesystem::exists(shows_ / "Family"));
    EXPECT_EQ(dialog.GetFolderList()->GetCount(), 0);
    EXPECT_FALSE(Enabled(dialog, Dialog::kRenameFolderId));
    EXPECT_FALSE(Enabled(dialog, Dialog::kDeleteFolderId));
    const size_t asked = Prompts().size();
    // The handlers are called directly, past the disabled buttons. With no folder selected they
    // must return without asking; an empty name joined to the shows folder would mean that folder
    // itself, hence the check that it still exists.
    dialog.OnDeleteFolder();
    dialog.OnRenameFolder();
    EXPECT_EQ(Prompts().size(), asked);
    EXPECT_TRUE(std::filesystem::is_directory(shows_));
    dialog.OnCommand(IDOK, BN_CLICKED);
    EXPECT_EQ(Prompts().back(), "Please select a folder where you want to create your show!");
    EXPECT_TRUE(dialog.GetFolderName().empty());
}

}  // namespace
}  // namespace tarveny
