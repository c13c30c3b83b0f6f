/*
 * Checks the sort orders and the shortened path of the shows first, then drives the show list and
 * the disc list with mouse events sent straight to them. The lists report to a page that records
 * service calls as words and reorder moves as pairs, and the tests read those records. Some tests
 * look for buttons by colour in a picture of the list, others ask the list for its zones; clicks
 * on both must reach the same calls, which ties the drawing to the hit areas.
 */
#include "ui/lists/show_list_ctrl.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <algorithm>

#include "tests/support/temp_folder.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/lists/send_mouse.h"
#include "core/files/program_folders.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/disc_show_list_ctrl.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

TEST(ShowSortTest, TitlesSortByBytesStablyWithEmptyOnesLast) {
    std::vector<std::string> titles = {"b", "", "B", "a", "b", "A"};
    // Indices are sorted instead of the titles, so the two equal "b" at 0 and 4 can be told apart.
    // Capitals come before small letters by byte value: A, B, a, b, b, then the empty title.
    std::vector<size_t> order = {0, 1, 2, 3, 4, 5};
    std::stable_sort(order.begin(), order.end(),
                     [&titles](size_t x, size_t y) { return ShowTitleBefore(titles[x], titles[y]); });
    EXPECT_EQ(order, (std::vector<size_t>{5, 2, 3, 0, 4, 1}));
}

TEST(ShowSortTest, DatesSortNewestFirstWithOld1980DatesLast) {
    // 2010 comes first, then the two equal 2004 dates in their old order, 0 and 4. Of the two from
    // 1980 the one a second later leads, so 5 comes before 1, and 1979 ends the list.
    const std::vector<ShowFileDate> dates = {{2004, 4, 3, 12, 0, 0}, {1980, 3, 1, 1, 1, 1}, {2010, 1, 1, 0, 0, 0},
                                             {1979, 5, 5, 0, 0, 0},   {2004, 4, 3, 12, 0, 0}, {1980, 3, 1, 1, 1, 2}};
    std::vector<size_t> order = {0, 1, 2, 3, 4, 5};
    std::stable_sort(order.begin(), order.end(),
                     [&dates](size_t x, size_t y) { return ShowDateBefore(dates[x], dates[y]); });
    EXPECT_EQ(order, (std::vector<size_t>{2, 0, 4, 5, 1, 3}));
}

TEST(ShowTipPathTest, PathsFromTheDocumentsParentCutAt65Characters) {
    // The cut is made at the parent of the documents folder, here /home/u, so the folder's own
    // name stays in the tip.
    EXPECT_EQ(ShowTipPath("/home/u/Documents/My Tarveny Shows/Trip.qvm", "/home/u/Documents"),
              "Documents/My Tarveny Shows/Trip.qvm");
    const std::string longName(70, 'x');
    // 70 characters are over the limit: 65 stay and three dots follow, giving 68 in all.
    EXPECT_EQ(ShowTipPath("/home/u/" + longName, "/home/u/Documents"), std::string(65, 'x') + "...");
    std::string accents;
    for (int i = 0; i < 70; ++i) {
        accents += "\xC3\xA9";  // é
    }
    const std::string cut = ShowTipPath("/home/u/" + accents, "/home/u/Documents");
    // Each letter takes two bytes, so 65 letters and the dots make 133 bytes. A cut at 65 bytes
    // would split a letter in half.
    EXPECT_EQ(cut.size(), 65u * 2 + 3) << "65 whole characters";
    // A path outside that parent is shown whole.
    EXPECT_EQ(ShowTipPath("/elsewhere/a.qvm", "/home/u/Documents"), "/elsewhere/a.qvm");
}

// Plays both parts a list asks for, the owning dialog and the page services, which is why the
// tests pass it twice. Moves are kept apart from calls because they carry two positions.
class MenuPage final : public CAppDialog, public test::RecordingPageServices {
public:
    MenuPage() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void OnItemMoved(int32_t from, int32_t to) override { moves.push_back({from, to}); }
    std::vector<std::pair<int32_t, int32_t>> moves;
};

// Shows that are no shows: loaded (failed) at once, so they can be clicked.
class ShowListCtrlTest : public test::TempFolderTest {
protected:
    void Fill(CShowListCtrl& list, int count) {
        list.setGeometry(0, 0, 700, 900);
        {
            // The block closes the update before the items are fetched and loaded below.
            ThumbListUpdate update(list);
            for (int i = 0; i < count; ++i) {
                const std::string path = temp_.File("show" + std::to_string(i) + ".qvm");
                test::WriteTestFile(path, std::string("no show"));
                list.AddShow(path, false, false);
            }
        }
        // Loading here, not in the background, gives a settled list before the first click.
        for (int i = 0; i < count; ++i) {
            list.GetItem(i)->Load();
        }
    }
    static QPoint Centre(const PixelRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

    MenuPage page_;
};

// The faces of the buttons drawn in the area, left to right: the boxes of their colour.
std::vector<QRect> DrawnButtons(const QImage& image, const QRect& area) {
    constexpr QRgb kButtonFace = qRgb(232, 240, 250);
    std::vector<QRect> buttons;
    // Going column by column from the left makes the boxes start in left to right order, on which
    // buttons[0] and buttons[1] rely.
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (image.pixel(x, y) != kButtonFace) {
                continue;
            }
            // A pixel joins a box up to 2 pixels away, which bridges thin gaps in the face. With a
            // right edge at 20, a pixel at 22 widens the box and one at 23 starts another, if the
            // rows match.
            auto joined = std::find_if(buttons.begin(), buttons.end(),
                                       [x, y](const QRect& box) { return box.adjusted(-2, -2, 2, 2).contains(x, y); });
            if (joined == buttons.end()) {
                buttons.push_back(QRect(x, y, 1, 1));
            } else {
                *joined = joined->united(QRect(x, y, 1, 1));
            }
        }
    }
    // Drops specks that merely share the colour: a box needs at least 10 by 6 pixels to count as a
    // button.
    std::erase_if(buttons, [](const QRect& box) { return box.width() < 10 || box.height() < 6; });
    return buttons;
}

TEST_F(ShowListCtrlTest, TheCardsDrawTheirOpenAndDeleteButtonsWhereAClickFindsThem) {
    CShowListCtrl list(&page_, true, false, false, false, &page_);
    Fill(list, 2);
    const QImage image = list.grab().toImage();
    const PixelRect hit = list.HitArea(1);
    // The search covers the second card alone, so the first card's buttons aren't counted.
    const std::vector<QRect> buttons = DrawnButtons(image, QRect(hit.left, hit.top, hit.Width(), hit.Height()));
    ASSERT_EQ(buttons.size(), 2u) << "Open and Delete on the second card";
    test::SendClick(list, buttons[0].center());
    test::SendClick(list, buttons[1].center());
    // The button on the left opens the show and the one on the right deletes it.
    EXPECT_EQ(page_.calls, (std::vector<std::string>{"PlaySelectedShow", "DeleteSelectedShow"}));
    EXPECT_TRUE(list.IsSelected(1));
    // Cleared so that the last click, 30 pixels above the button, can be shown to add nothing.
    page_.calls.clear();
    test::SendClick(list, QPoint(buttons[0].left() - 3, buttons[0].top() - 30));
    EXPECT_TRUE(page_.calls.empty()) << "the thumbnail above them is no button";
}

TEST_F(ShowListCtrlTest, TheNewShowButtonOfAnEmptyListIsWhereAClickStartsAShow) {
    // Two sizes, so the drawn button and its click area must agree in more than one layout.
    for (const QSize size : {QSize(700, 500), QSize(420, 260)}) {
        SCOPED_TRACE(size.width());
        // The page outlives both rounds, so the record of the first has to go.
        page_.calls.clear();
        CShowListCtrl list(&page_, true, false, false, false, &page_);
        list.setGeometry(0, 0, size.width(), size.height());
        const QImage image = list.grab().toImage();
        const std::vector<QRect> buttons = DrawnButtons(image, QRect(0, 0, size.width(), size.height()));
        ASSERT_EQ(buttons.size(), 1u);
        // The miss comes first, while the record is still empty; 20 pixels beyond the corner is
        // outside the button.
        test::SendClick(list, QPoint(buttons[0].right() + 20, buttons[0].bottom() + 20));
        EXPECT_TRUE(page_.calls.empty());
        test::SendClick(list, buttons[0].center());
        EXPECT_EQ(page_.calls, std::vector<std::string>{"CreateNew"});
    }
}

TEST_F(ShowListCtrlTest, OpenAndDeleteZonesReachThePage) {
    CShowListCtrl list(&page_, true, false, false, false, &page_);
    Fill(list, 3);
    test::SendClick(list, Centre(list.OpenZone(1)));
    test::SendClick(list, Centre(list.DeleteZone(2)));
    EXPECT_EQ(page_.calls, (std::vector<std::string>{"PlaySelectedShow", "DeleteSelectedShow"}));
    // A click on a zone also selects its card, so the selection has moved on from 1 to 2.
    EXPECT_TRUE(list.IsSelected(2));
}

TEST_F(ShowListCtrlTest, AnEmptyListWithIconsStartsANewShowFromItsZone) {
    CShowListCtrl list(&page_, true, false, false, false, &page_);
    list.setGeometry(0, 0, 700, 500);
    const PixelRect zone = list.EmptyListZone();
    // An empty zone would have no meaningful centre to click, so the test stops here.
    ASSERT_FALSE(zone.IsEmpty());
    test::SendClick(list, QPoint(zone.right + 20, zone.bottom + 20));
    EXPECT_TRUE(page_.calls.empty());
    test::SendClick(list, Centre(zone));
    EXPECT_EQ(page_.calls, std::vector<std::string>{"CreateNew"});
}

TEST_F(ShowListCtrlTest, ADoubleClickPlaysUnlessNoOpen) {
    CShowListCtrl opening(&page_, true, false, false, false, &page_);
    Fill(opening, 2);
    const PixelRect cell = opening.CellRect(0);
    test::SendMouse(opening, QEvent::MouseButtonDblClick, QPoint(cell.left + 20, cell.top + 20), Qt::LeftButton);
    EXPECT_EQ(page_.calls, std::vector<std::string>{"PlaySelectedShow"});
    // The third flag is what differs from the first list: the double click then selects but
    // doesn't play.
    CShowListCtrl quiet(&page_, true, false, true, false, &page_);
    Fill(quiet, 2);
    // The cell of the first list serves again, as both lists have the same size and number of
    // shows.
    test::SendMouse(quiet, QEvent::MouseButtonDblClick, QPoint(cell.left + 20, cell.top + 20), Qt::LeftButton);
    // The record wasn't cleared: the single entry is still the one from the first list.
    EXPECT_EQ(page_.calls.size(), 1u);
    EXPECT_TRUE(quiet.IsSelected(0));
}

TEST_F(ShowListCtrlTest, AReorderDropBesideAShowTellsTheOwner) {
    CShowListCtrl list(&page_, true, true, false, false, &page_);
    Fill(list, 8);
    const PixelRect picked = list.CellRect(5);
    // The second flag of this list turns on reordering, where a press calls no page service.
    test::SendMouse(list, QEvent::MouseButtonPress, QPoint(picked.left + 20, picked.top + 20), Qt::LeftButton);
    EXPECT_TRUE(page_.calls.empty()) << "reorder mode only picks the show up";
    const PixelRect target = list.CellRect(2);
    // A point in the left half of show 2 means the place before it, so show 5 is reported as moved
    // to 2.
    const QPoint leftHalf(target.left + 5, target.top + 30);
    const std::unique_ptr<QMimeData> rows(list.MakeRowsData({5}));
    EXPECT_TRUE(test::SendDrag(list, *rows, leftHalf, true));
    EXPECT_EQ(page_.moves, (std::vector<std::pair<int32_t, int32_t>>{{5, 2}}));
}

TEST_F(ShowListCtrlTest, TheDiscListAddsOrTellsThePageOnADoubleClick) {
    for (bool add : {true, false}) {
        page_.calls.clear();
        CDiscShowListCtrl list(&page_, add, false, &page_);
        Fill(list, 2);
        const PixelRect cell = list.CellRect(1);
        test::SendMouse(list, QEvent::MouseButtonDblClick, QPoint(cell.left + 20, cell.top + 20), Qt::LeftButton);
        // The flag decides what a double click does: with it the page is asked whether a show can
        // be added, without it the page is simply told of the double click.
        EXPECT_EQ(page_.calls, std::vector<std::string>{add ? "CanAddShow" : "OnShowListDoubleClick"});
    }
}

TEST_F(ShowListCtrlTest, TipsNameTheZoneUnderTheMouse) {
    CShowListCtrl list(&page_, true, false, false, false, &page_);
    Fill(list, 1);
    const QPoint open = Centre(list.OpenZone(0));
    PixelRect zone;
    EXPECT_EQ(list.TipAt({open.x(), open.y()}, &zone), "Open this show");
    // The zone returned with the tip is exactly the button's, so the tip for opening doesn't reach
    // over the rest of the card.
    EXPECT_EQ(zone, list.OpenZone(0));
    const QPoint remove = Centre(list.DeleteZone(0));
    EXPECT_EQ(list.TipAt({remove.x(), remove.y()}, &zone), "Delete this show");
    const PixelRect cell = list.CellRect(0);
    // Elsewhere on the card the tip is the path. The expected text is built with ShowTipPath,
    // since where the temporary folder lies, and so whether the path is cut, depends on the
    // machine.
    EXPECT_EQ(list.TipAt({cell.left + 20, cell.top + 20}, &zone),
              "Path: " + ShowTipPath(list.GetItem(0)->GetPath(), GetMyDocumentsFolder()));
    CDiscShowListCtrl disc(&page_, true, false, &page_);
    Fill(disc, 1);
    // The disc list is filled to the same size, so this point lies on a card there too and the
    // empty tip isn't a miss.
    EXPECT_EQ(disc.TipAt({cell.left + 20, cell.top + 20}, &zone), "") << "the disc list has no tips";
}

}  // namespace
}  // namespace tarveny
