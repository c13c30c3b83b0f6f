/*
 * Checks the menu on the open dialog's button: its items follow the chosen file type, and
 * triggering an item closes the dialog with that item's command as the result. File types are
 * counted from 1 in the order of the filter string, so 3 means the HTML pages. The dialog is not
 * run modally, which lets the test act on it directly.
 */
#include "authoring/dialogs/open_menu_file_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// The menu's items as text, "-" for a separator.
std::vector<std::string> MenuItems(const QMenu& menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        // Item texts keep their "&" shortcut marks, so the expected lists must contain them too.
        items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return items;
}

class OpenMenuFileDialogTest : public test::TempFolderTest {
protected:
    COpenMenuFileDialog dialog_{nullptr, "Open", "Shows (*.qvm)|*.qvm|Templates (*.aft)|*.aft|Pages (*.html)|*.html|"
                                                 "All files (*.*)|*.*|",
                                temp_.Path().string()};
};

TEST_F(OpenMenuFileDialogTest, TheOpenButtonsMenuFollowsTheFileType) {
    const struct {
        int32_t type;
        std::vector<std::string> items;
    } cases[] = {
        {1, {"&Open"}},
        {2, {"&Open"}},
        {3, {"&Open", "Open As &HTML", "-", "Add To &Workspace"}},
        {4, {}},
    };
    ASSERT_NE(dialog_.GetOpenButton(), nullptr);
    for (const auto& test : cases) {
        dialog_.OnFileTypeChange(test.type);
        // Fetched again for each type, so the test does not depend on the menu object staying the
        // same.
        ASSERT_NE(dialog_.GetOpenMenu(), nullptr);
        EXPECT_EQ(dialog_.GetOpenButton()->menu(), dialog_.GetOpenMenu()) << test.type;
        EXPECT_EQ(MenuItems(*dialog_.GetOpenMenu()), test.items) << test.type;
    }
}

TEST_F(OpenMenuFileDialogTest, PickingAFileTypeRefillsTheMenu) {
    dialog_.selectNameFilter(QStringLiteral("Pages (*.html)"));
    // The signal is sent by hand, in place of a user's pick in the list.
    emit dialog_.filterSelected(QStringLiteral("Pages (*.html)"));
    EXPECT_EQ(MenuItems(*dialog_.GetOpenMenu()).size(), 4u);
}

TEST_F(OpenMenuFileDialogTest, AMenuItemEndsTheDialogWithItsCommand) {
    dialog_.OnFileTypeChange(3);
    const QList<QAction*> actions = dialog_.GetOpenMenu()->actions();
    ASSERT_EQ(actions.size(), 4);
    // open() returns at once, so the next line can trigger the item while the dialog is up.
    dialog_.open();
    actions[1]->trigger();
    EXPECT_EQ(dialog_.result(), COpenMenuFileDialog::kOpenAsHtmlCommand);
    // The bare number pins the constant's value; the comparison above would still hold if the
    // constant changed.
    EXPECT_EQ(dialog_.result(), 34221);
}

}  // namespace
}  // namespace tarveny
