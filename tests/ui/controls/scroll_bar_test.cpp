#include "ui/controls/skin_scroll_bar.h"

#include <QTest>

#include "ui/controls/scroll_bar_geometry.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

class ScrollOwner final : public CAppDialog {
public:
    ScrollOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    std::vector<int32_t> horizontal;
    std::vector<int32_t> vertical;
    void OnHScrollBar(int32_t code, int32_t position, CSkinScrollBar*) override {
        EXPECT_EQ(code, 4);
        horizontal.push_back(position);
    }
    void OnVScrollBar(int32_t code, int32_t position, CSkinScrollBar*) override {
        EXPECT_EQ(code, 4);
        vertical.push_back(position);
    }
};

TEST(ScrollBarGeometryTest, ThumbAndArrowsAlongTheBar) {
    // Vertical, 218 high: a track of 183, a page of a quarter.
    const ScrollBarLayout layout = LayoutScrollBar({0, 0, 18, 218}, false, 400, 100, 200);
    EXPECT_EQ(layout.firstArrow, (PixelRect{0, 0, 18, 18}));
    EXPECT_EQ(layout.secondArrow, (PixelRect{0, 200, 18, 219}));
    EXPECT_EQ(layout.thumb, (PixelRect{0, 19 + 91, 18, 19 + 91 + 45}));
    EXPECT_EQ(layout.paintedThumb, layout.thumb);
    const ScrollBarLayout horizontal = LayoutScrollBar({0, 0, 300, 18}, true, 1000, 10, 0);
    EXPECT_EQ(horizontal.secondArrow, (PixelRect{282, 0, 300, 18}));
    EXPECT_EQ(horizontal.thumb.Width(), 26) << "a thumb of 25 or less grows to 26";
}

TEST(ScrollBarGeometryTest, AFullPageOrNoRangeFillsTheTrack) {
    const ScrollBarLayout full = LayoutScrollBar({0, 0, 18, 218}, false, 100, 100, 0);
    EXPECT_EQ(full.paintedThumb, (PixelRect{0, 19, 18, 19 + 184}));
    const ScrollBarLayout empty = LayoutScrollBar({0, 0, 18, 218}, false, 0, 100, 0);
    EXPECT_EQ(empty.paintedThumb, full.paintedThumb);
}

TEST(ScrollBarGeometryTest, PositionsClampToTheRangeLessThePage) {
    EXPECT_EQ(ClampScrollPosition(-30, 100, 100), 0);
    EXPECT_EQ(ClampScrollPosition(15, 100, 100), 0) << "the upper bound comes first";
    EXPECT_EQ(ClampScrollPosition(400, 400, 100), 300);
    // Dragging past both ends of a 218-pixel bar (track 184 for the drag).
    EXPECT_EQ(DraggedScrollPosition(100, 1000, 400, 100, 218), 300);
    EXPECT_EQ(DraggedScrollPosition(100, -1000, 400, 100, 218), 0);
    EXPECT_EQ(DraggedScrollPosition(100, 46, 400, 100, 218), 200);
    // A bar of 30 pixels has no track to drag along.
    EXPECT_EQ(DraggedScrollPosition(100, 10, 400, 100, 30), 0);
    EXPECT_EQ(DraggedScrollPosition(0, 10, 0, 0, 218), 0);
}

TEST(ScrollBarTest, AHeldArrowStepsFifteenOnEveryTickAndTellsTheOwner) {
    ScrollOwner owner;
    CSkinScrollBar bar(&owner, true, &owner);
    bar.setGeometry(0, 0, 300, 18);
    bar.SetScrollInfo(100, 40, 0);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(290, 9));
    EXPECT_TRUE(bar.HasTimer(CSkinScrollBar::kRepeatTimerId));
    bar.DeliverTimer(CSkinScrollBar::kRepeatTimerId);
    bar.DeliverTimer(CSkinScrollBar::kRepeatTimerId);
    bar.DeliverTimer(CSkinScrollBar::kRepeatTimerId);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(290, 9));
    EXPECT_FALSE(bar.HasTimer(CSkinScrollBar::kRepeatTimerId));
    EXPECT_EQ(owner.horizontal, (std::vector<int32_t>{15, 30, 45, 60}));
    bar.DeliverTimer(CSkinScrollBar::kRepeatTimerId);
    EXPECT_EQ(owner.horizontal.size(), 4u) << "no step after release";
}

TEST(ScrollBarTest, ArrowsOfAFullPageStayAtZero) {
    ScrollOwner owner;
    CSkinScrollBar bar(&owner, false, &owner);
    bar.setGeometry(0, 0, 18, 200);
    bar.SetScrollInfo(100, 100, 0);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(9, 195));
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(9, 5));
    EXPECT_EQ(owner.vertical, (std::vector<int32_t>{0, 0}));
}

TEST(ScrollBarTest, SetScrollInfoReducesThePositionAndSetScrollPosDoesNot) {
    CSkinScrollBar bar(nullptr, false);
    bar.SetScrollInfo(100, 30, 90);
    EXPECT_EQ(bar.GetPos(), 70);
    bar.SetScrollPos(95);
    EXPECT_EQ(bar.GetPos(), 95);
}

}  // namespace
}  // namespace tarveny
