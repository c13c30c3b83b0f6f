#include "ui/folders/shell_folder_tree.h"

#include <gtest/gtest.h>

#include "tests/support/ui_screenshots.h"
#include "tests/ui/folders/folder_test_tree.h"
#include "tests/ui/lists/send_mouse.h"

namespace tarveny {
namespace {

class ShellFolderTreeTest : public test::TempFolderTest {
protected:
    ShellFolderTreeTest() : places_(test::MakeTestHome(temp_)), tree_(nullptr) {
        tree_.resize(300, 300);
        tree_.BuildRoots(places_);
    }
    const FolderTreeRow* RowOf(const std::string& display) {
        rows_ = tree_.ShownRows();
        for (const FolderTreeRow& row : rows_) {
            if (row.node->GetDisplay() == display) {
                return &row;
            }
        }
        return nullptr;
    }
    std::string Docs() const { return places_.documents; }

    FolderRootPlaces places_;
    CShellFolderTree tree_;
    std::vector<FolderTreeRow> rows_;
};

TEST_F(ShellFolderTreeTest, CollapsingMovesTheSelectionToTheCollapsedNode) {
    tree_.SelectPath(Docs() + "/Letters/2024", false);
    ASSERT_EQ(tree_.GetSelectedPath(), Docs() + "/Letters/2024");
    const FolderTreeRow* letters = RowOf("Letters");
    ASSERT_NE(letters, nullptr);
    test::SendClick(tree_, QPoint(letters->x + 4, letters->y + 8));
    EXPECT_EQ(tree_.GetSelectedPath(), Docs() + "/Letters");
    EXPECT_FALSE(letters->node->IsExpanded());
    EXPECT_EQ(RowOf("2024"), nullptr);
}

TEST_F(ShellFolderTreeTest, DesktopAndMyComputerGiveAnEmptyPath) {
    for (const char* display : {"Desktop", "My Computer"}) {
        const FolderTreeRow* row = RowOf(display);
        ASSERT_NE(row, nullptr) << display;
        test::SendClick(tree_, QPoint(row->x + 40, row->y + 5));
        EXPECT_EQ(tree_.GetSelectedNode(), row->node);
        EXPECT_EQ(tree_.GetSelectedPath(), "") << display;
    }
}

TEST_F(ShellFolderTreeTest, TheDocumentsFolderSelectsMyDocumentsAsItWas) {
    tree_.SelectPath(Docs(), false);
    ASSERT_NE(tree_.GetSelectedNode(), nullptr);
    EXPECT_EQ(tree_.GetSelectedNode()->GetDisplay(), "My Documents");
    EXPECT_FALSE(tree_.GetSelectedNode()->IsExpanded());
    tree_.SelectPath(Docs(), true);
    EXPECT_TRUE(tree_.GetSelectedNode()->IsExpanded());
}

TEST_F(ShellFolderTreeTest, AnUnknownPathSelectsNothing) {
    tree_.SelectPath(Docs() + "/Nowhere", false);
    EXPECT_EQ(tree_.GetSelectedNode(), nullptr);
    EXPECT_EQ(tree_.GetSelectedPath(), "");
}

TEST_F(ShellFolderTreeTest, ADoubleClickOpensANode) {
    const FolderTreeRow* documents = RowOf("My Documents");
    ASSERT_NE(documents, nullptr);
    test::SendMouse(tree_, QEvent::MouseButtonDblClick, QPoint(documents->x + 40, documents->y + 5),
                    Qt::LeftButton);
    EXPECT_NE(RowOf("Letters"), nullptr);
}

TEST_F(ShellFolderTreeTest, ScrollingIsClampedToTheContent) {
    int32_t contentWidth = 0, contentHeight = 0, clientWidth = 0, clientHeight = 0, x = 0, y = 0;
    tree_.GetScrollMetrics(&contentWidth, &contentHeight, &clientWidth, &clientHeight, &x, &y);
    EXPECT_EQ(contentHeight, 4 * 15 + 30) << "the last of five rows, and 30";
    tree_.SetScrollPos(500, 500);
    EXPECT_EQ(tree_.GetScrollPos(), (PixelPoint{0, 0})) << "all of it fits";
    tree_.resize(60, 40);
    tree_.SetScrollPos(500, -5);
    EXPECT_EQ(tree_.GetScrollPos(), (PixelPoint{contentWidth - 60, 0}));
}

TEST_F(ShellFolderTreeTest, TheSelectedNodeStandsOnBlue) {
    tree_.SelectPath(Docs(), false);
    const FolderTreeRow* documents = RowOf("My Documents");
    const QImage image = tree_.grab().toImage();
    EXPECT_EQ(test::ColorAt(image, QPoint(documents->x + 28, documents->y + 13)), 0xFF0000u);
}

}  // namespace
}  // namespace tarveny
