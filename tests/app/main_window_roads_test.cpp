// The program's main roads through the real show document: a show created from the main
// menu, left unkept, and a saved show played in the player.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <set>

#include "app/quintaloe_dlg.h"
#include "ui/services/quintaloe_doc_access.h"
#include "core/files/program_folders.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "flash/movie/movie_model.h"
#include "flash/movie/text_characters.h"
#include "flash/widget/shockwave_flash.h"
#include "pages/create_new_show_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/play_album_dlg.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/page_container.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/editing_side_buttons.h"

namespace tarveny {
namespace {

class MainWindowRoadsTest : public ::testing::Test {
protected:
    // All members, window_ included, are built before this body runs. The window is initialised
    // only later, in OpenWindow, when the document and the settings are in place.
    MainWindowRoadsTest() : access_(document_) {
        AppState::Reset();
        SetShowDocument(&access_);
        AppProfile().SetInt("Settings", "Welcome", 0);
        AppProfile().SetInt("Settings", "Tips", 0);
        family_ = std::filesystem::path(GetShowsFolder()) / "Family";
    }
    // The global pointer refers to access_, so it is cleared before the members are destroyed.
    ~MainWindowRoadsTest() override { SetShowDocument(nullptr); }

    // The theme template a new show starts with.
    static void InstallDefaultTemplate() {
        test::InstallTemplate("Events/Birthday", test::ThemeSpec(3));
    }

    // Calls the startup timer's handler directly, so the startup step has run when this returns
    // and no test waits for the clock. Each test calls this before it uses a page.
    CQuintaloeDlg& OpenWindow() {
        window_.EnsureInitialized();
        window_.show();
        window_.OnTimer(CQuintaloeDlg::kStartupTimerId);
        return window_;
    }
    // The cast is to a reference, so a page of another class throws instead of giving null.
    CMainMenuDlg& MainMenu() {
        return dynamic_cast<CMainMenuDlg&>(*window_.GetPageContainer()->GetPage(kMainMenuPage));
    }
    int32_t CurrentPage() const { return window_.GetPageContainer()->GetCurrentIndex(); }

    // Creates a show from the main menu, naming it in the new-show dialog.
    void CreateFromTheMainMenu(const std::string& name) {
        // The step must be registered before the command is sent, because the command opens the
        // modal dialog and the name has to be entered while that is open.
        test::WhenModalOpens([name](QWidget& modal) {
            auto& dialog = dynamic_cast<CCreateNewShowDlg&>(modal);
            dialog.SetDlgItemText(CCreateNewShowDlg::kNameEditId, name);
            dialog.OnCommand(IDOK, BN_CLICKED);
        });
        MainMenu().OnCommand(CMainMenuDlg::kCreateId, BN_CLICKED);
    }

    // The iterator throws if the folder does not exist, so a test that expects an empty set also
    // needs the folder itself to be there.
    std::set<std::string> FamilyFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(family_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    // Order matters here: the environment is built first and destroyed last, and access_ is
    // constructed from document_, so it must follow it.
    test::TestEnvironment environment_;
    QuintaloeDoc document_;
    QuintaloeDocAccess access_;
    CQuintaloeDlg window_;
    std::filesystem::path family_;
};

TEST_F(MainWindowRoadsTest, ANewShowIsNamedAfterItsTitleAndLeavingItUnkeptDeletesIt) {
    InstallDefaultTemplate();
    OpenWindow();
    CreateFromTheMainMenu("a/b?");
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    // The slash and the question mark each become an underscore in the file name, while the title
    // keeps them as typed.
    EXPECT_EQ(FamilyFiles(), std::set<std::string>{"a_b_.qvm"});
    EXPECT_EQ(document_.GetTitle(), "a/b?");
    EXPECT_EQ(document_.GetFilePath(), (family_ / "a_b_.qvm").string());
    EXPECT_TRUE(document_.IsNewShow());
    EXPECT_TRUE(AppState::IsNewShowCreated());
    ASSERT_EQ(CurrentPage(), kCollectPhotosPage);

    // The answer has to be set before the click, since the question is asked and answered while
    // the click is handled.
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    auto& collect =
        dynamic_cast<CCollectingPhotoTabDlg&>(*window_.GetPageContainer()->GetPage(kCollectPhotosPage));
    QWidget* backToMenu = collect.GetDlgItem(EditingSideButtons::kBackToMenuId);
    // A click stands for a user's only if the button can be seen.
    ASSERT_TRUE(backToMenu->isVisible());
    QTest::mouseClick(backToMenu, Qt::LeftButton);
    EXPECT_EQ(Prompts().back(), "Do you want to save changes to show?");
    EXPECT_EQ(CurrentPage(), kMainMenuPage);
    EXPECT_TRUE(FamilyFiles().empty());
    EXPECT_EQ(MainMenu().GetShowList()->GetCount(), 0);
}

TEST_F(MainWindowRoadsTest, ACreatedShowThatCannotBeWrittenLeavesNoFile) {
    InstallDefaultTemplate();
    OpenWindow();
    {
        // The limit covers the creation alone: the template is installed and the window opened
        // before it, and it ends with the block, before the results are checked.
        const test::ScopedFileSizeLimit fullDisc(2048);
        CreateFromTheMainMenu("Beach");
    }
    // Comparing the whole list also proves that no second message followed.
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Unable to create this show!"});
    EXPECT_TRUE(FamilyFiles().empty());
    EXPECT_EQ(CurrentPage(), kMainMenuPage);
    EXPECT_FALSE(AppState::IsNewShowCreated());
}

TEST_F(MainWindowRoadsTest, WithoutTheDefaultTemplateNothingIsCreated) {
    OpenWindow();
    CreateFromTheMainMenu("Beach");
    // This wording differs from the one for a failed write, so the test tells the two causes
    // apart.
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "Unable to create this show! The default template is missing."});
    EXPECT_TRUE(FamilyFiles().empty());
    EXPECT_EQ(CurrentPage(), kMainMenuPage);
}

// The texts the movie's text fields start with, without the blanks that fill their room.
std::set<std::string> InitialTexts(const MovieModel& movie) {
    std::set<std::string> texts;
    // Tries each nonzero 16-bit character id. The counter is wider than the id, since a 16-bit one
    // would wrap to 0 and never reach the end.
    for (uint32_t id = 1; id < 0x10000; ++id) {
        const auto* field = movie.Find<EditTextCharacter>(static_cast<uint16_t>(id));
        if (field != nullptr && field->initialText) {
            const std::string& text = *field->initialText;
            // For "Beach day" and three blanks the last other character is at 8, so 9 characters
            // stay. With blanks alone, npos + 1 wraps to 0 and the text becomes empty.
            texts.insert(text.substr(0, text.find_last_not_of(' ') + 1));
        }
    }
    return texts;
}

TEST_F(MainWindowRoadsTest, ASavedShowPlaysItsOwnMovieFromTheMainMenu) {
    InstallDefaultTemplate();
    {
        // The writer lives in its own block, so it is gone before the window opens and the show
        // can reach the player only through its file.
        QuintaloeDoc writer;
        writer.CreateNew("Family", 3, false);
        ASSERT_EQ(writer.CountPhotoSlots(), 3);
        for (int photo = 0; photo < 3; ++photo) {
            const std::string file =
                (environment_.Root() / ("photo" + std::to_string(photo) + ".jpg")).string();
            ASSERT_TRUE(writer.AddPhoto(test::WriteColourJpeg(file, 300, 225, 0x00FF00), false, 0));
        }
        writer.SetTitle("Beach day");
        ASSERT_TRUE(writer.Save(nullptr, "Saving"));
    }
    OpenWindow();
    CMainMenuDlg& menu = MainMenu();
    ASSERT_EQ(menu.GetShowList()->GetCount(), 1);
    // PlaySelectedShow takes no argument and works on the list's selection, so the show is
    // selected first.
    menu.GetShowList()->SelectOnly(menu.GetShowList()->GetItem(0));
    menu.PlaySelectedShow();
    ASSERT_EQ(CurrentPage(), kPlayerPage);
    EXPECT_TRUE(Prompts().empty());
    auto& player = dynamic_cast<CPlayAlbumDlg&>(*window_.GetPageContainer()->GetPage(kPlayerPage));
    const CShockwaveFlash& flash = *player.GetFlash();
    EXPECT_EQ(flash.GetVariable(QStringLiteral("_root.movie")), QStringLiteral("2"));
    // Must stop the test on null, because the next line dereferences the model.
    ASSERT_NE(flash.Player().Model(), nullptr);
    // The title was set on the saved show, so finding it among the texts ties the loaded movie to
    // that show.
    EXPECT_EQ(InitialTexts(*flash.Player().Model()).count("Beach day"), 1u);
}

}  // namespace
}  // namespace tarveny
