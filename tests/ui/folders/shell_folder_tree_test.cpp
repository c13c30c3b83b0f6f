/*
 * Exercises a folder tree on a real temporary home: its top rows, selection by path, expanding,
 * hidden folders, scrolling and the selection colour. Subfolders are read in the background and
 * delivered through the event loop, so tests that need a folder's rows wait by handling events
 * until the tree reports it as listed. The fixture's places stand in the order Pictures, Home,
 * Desktop, and the tests address them as 0, 1 and 2.
 */
#include "ui/folders/shell_folder_tree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>

#include <filesystem>
#include <functional>

#include "tests/support/ui_screenshots.h"
#include "tests/ui/folders/folder_test_tree.h"
#include "tests/ui/lists/send_mouse.h"

namespace tarveny {
namespace {

// Handles events until the condition holds; false after ten seconds.
bool FolderTreeWaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tried before the clock, so one that already holds returns true without
    // handling any event.
    while (!condition()) {
        if (clock.elapsed() > 10000) {
            return false;
        }
        // Sleeping here instead would not help: the rows get into the model only while events are
        // handled.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class ShellFolderTreeTest : public test::TempFolderTest {
protected:
    ShellFolderTreeTest() : home_(test::MakeTestHome(temp_)), tree_(nullptr) {
        tree_.resize(300, 300);
        tree_.BuildRoots(home_.places);
        tree_.show();
    }
    // The names of the rows under a row, once its folder has been read.
    std::vector<std::string> ChildNames(const QModelIndex& row) {
        tree_.expand(row);
        // The row must have at least one subfolder: an empty one keeps a count of 0 and fails
        // after the full wait. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(FolderTreeWaitUntil([&] { return tree_.IsListed(row) && tree_.model()->rowCount(row) > 0; }));
        std::vector<std::string> names;
        for (int i = 0; i < tree_.model()->rowCount(row); ++i) {
            names.push_back(tree_.model()->index(i, 0, row).data().toString().toStdString());
        }
        return names;
    }

    test::TestHome home_;
    CShellFolderTree tree_;
};

TEST_F(ShellFolderTreeTest, ThePlacesStandAtTheTop) {
    std::vector<std::string> places;
    for (int i = 0; i < tree_.model()->rowCount(); ++i) {
        places.push_back(tree_.model()->index(i, 0).data().toString().toStdString());
    }
    EXPECT_EQ(places, (std::vector<std::string>{"Pictures", "Home", "Desktop"}));
    EXPECT_EQ(ChildNames(tree_.IndexOfPlace(1)), (std::vector<std::string>{"Desktop", "Documents", "Pictures"}));
}

TEST_F(ShellFolderTreeTest, CollapsingMovesTheSelectionToTheCollapsedNode) {
    tree_.SelectPath(home_.documents + "/Letters/2024", false);
    ASSERT_EQ(tree_.GetSelectedPath(), home_.documents + "/Letters/2024");
    // The selected 2024 would vanish inside the closed Letters, so the selection moves up to
    // Letters.
    tree_.collapse(tree_.IndexOfPath(home_.documents + "/Letters"));
    EXPECT_EQ(tree_.GetSelectedPath(), home_.documents + "/Letters");
}

TEST_F(ShellFolderTreeTest, APlaceIsChosenByItsPath) {
    tree_.setCurrentIndex(tree_.IndexOfPlace(2));
    EXPECT_EQ(tree_.GetSelectedPath(), home_.desktop);
}

TEST_F(ShellFolderTreeTest, AFolderIsFoundInTheNearestPlaceAndOpensWhenAsked) {
    tree_.SelectPath(home_.documents, false);
    ASSERT_TRUE(tree_.currentIndex().isValid());
    EXPECT_EQ(tree_.currentIndex().parent(), tree_.IndexOfPlace(1)) << "Documents is found under Home";
    EXPECT_FALSE(tree_.isExpanded(tree_.currentIndex()));
    tree_.SelectPath(home_.pictures + "/Cats", true);
    // Cats can be reached through Home as well, as Home/Pictures/Cats; the deeper place wins.
    EXPECT_EQ(tree_.currentIndex().parent(), tree_.IndexOfPlace(0)) << "the pictures place, nearer than home";
    EXPECT_TRUE(tree_.isExpanded(tree_.currentIndex()));
}

TEST_F(ShellFolderTreeTest, AnUnknownPathSelectsNothing) {
    // Selects a real folder first, so that the empty result shows the old selection was cleared
    // and not just never made.
    tree_.SelectPath(home_.documents, false);
    tree_.SelectPath(home_.documents + "/Nowhere", false);
    EXPECT_EQ(tree_.GetSelectedPath(), "");
}

TEST_F(ShellFolderTreeTest, ADoubleClickOpensANode) {
    const QRect home = tree_.visualRect(tree_.IndexOfPlace(1));
    // An item view takes a double click as one only on the row that was pressed before, so the
    // first click is sent in full.
    test::SendMouse(tree_, QEvent::MouseButtonPress, home.center(), Qt::LeftButton);
    test::SendMouse(tree_, QEvent::MouseButtonRelease, home.center(), Qt::NoButton);
    test::SendMouse(tree_, QEvent::MouseButtonDblClick, home.center(), Qt::LeftButton);
    EXPECT_TRUE(tree_.isExpanded(tree_.IndexOfPlace(1)));
}

TEST_F(ShellFolderTreeTest, HiddenFoldersAndTheTemporaryFolderNeverShow) {
    std::filesystem::create_directories(home_.documents + "/.secret");
    std::filesystem::create_directories(home_.documents + "/TarvenyTemp");
    std::filesystem::create_directories(home_.pictures + "/TarvenyTemp");
    // The folder is matched by its whole path, so the one of the same name under Pictures still
    // shows.
    CShellFolderTree::SetSkippedFolder(home_.documents + "/TarvenyTemp");
    tree_.SelectPath(home_.documents, true);
    EXPECT_EQ(ChildNames(tree_.IndexOfPath(home_.documents)), (std::vector<std::string>{"Letters", "Old"}));
    tree_.SelectPath(home_.pictures, true);
    EXPECT_EQ(ChildNames(tree_.IndexOfPath(home_.pictures)), (std::vector<std::string>{"Cats", "TarvenyTemp"}))
        << "a folder of that name elsewhere shows";
    // The setting is static and shared by all trees; left in place it would reach into later
    // tests.
    CShellFolderTree::SetSkippedFolder({});
}

TEST_F(ShellFolderTreeTest, ScrollingIsClampedToTheContent) {
    QScrollBar& across = *tree_.horizontalScrollBar();
    QScrollBar& down = *tree_.verticalScrollBar();
    // With everything in sight the range is 0 to 0, so 500 becomes 0.
    across.setValue(500);
    down.setValue(500);
    EXPECT_EQ(QPoint(across.value(), down.value()), QPoint(0, 0)) << "all of it fits";
    tree_.SelectPath(home_.documents + "/Letters/2024", true);
    tree_.resize(60, 40);
    // Lets the new size and the opened rows reach the scroll ranges before they are used.
    QApplication::processEvents();
    across.setValue(5000);
    down.setValue(-5);
    EXPECT_GT(across.maximum(), 0) << "the names are wider than the tree";
    EXPECT_EQ(QPoint(across.value(), down.value()), QPoint(across.maximum(), 0));
    // The page step is the visible width: with names 200 wide and 60 in sight, the maximum would
    // be 140.
    EXPECT_EQ(across.maximum() + across.pageStep(), tree_.header()->length()) << "as far as the widest name";
}

TEST_F(ShellFolderTreeTest, TheSelectedNodeStandsOnBlue) {
    tree_.SelectPath(home_.documents, false);
    const QRect row = tree_.visualRect(tree_.currentIndex());
    const QImage image = tree_.grab().toImage();
    // Colours keep red in the lowest byte and blue in the third, so 0xFF0000 is pure blue.
    EXPECT_EQ(test::ColorAt(image, QPoint(row.left() + 18, row.center().y())), 0xFF0000u);
}


TEST_F(ShellFolderTreeTest, AFolderChosenBeforeItsSiblingsWereReadStaysInSight) {
    // Many folders before the chosen one in its parent (and 2024): they arrive after the
    // selection was made, from the file system model's thread.
    for (int i = 0; i < 60; ++i) {
        // Starting at 100 keeps the numbers at three digits, a100 to a159; all of them sort before
        // zz.
        std::filesystem::create_directories(home_.home + "/Documents/Letters/a" + std::to_string(100 + i));
    }
    const std::string chosen = home_.home + "/Documents/Letters/zz";
    std::filesystem::create_directories(chosen);
    // A new tree is used so that none of Letters has been read when the selection is made.
    CShellFolderTree fresh(nullptr);
    fresh.resize(300, 200);
    fresh.BuildRoots(home_.places);
    fresh.show();
    fresh.SelectPath(chosen, false);
    ASSERT_TRUE(FolderTreeWaitUntil([&] {
        // The parent is looked up anew on each try, as rows that arrive can move the current
        // index.
        const QModelIndex letters = fresh.currentIndex().parent();
        // 62 is the 60 new folders, 2024 and zz.
        return fresh.IsListed(letters) && fresh.model()->rowCount(letters) == 62;
    }));
    // One more round of events lets the view scroll after the last rows came in.
    QApplication::processEvents();
    EXPECT_EQ(fresh.GetSelectedPath(), chosen);
    EXPECT_TRUE(fresh.viewport()->rect().contains(fresh.visualRect(fresh.currentIndex())))
        << "the view followed the selection as the folders came";
}

}  // namespace
}  // namespace tarveny
