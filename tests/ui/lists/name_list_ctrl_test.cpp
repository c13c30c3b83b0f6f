#include "ui/lists/name_list_ctrl.h"

#include <gtest/gtest.h>

#include "tests/support/ui_screenshots.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

class NameOwner final : public CAppDialog {
public:
    NameOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void OnItemDoubleClicked(CThumbItemBase* item) override { chosen.push_back(item->GetCaption()); }
    void OnListRightClick(int32_t index, int32_t x, int32_t y) override {
        rightClicks.push_back({index, x, y});
    }
    std::vector<std::string> chosen;
    struct RightClick {
        int32_t index, x, y;
    };
    std::vector<RightClick> rightClicks;
};

// Rows of 20 pixels, 25 apart, from y = 20.
QPoint RowPoint(int row) {
    return {30, 20 + 25 * row + 10};
}

class NameListCtrlTest : public ::testing::Test {
protected:
    NameListCtrlTest() : list_(&owner_, true, 129, &owner_) {
        list_.setGeometry(0, 0, 149, 200);
        ThumbListUpdate update(list_);
        list_.AddName("/shows/My Shows", false);
        list_.AddName("/shows/Holidays", true);
        list_.AddName("/shows/Family", false);
    }

    NameOwner owner_;
    CNameListCtrl list_;
};

TEST_F(NameListCtrlTest, AddingWithSelectMakesTheSelectedRow) {
    EXPECT_EQ(list_.GetSelectedIndex(), 1);
    EXPECT_EQ(list_.GetSelectedName(), "Holidays");
    EXPECT_EQ(list_.CellRect(1).left, list_.CellRect(0).left) << "one column";
    EXPECT_GT(list_.CellRect(1).top, list_.CellRect(0).top);
}

TEST_F(NameListCtrlTest, SelectByNameIgnoresCase) {
    EXPECT_TRUE(list_.SelectByName("fAMILY"));
    EXPECT_EQ(list_.GetSelectedIndex(), 2);
    EXPECT_FALSE(list_.SelectByName("Work"));
    EXPECT_EQ(list_.GetSelectedIndex(), 2);
}

TEST_F(NameListCtrlTest, AClickChoosesTheRow) {
    test::SendClick(list_, RowPoint(2));
    EXPECT_EQ(owner_.chosen, std::vector<std::string>{"Family"});
    EXPECT_EQ(list_.GetSelectedIndex(), 2);
    list_.EnableInput(false);
    test::SendClick(list_, RowPoint(0));
    EXPECT_EQ(owner_.chosen.size(), 1u);
}

TEST_F(NameListCtrlTest, ARightClickBelowTheRowsReportsMinusOneWithTheScreenPoint) {
    const QPoint below(30, 150);
    QMouseEvent press(QEvent::MouseButtonPress, below, list_.mapToGlobal(below), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list_.viewport(), &press);
    ASSERT_EQ(owner_.rightClicks.size(), 1u);
    EXPECT_EQ(owner_.rightClicks[0].index, -1);
    EXPECT_EQ(owner_.rightClicks[0].x, list_.mapToGlobal(below).x());
    EXPECT_EQ(owner_.rightClicks[0].y, list_.mapToGlobal(below).y());
    EXPECT_EQ(list_.GetSelectedIndex(), 1);
}

TEST_F(NameListCtrlTest, PathsAndTheHotRowByScreenPoint) {
    const QPoint screen = list_.mapToGlobal(RowPoint(0));
    EXPECT_EQ(list_.GetPathAt({screen.x(), screen.y()}), "/shows/My Shows");
    EXPECT_EQ(list_.GetPathAt({screen.x(), screen.y() + 200}), "");
    list_.SetHotRowAt({screen.x(), screen.y()}, true);
    EXPECT_EQ(list_.GetHotRow(), 0);
    list_.SetHotRowAt({screen.x(), screen.y()}, false);
    EXPECT_EQ(list_.GetHotRow(), -1);
}

TEST_F(NameListCtrlTest, TheSelectedRowIsHighlightedAndNamesNeverLoad) {
    const QImage image = list_.grab().toImage();
    EXPECT_EQ(test::ColorAt(image, QPoint(12, 20 + 25 + 2)), 0xC9C6C1u);
    EXPECT_EQ(test::ColorAt(image, QPoint(12, 20 + 2)), 0xFBF8F3u);
    EXPECT_FALSE(list_.GetItem(0)->MakeLoadJob(1.0)) << "nothing to read";
    EXPECT_FALSE(list_.GetItem(0)->IsLoaded());
}

}  // namespace
}  // namespace tarveny
