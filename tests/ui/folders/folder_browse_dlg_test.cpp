/*
 * Drives a folder chooser over a temporary home: its tree decides the "Selected:" text and whether
 * OK and the create button are enabled. Most checks call the dialog directly without showing it;
 * the modal and keyboard tests run it as a window. A handler for a modal window has to be
 * registered before the call that opens it, since that call returns only when the window has
 * closed.
 */
#include "ui/folders/folder_browse_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/ui/folders/folder_test_tree.h"
#include "tests/ui/ui_test_support.h"
#include "ui/folders/shell_folder_tree.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

class FolderBrowseDlgTest : public test::TempFolderTest {
protected:
    // Members are built in the order they are declared, so places_ must stand before dialog_,
    // which takes its start folder and its places from it.
    FolderBrowseDlgTest()
        : places_(test::MakeTestHome(temp_)), dialog_(nullptr, places_.documents + "/Letters", places_.places) {
        // Makes the controls ready for tests that never call DoModal or show.
        dialog_.EnsureInitialized();
    }
    bool Enabled(int32_t id) const { return dialog_.GetDlgItem(id)->isEnabled(); }

    test::TestHome places_;
    CFolderBrowseDlg dialog_;
};

TEST_F(FolderBrowseDlgTest, StartsOnTheStartFolder) {
    EXPECT_EQ(dialog_.GetTree()->GetSelectedPath(), places_.documents + "/Letters");
    EXPECT_EQ(dialog_.SelectionText(), "Selected: " + places_.documents + "/Letters");
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_TRUE(Enabled(CFolderBrowseDlg::kCreateFolderId));
}

TEST_F(FolderBrowseDlgTest, OkAndCreateFollowTheSelection) {
    CShellFolderTree& tree = *dialog_.GetTree();
    // A path that does not exist clears the selection, which disables both buttons.
    tree.SelectPath(places_.documents + "/Missing", false);
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_FALSE(Enabled(CFolderBrowseDlg::kCreateFolderId));
    EXPECT_EQ(dialog_.SelectionText(), "Selected: ");
    tree.setCurrentIndex(tree.IndexOfPlace(0));  // Pictures
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_EQ(dialog_.SelectionText(), "Selected: " + places_.pictures);
}

TEST_F(FolderBrowseDlgTest, OkGivesTheSelectedFolder) {
    test::WhenModalOpens([](QWidget& modal) { static_cast<CFolderBrowseDlg&>(modal).OnCommand(IDOK, 0); });
    EXPECT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.GetFolder(), places_.documents + "/Letters");
}

TEST_F(FolderBrowseDlgTest, NewFolderNamesAreMadeValidAndShownUnderTheSelection) {
    // The colon and the question mark each become an underscore, while the space stays.
    EXPECT_TRUE(dialog_.CreateFolder("Summer: 2025?"));
    EXPECT_TRUE(std::filesystem::is_directory(places_.documents + "/Letters/Summer_ 2025_"));
    CShellFolderTree& tree = *dialog_.GetTree();
    EXPECT_EQ(tree.GetSelectedPath(), places_.documents + "/Letters");
    EXPECT_TRUE(tree.isExpanded(tree.currentIndex()));
    EXPECT_TRUE(tree.IndexOfPath(places_.documents + "/Letters/Summer_ 2025_").isValid()) << "shown under it";
}

TEST_F(FolderBrowseDlgTest, AnExistingFolderIsRefusedWithAMessage) {
    bool told = false;
    test::WhenModalOpens([&told](QWidget& modal) {
        told = true;
        // Closes the message; CreateFolder could not return while it was open.
        static_cast<QDialog&>(modal).reject();
    });
    // Letters already holds 2024, made by MakeTestHome.
    EXPECT_FALSE(dialog_.CreateFolder("2024"));
    EXPECT_TRUE(told);
}

TEST_F(FolderBrowseDlgTest, TabEnterAndEsc) {
    dialog_.show();
    QApplication::setActiveWindow(&dialog_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
    std::vector<int32_t> ids;
    // The id is noted before Tab is pressed, so the fifth entry shows the focus coming round to
    // the tree again.
    for (int step = 0; step < 5; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ids.push_back(focus == nullptr ? -1 : ControlIdOf(*focus));
        QTest::keyClick(focus != nullptr ? focus : &dialog_, Qt::Key_Tab);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{1966, IDOK, IDCANCEL, CFolderBrowseDlg::kCreateFolderId, 1966}));
    // The fifth Tab moved the focus on from 1966 to OK, so Enter is tried on the OK button itself.
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog_.isVisible()) << "Enter applies and does not close";
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog_.result(), IDCANCEL);
}

}  // namespace
}  // namespace tarveny
