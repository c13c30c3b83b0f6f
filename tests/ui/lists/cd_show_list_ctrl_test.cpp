/*
 * Drives a CCdShowListCtrl with synthetic mouse and drag events and checks when it scrolls by
 * itself and which move it reports. The fixture fills a list 300 pixels high with eight loaded
 * items; a test presses on the first, sends drags over chosen points and reads the scroll
 * direction and position back from the list. Scroll steps come either from direct calls of
 * AutoScrollTick, where the count must be exact, or from the list's own timer. A drop ends at the
 * page, which records the two indices.
 */
#include "ui/lists/cd_show_list_ctrl.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include "tests/support/event_wait.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

using AutoScroll = CCdShowListCtrl::AutoScroll;

class CdListPage final : public CAppDialog, public test::RecordingPageServices {
public:
    CdListPage() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void OnItemMoved(int32_t from, int32_t to) override { moves.push_back({from, to}); }
    std::vector<std::pair<int32_t, int32_t>> moves;
};

// The list with its scrolling step at hand, as its timer takes it.
class CdListProbe final : public CCdShowListCtrl {
public:
    using CCdShowListCtrl::AutoScrollTick;
    using CCdShowListCtrl::CCdShowListCtrl;
};

// Eight shows (files that are no shows, loaded at once so they can be picked up) in a list
// one column wide and 300 pixels high, its content far taller.
class CdShowListCtrlTest : public test::TempFolderTest {
protected:
    // page_ is declared before list_, so it exists when its address is passed here and outlives
    // the list. The inner block ends the update object before the items are loaded.
    CdShowListCtrlTest() : list_(&page_, false, true, &page_) {
        list_.setGeometry(0, 0, 300, kListHeight);
        {
            ThumbListUpdate update(list_);
            for (int i = 0; i < 8; ++i) {
                const std::string path = temp_.File("show" + std::to_string(i) + ".qvm");
                test::WriteTestFile(path, std::string("no show"));
                list_.AddShow(path, false, false);
            }
        }
        for (int i = 0; i < 8; ++i) {
            list_.GetItem(i)->Load();
        }
    }

    // The button stays down: there is no release, so the drags that follow belong to a picked-up
    // show. MakeRowsData in DragTo names the same row 0.
    void PickUpFirstShow() {
        const PixelRect cell = list_.CellRect(0);
        test::SendMouse(list_, QEvent::MouseButtonPress, QPoint(cell.left + 20, cell.top + 20), Qt::LeftButton);
    }
    // The drag of the first show brought over the point, as the platform delivers it.
    bool DragTo(int y, int x = 100, bool drop = false) {
        const std::unique_ptr<QMimeData> rows(list_.MakeRowsData({0}));
        return test::SendDrag(list_, *rows, QPoint(x, y), drop);
    }

    static constexpr int kListHeight = 300;
    CdListPage page_;
    CdListProbe list_;
};

TEST_F(CdShowListCtrlTest, TheDragScrollsInTheTopAndBottom20Pixels) {
    struct ZoneCase {
        int y;
        AutoScroll direction;
    };
    // With a height of 300 the zones are 0 to 19 and 280 to 299; 20 and 279 are the first points
    // outside them. Auto-scrolling stays on even there, only its direction becomes None.
    const ZoneCase cases[] = {{0, AutoScroll::Up},     {19, AutoScroll::Up},    {20, AutoScroll::None},
                              {279, AutoScroll::None}, {280, AutoScroll::Down}, {299, AutoScroll::Down}};
    PickUpFirstShow();
    for (const ZoneCase& zone : cases) {
        SCOPED_TRACE(zone.y);
        EXPECT_TRUE(DragTo(zone.y));
        EXPECT_EQ(list_.GetAutoScroll(), zone.direction);
        EXPECT_TRUE(list_.IsAutoScrolling());
    }
}

TEST_F(CdShowListCtrlTest, EachTickScrolls15PixelsWithinTheContent) {
    PickUpFirstShow();
    DragTo(kListHeight - 5);
    list_.AutoScrollTick();
    list_.AutoScrollTick();
    EXPECT_EQ(list_.GetVScrollPos(), 30);

    int32_t range = 0;
    int32_t page = 0;
    int32_t position = 0;
    list_.GetVScrollInfo(&range, &page, &position);
    // 200 steps could cover 3000 pixels, so the position runs into the end of the content, range -
    // page, and has to stay there.
    for (int i = 0; i < 200; ++i) {
        list_.AutoScrollTick();
    }
    EXPECT_EQ(list_.GetVScrollPos(), range - page) << "never beyond the content";

    DragTo(5);
    list_.AutoScrollTick();
    EXPECT_EQ(list_.GetVScrollPos(), range - page - 15);
    for (int i = 0; i < 200; ++i) {
        list_.AutoScrollTick();
    }
    EXPECT_EQ(list_.GetVScrollPos(), 0) << "never above the top";

    DragTo(150);
    list_.AutoScrollTick();
    EXPECT_EQ(list_.GetVScrollPos(), 0) << "no direction: no scroll";
}

TEST_F(CdShowListCtrlTest, TheTimerScrollsWhileThePointerRestsInTheZone) {
    PickUpFirstShow();
    DragTo(kListHeight - 5);
    // The position is polled, so it may already have passed 30 when the wait ends; hence the check
    // for a multiple of 15 rather than for 30 itself.
    EXPECT_TRUE(test::RunEventsUntil([this] { return list_.GetVScrollPos() >= 30; }, 10000));
    EXPECT_EQ(list_.GetVScrollPos() % 15, 0) << "in steps of 15 pixels";
}

TEST_F(CdShowListCtrlTest, TheReleaseStopsTheScrollAndMovesTheShow) {
    PickUpFirstShow();
    const PixelRect third = list_.CellRect(2);
    const QPoint rightHalf(third.left + 100, third.top + 30);
    EXPECT_TRUE(DragTo(rightHalf.y(), rightHalf.x()));
    EXPECT_TRUE(DragTo(rightHalf.y(), rightHalf.x(), true));
    EXPECT_FALSE(list_.IsAutoScrolling());
    EXPECT_EQ(list_.GetAutoScroll(), AutoScroll::None);
    // The drop on the third cell reports that cell's own index, 2, as the target, and reports it
    // once.
    EXPECT_EQ(page_.moves, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
}

TEST_F(CdShowListCtrlTest, TheLeftListNeitherDragsNorScrolls) {
    CCdShowListCtrl left(&page_, true, false, &page_);
    left.setGeometry(0, 0, 300, kListHeight);
    const std::unique_ptr<QMimeData> rows(left.MakeRowsData({0}));
    // At this height the other list would scroll down, so the missing direction comes from the
    // refused drag and not from the pointer's place.
    EXPECT_FALSE(test::SendDrag(left, *rows, QPoint(100, kListHeight - 5), false)) << "it takes no drag";
    EXPECT_FALSE(left.IsAutoScrolling());
    EXPECT_EQ(left.GetAutoScroll(), AutoScroll::None);
}

}  // namespace
}  // namespace tarveny
