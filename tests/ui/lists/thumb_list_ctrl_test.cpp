/*
 * Exercises the list control as a widget over fake items: it sends mouse and key events, paints
 * into an image, scrolls, and reads back selection and cell positions. A click goes through the
 * hit test and selects only an item that has loaded. The selection belongs to the items and not to
 * their indices, and beside it the list keeps an anchor, the item from which a Shift run is
 * counted. Items go in under a ThumbListUpdate that has gone out of scope before a test asks for
 * cells.
 */
#include "ui/lists/thumb_list_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include "tests/support/ui_screenshots.h"
#include "tests/ui/lists/fake_thumb_item.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A 445 × 300 grid (three columns) of fake items; nothing loads until the test says so.
class ThumbListCtrlTest : public ::testing::Test {
protected:
    ThumbListCtrlTest() : list_(nullptr, false) {
        // 445 is the smallest width for three columns: two margins of 15, three cells of 125 and
        // two gaps of 20.
        list_.resize(445, 300);
        ThumbListUpdate update(list_);
        for (int i = 0; i < 9; ++i) {
            list_.InsertItem(std::make_unique<test::FakeThumbItem>(std::to_string(i)), false);
        }
    }
    void Paint() { (void)list_.grab(); }
    void Click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const PixelRect cell = list_.CellRect(index);
        test::SendClick(list_, QPoint(cell.left + 5, cell.top + 5), modifiers);
    }
    void LoadAll() {
        for (int i = 0; i < list_.GetCount(); ++i) {
            list_.GetItem(i)->Load();
        }
    }

    CThumbListCtrl list_;
};

// The pair holds the first and last item index, not grid rows: 0 and 8 stand for three rows of
// three.
TEST_F(ThumbListCtrlTest, TheRowsOnScreenFollowTheScrollPosition) {
    EXPECT_EQ(list_.VisibleRows().second, -1) << "a hidden list shows nothing";
    list_.show();
    // Rows of 135 pixels from y = 15: rows 0 to 2 reach into the 300-pixel client.
    EXPECT_EQ(list_.VisibleRows(), (std::pair<int32_t, int32_t>{0, 8}));
    list_.resize(445, 200);
    // The content is 435 pixels high, so 200 lies within the 235 allowed. The client now shows 200
    // to 399: row 0 ends at 149 and is gone, row 1 runs on to 284, which leaves items 3 to 8.
    list_.SetVScrollPos(200);
    EXPECT_EQ(list_.VisibleRows(), (std::pair<int32_t, int32_t>{3, 8}));
}

TEST_F(ThumbListCtrlTest, AClickOnAnUnloadedItemSelectsNothing) {
    Click(1);
    EXPECT_EQ(list_.GetSelectedCount(), 0);
    // Nothing else changes between the two clicks, so loading alone decides whether the item can
    // be selected.
    LoadAll();
    Click(1);
    EXPECT_EQ(list_.GetFirstSelectedIndex(), 1);
}

// With multi-select off, the Ctrl click replaces item 1 by item 2. Once it is on, 4 and 5 join
// item 2, and the plain click on 0 clears those three.
TEST_F(ThumbListCtrlTest, MultiSelectAddsWithShiftOrCtrlOnly) {
    LoadAll();
    Click(1);
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(list_.GetSelectedCount(), 1) << "multi-select off";
    list_.SetMultiSelect(true);
    Click(4, Qt::ControlModifier);
    Click(5, Qt::ShiftModifier);
    EXPECT_EQ(list_.GetSelectedCount(), 3);
    Click(0);
    EXPECT_EQ(list_.GetSelectedCount(), 1);
}

TEST_F(ThumbListCtrlTest, SelectedCellsGetYellowFramesOnTheListBackground) {
    LoadAll();
    Click(0);
    const QImage image = list_.grab().toImage();
    // The selection frame runs around the cell, along the extent. Its left side is probed at
    // pixels 0 and 3, so it has to be at least four pixels wide.
    const PixelRect frame = list_.ExtentRect(0);
    EXPECT_EQ(test::ColorAt(image, QPoint(2, 2)), kThumbListBackground);
    EXPECT_EQ(test::ColorAt(image, QPoint(frame.left, frame.top + 20)), kThumbSelectionColor);
    EXPECT_EQ(test::ColorAt(image, QPoint(frame.left + 3, frame.top + 20)), kThumbSelectionColor);
    const PixelRect other = list_.ExtentRect(1);
    EXPECT_EQ(test::ColorAt(image, QPoint(other.left, other.top + 20)), kThumbCellBackground);
}

// The range is the whole content height and the page is the client height, so the last position is
// 435 - 300 = 135. That equals one row, so a single step down already ends there, and four rows up
// stop at 0.
TEST_F(ThumbListCtrlTest, ScrollInfoAndByItems) {
    int32_t range = 0, page = 0, pos = 0;
    list_.GetVScrollInfo(&range, &page, &pos);
    EXPECT_EQ(range, 30 + 3 * 135);
    EXPECT_EQ(page, 300);
    list_.ScrollByItems(1);
    EXPECT_EQ(list_.GetVScrollPos(), 135);
    list_.ScrollByItems(-4);
    EXPECT_EQ(list_.GetVScrollPos(), 0);
}

// The selection of a list of ten items named "0" to "9", held by the view's selection model.
class ThumbListSelectionTest : public ::testing::Test {
protected:
    ThumbListSelectionTest() { test::AddDigitItems(list_); }
    CThumbItemBase* At(int i) const { return list_.GetItem(i); }
    std::string Names() const { return test::ItemNames(list_); }
    // Joins the names in list order, whatever order the items were selected in.
    std::string Selected() const {
        std::string names;
        for (int i = 0; i < list_.GetCount(); ++i) {
            names += list_.IsSelected(i) ? At(i)->GetPath() : "";
        }
        return names;
    }
    // Each call adds to the selection, and the order counts: the index given last ends up with the
    // anchor.
    void Select(std::initializer_list<int> indices) {
        for (int i : indices) {
            list_.SetSelected(i, true);
        }
    }

    CThumbListCtrl list_{nullptr, false};
};

TEST_F(ThumbListSelectionTest, RemoveSelectedKeepsTheOthersInOrder) {
    Select({2, 3, 7});
    // Makes one of the items about to be removed the current one. NoUpdate leaves the selection
    // alone, and after the removal the item that becomes current must not be selected.
    list_.selectionModel()->setCurrentIndex(list_.model()->index(3, 0), QItemSelectionModel::NoUpdate);
    list_.RemoveSelected();
    EXPECT_EQ(Names(), "0145689");
    EXPECT_EQ(list_.GetSelectedCount(), 0);
}

// Item 1 is selected beforehand to show that a range adds to the selection. If one end is not in
// the list, the run goes from the other end to the last item: 6 gives 6 to 9, and 8 gives 8 and 9.
// If both are missing, nothing is added.
TEST_F(ThumbListSelectionTest, SelectRangeInEitherOrderAndWithAMissingEnd) {
    test::FakeThumbItem stranger("x");
    struct Case {
        int first;
        int second;
        const char* selected;
    };
    const Case cases[] = {{2, 5, "12345"},  {5, 2, "12345"}, {4, 4, "14"},
                          {6, -1, "16789"}, {-1, 8, "189"},  {-1, -1, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
        list_.DeselectAll();
        list_.SetSelected(1, true);
        list_.SelectRange(c.first < 0 ? &stranger : At(c.first), c.second < 0 ? &stranger : At(c.second));
        EXPECT_EQ(Selected(), c.selected);
    }
}

// The anchor moves from 6 to the first item, and NormalizeAnchor then has no reason to move it,
// since item 0 is selected.
TEST_F(ThumbListSelectionTest, SelectAllLeavesTheAnchorOnTheFirstItem) {
    list_.SetSelected(6, true);
    list_.SelectAll();
    EXPECT_EQ(list_.GetSelectedCount(), 10);
    EXPECT_EQ(list_.GetAnchorIndex(), 0);
    list_.NormalizeAnchor();
    EXPECT_EQ(list_.GetAnchorIndex(), 0);
}

TEST_F(ThumbListSelectionTest, NormalizeAnchorGivesTheFirstSelectedItemItWhenNoneHasIt) {
    Select({3, 6});
    EXPECT_EQ(list_.GetAnchorIndex(), 6) << "the item selected last";
    // Takes the anchor away but leaves 3 and 6 selected, so NormalizeAnchor finds 3 first.
    // Deselecting 3 then leaves 6 as the only place for it.
    list_.ClearAnchors();
    list_.NormalizeAnchor();
    EXPECT_EQ(list_.GetAnchorIndex(), 3);
    list_.SetSelected(3, false);
    list_.NormalizeAnchor();
    EXPECT_EQ(list_.GetAnchorIndex(), 6) << "the anchor stays on a selected item";
}

TEST_F(ThumbListSelectionTest, SelectOnlyDeselectsTheOthers) {
    Select({1, 2});
    EXPECT_EQ(list_.SelectOnly(At(5)), 5);
    EXPECT_EQ(Selected(), "5");
    EXPECT_EQ(list_.GetFirstSelectedItem(), At(5));
    // An item outside the list still clears the selection; the -1 tells the caller that nothing
    // took its place.
    test::FakeThumbItem stranger;
    EXPECT_EQ(list_.SelectOnly(&stranger), -1);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(list_.GetFirstSelectedIndex(), -1);
}

TEST_F(ThumbListSelectionTest, CountsAndTheFirstSelectedItem) {
    // 7 is selected before the others, yet first means lowest in the list, so the answer is 1.
    Select({7, 1, 2, 3});
    EXPECT_EQ(list_.GetSelectedCount(), 4);
    EXPECT_EQ(list_.GetFirstSelectedIndex(), 1);
    EXPECT_EQ(list_.GetFirstSelectedItem(), At(1));
}

TEST_F(ThumbListSelectionTest, TheSelectionStaysWithItsItemsWhenTheListChanges) {
    Select({2, 5});
    // F pushes the other indices up by one while 2 and 5 stay selected by name. L is appended
    // already selected, through the last argument, and takes the anchor.
    list_.InsertItem(std::make_unique<test::FakeThumbItem>("F"), true);
    list_.InsertItem(std::make_unique<test::FakeThumbItem>("L"), false, true);
    EXPECT_EQ(Selected(), "25L");
    // Index 1 now holds the item named 0, which is not selected.
    list_.RemoveAt(1);
    EXPECT_EQ(Selected(), "25L");
    // Descending names put the letters before the digits: L, F, then 9 down to 1. L carries the
    // anchor to index 0.
    list_.SortItems([](const CThumbItemBase& a, const CThumbItemBase& b) { return a.GetPath() > b.GetPath(); });
    EXPECT_EQ(Names(), "LF987654321");
    EXPECT_EQ(Selected(), "L52");
    EXPECT_EQ(list_.GetAnchorIndex(), 0) << "the anchor goes with its item";
    list_.RemoveAll();
    EXPECT_EQ(list_.GetSelectedCount(), 0);
    EXPECT_EQ(list_.GetAnchorIndex(), -1);
}

TEST_F(ThumbListSelectionTest, ShiftKeysSelectTheRunFromTheAnchorInAMultiSelectionList) {
    // Ten items in three columns make four rows, 30 + 4 × 135 = 570 pixels, so the whole list fits
    // and no key has to scroll it.
    list_.resize(445, 600);
    list_.SetMultiSelect(true);
    list_.SelectOnly(At(4));
    // Keys move from the current item, so it is put on the anchor's item first. NoUpdate keeps the
    // selection of 4 as it is.
    list_.selectionModel()->setCurrentIndex(list_.model()->index(4, 0), QItemSelectionModel::NoUpdate);
    const auto key = [this](int code, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        // sendEvent delivers the key before it returns, so the selection can be checked right
        // after.
        QApplication::sendEvent(&list_, &press);
    };
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "456");
    // The current item goes back from 6 to 5, while the anchor stays on 4.
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Selected(), "456") << "a Ctrl move only moves the current item";
    // The run is made anew from the anchor at 4 to item 0, which drops 5 and 6.
    key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "01234");
    // A plain move starts at the current item, 0, and not at the anchor, and replaces the
    // selection with the item it reaches.
    key(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(Selected(), "1");
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&list_, &selectAll);
    EXPECT_EQ(list_.GetSelectedCount(), 10);
}

// A list of `count` fake items, `width` × `height`, laid out as a grid or a strip.
void FillList(CThumbListCtrl& list, int count, int width, int height) {
    // Sized before the items go in, so they are laid out for the width under test.
    list.resize(width, height);
    ThumbListUpdate update(list);
    for (int i = 0; i < count; ++i) {
        list.InsertItem(std::make_unique<test::FakeThumbItem>(std::to_string(i)), false);
    }
}

TEST(ThumbListLayoutTest, CellsWrapInAGridAndRunOnInAStrip) {
    // Steps of 145 × 135 from 15, 15: as many columns as fit with a 15-pixel margin on both
    // sides, at least one.
    const std::pair<int, int> widths[] = {{100, 1}, {300, 2}, {444, 2}, {445, 3}, {600, 4}};
    // The column count is read from cell positions: index columns - 1 must close the first row and
    // index columns must open the second. Nine items are enough for the widest case.
    for (const auto& [width, columns] : widths) {
        CThumbListCtrl grid(nullptr, false);
        FillList(grid, 9, width, 300);
        EXPECT_EQ(grid.CellRect(0), PixelRect::FromSize(15, 15, 125, 105)) << width;
        EXPECT_EQ(grid.CellRect(columns - 1), PixelRect::FromSize(15 + (columns - 1) * 145, 15, 125, 105)) << width;
        EXPECT_EQ(grid.CellRect(columns), PixelRect::FromSize(15, 15 + 135, 125, 105)) << width;
    }
    CThumbListCtrl strip(nullptr, true);
    FillList(strip, 9, 300, 150);
    EXPECT_EQ(strip.CellRect(3), PixelRect::FromSize(15 + 3 * 145, 15, 125, 105));
}

// A grid of (width - 2 × margin + 20) / (cell + gap) columns whatever its gap and margin: the
// print page's strip (margin 15, gap 5) holds two 100-pixel cells in 223 pixels.
class ThumbGridOfSizes : public CThumbListCtrl {
public:
    // The sizes are set while the list is still empty, ahead of FillList. Rows step by 95 + 10 =
    // 105 pixels.
    ThumbGridOfSizes(int32_t margin, int32_t gap) : CThumbListCtrl(nullptr, false) {
        MutableCells().leftMargin = margin;
        MutableCells().columnGap = gap;
        MutableCells().cellWidth = 100;
        MutableCells().cellHeight = 95;
        MutableCells().rowGap = 10;
    }
};

TEST(ThumbListLayoutTest, ColumnsFollowTheMarginAndGapOfTheList) {
    struct Case {
        int margin, gap, width, columns;
    };
    // The 20 in the formula stays fixed when the gap changes. With margin 20 and gap 30, (409 - 40
    // + 20) / 130 rounds down to 2, and one pixel more makes 390 / 130 = 3. With margin 15 and gap
    // 5, width 219 gives 209 / 105 = 1 and 220 gives 2.
    const Case cases[] = {
        {15, 5, 223, 2}, {15, 5, 219, 1}, {15, 5, 220, 2}, {15, 5, 324, 2}, {15, 5, 325, 3},
        {10, 5, 210, 2}, {10, 5, 209, 1}, {11, 5, 212, 2}, {20, 30, 409, 2}, {20, 30, 410, 3},
    };
    for (const Case& c : cases) {
        ThumbGridOfSizes grid(c.margin, c.gap);
        FillList(grid, 9, c.width, 300);
        const int step = 100 + c.gap;
        EXPECT_EQ(grid.CellRect(0), PixelRect::FromSize(c.margin, 15, 100, 95)) << c.margin << " " << c.width;
        EXPECT_EQ(grid.CellRect(c.columns - 1), PixelRect::FromSize(c.margin + (c.columns - 1) * step, 15, 100, 95))
            << c.margin << " " << c.width;
        EXPECT_EQ(grid.CellRect(c.columns), PixelRect::FromSize(c.margin, 15 + 105, 100, 95))
            << c.margin << " " << c.width;
        // A point inside the second row's first cell has to lead back to that index, so the hit
        // test and the cell positions must use the same column count.
        EXPECT_EQ(grid.HitTest({c.margin + 50, 15 + 105 + 50}), c.columns) << c.margin << " " << c.width;
    }
}

TEST(ThumbListLayoutTest, AStripRunsOnInOneRow) {
    CThumbListCtrl strip(nullptr, true);
    FillList(strip, 9, 300, 150);
    EXPECT_EQ(strip.CellRect(3), PixelRect::FromSize(15 + 3 * 145, 15, 125, 105));
}

TEST(ThumbListLayoutTest, TheHitTestLeavesOutTheCaptionAndTheGaps) {
    CThumbListCtrl grid(nullptr, false);
    FillList(grid, 5, 445, 300);
    EXPECT_EQ(grid.HitTest({15, 15}), 0);
    EXPECT_EQ(grid.HitTest({15 + 145 + 124, 15 + 104}), 1);
    EXPECT_EQ(grid.HitTest({15 + 125 + 5, 20}), -1) << "the gap between columns";
    EXPECT_EQ(grid.HitTest({20, 15 + 110}), -1) << "the caption below the cell";
    // This would be the place of item 5, but five items end at index 4.
    EXPECT_EQ(grid.HitTest({15 + 2 * 145, 15 + 135}), -1) << "no item there";
}

TEST(ThumbListLayoutTest, ScrollPositionsStayWithinTheContent) {
    // Ten rows of two: 30 + 10 × 135 = 1380 pixels, 200 of them shown.
    CThumbListCtrl grid(nullptr, false);
    FillList(grid, 20, 300, 200);
    // The limit is the content less the client, so 5000 is kept as 1180 straight away, with no
    // later update needed.
    for (const auto& [asked, kept] : {std::pair{-5, 0}, std::pair{100, 100}, std::pair{5000, 1380 - 200}}) {
        grid.SetVScrollPos(asked);
        EXPECT_EQ(grid.GetVScrollPos(), kept) << asked;
    }
    grid.ScrollToItem(5);
    EXPECT_EQ(grid.GetVScrollPos(), 15 + 2 * 135 - 20) << "the item's row 20 pixels from the top";
    grid.ScrollByItems(1);
    EXPECT_EQ(grid.GetVScrollPos(), 15 + 3 * 135 - 20);
    // Ten rows are 1350 pixels, more than the 400 scrolled so far, so the position stops at 0.
    grid.ScrollByItems(-10);
    EXPECT_EQ(grid.GetVScrollPos(), 0);

    CThumbListCtrl strip(nullptr, true);
    FillList(strip, 20, 300, 150);
    strip.ScrollByItems(2);
    EXPECT_EQ(strip.GetHScrollPos(), 2 * 145);
    strip.SetHScrollPos(100000);
    // The content is 30 + 20 × 145 = 2930 pixels wide, less the 300 shown: 2630. Three columns
    // back take off 435 and give 2195, the same as with 17 columns in the formula.
    EXPECT_EQ(strip.GetHScrollPos(), 30 + 20 * 145 - 300);
    strip.ScrollByItems(-3);
    EXPECT_EQ(strip.GetHScrollPos(), 30 + 17 * 145 - 300);
}

}  // namespace
}  // namespace tarveny
