/*
 * Checks the colour grid at three levels: the palette colours against a fixed table, the mapping
 * from points to cells, and real mouse clicks on a popup or a bare grid. The clicks rely on the
 * cell layout, in which column c starts at 12 + 13c and row r at 23 + 12r. PopupOwner counts the
 * Apply calls that the clicks cause.
 */
#include "ui/controls/color_grid.h"

#include <QTest>

#include "ui/controls/color_button.h"
#include "ui/controls/color_popup_dlg.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Red goes into the low byte: Rgb(99, 2, 3) is 0x030263. Each channel must lie in 0 to 255, or it
// would spill into the next one.
constexpr uint32_t Rgb(int red, int green, int blue) {
    return static_cast<uint32_t>(red) | (static_cast<uint32_t>(green) << 8) |
           (static_cast<uint32_t>(blue) << 16);
}

// The palette as the colour rule gives it, columns left to right, rows top to bottom.
constexpr uint32_t kPalette[5][13] = {
    {Rgb(99, 2, 3), Rgb(99, 30, 2), Rgb(99, 50, 2), Rgb(99, 91, 2), Rgb(61, 99, 2),
     Rgb(25, 99, 2), Rgb(2, 99, 82), Rgb(2, 77, 99), Rgb(2, 21, 99), Rgb(43, 2, 99),
     Rgb(70, 2, 99), Rgb(99, 2, 93), Rgb(0, 0, 0)},
    {Rgb(179, 5, 5), Rgb(179, 54, 5), Rgb(179, 91, 5), Rgb(179, 165, 5), Rgb(111, 179, 5),
     Rgb(46, 179, 5), Rgb(5, 179, 148), Rgb(5, 140, 179), Rgb(5, 38, 179), Rgb(79, 5, 179),
     Rgb(128, 5, 179), Rgb(179, 5, 169), Rgb(63, 63, 63)},
    {Rgb(247, 19, 19), Rgb(247, 84, 19), Rgb(247, 132, 19), Rgb(247, 229, 19),
     Rgb(159, 247, 19), Rgb(73, 247, 19), Rgb(19, 247, 207), Rgb(19, 196, 247),
     Rgb(19, 62, 247), Rgb(116, 19, 247), Rgb(180, 19, 247), Rgb(247, 19, 234),
     Rgb(127, 127, 127)},
    {Rgb(250, 100, 100), Rgb(250, 142, 100), Rgb(250, 174, 100), Rgb(250, 237, 100),
     Rgb(192, 250, 100), Rgb(135, 250, 100), Rgb(100, 250, 223), Rgb(100, 216, 250),
     Rgb(100, 128, 250), Rgb(163, 100, 250), Rgb(206, 100, 250), Rgb(250, 100, 241),
     Rgb(191, 191, 191)},
    {Rgb(252, 180, 180), Rgb(252, 201, 180), Rgb(252, 216, 180), Rgb(252, 246, 180),
     Rgb(224, 252, 180), Rgb(197, 252, 180), Rgb(180, 252, 240), Rgb(180, 236, 252),
     Rgb(180, 194, 252), Rgb(211, 180, 252), Rgb(231, 180, 252), Rgb(252, 180, 248),
     Rgb(255, 255, 255)},
};

TEST(ColorGridTest, AllSixtyFivePaletteCellsFollowTheColourRule) {
    for (int32_t row = 0; row < kPaletteRows; ++row) {
        for (int32_t column = 0; column < kPaletteColumns; ++column) {
            // PaletteColor takes the column first, while the table is indexed by row first.
            EXPECT_EQ(PaletteColor(column, row), kPalette[row][column])
                << "column " << column << ", row " << row;
        }
    }
}

TEST(ColorGridTest, OverlapsEndWithTheRightColumnAndTheUpperRow) {
    // Column 1 starts at 12 + 13 = 25, where column 0 (12..25) still reaches.
    const std::vector<uint32_t> columns = PaletteColorsTakenAt(0, 0, {25, 30});
    // Both columns are taken, and their order matters: the right one comes last and so is the
    // colour that remains. On a shared row edge, the check below expects the upper row alone.
    EXPECT_EQ(columns, (std::vector<uint32_t>{PaletteColor(0, 0), PaletteColor(1, 0)}));
    // Row 1 starts at 23 + 12 = 35, where row 0 (23..35) still reaches.
    EXPECT_EQ(PaletteColorsTakenAt(0, 0, {15, 35}), (std::vector<uint32_t>{PaletteColor(0, 0)}));
    // The height lies within row 0, but 5 is left of the first column at 12, so no cell is hit.
    EXPECT_TRUE(PaletteColorsTakenAt(0, 0, {5, 30}).empty());
}

// Stands in for the dialog that owns the popup and counts how often it is told to apply a colour.
class PopupOwner final : public CAppDialog {
public:
    PopupOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    int applies = 0;
    void Apply() override { ++applies; }
};

TEST(ColorGridTest, APopupWithoutLiveButtonEndsOnTheFirstColour) {
    PopupOwner owner;
    CColorPopupDlg popup(&owner, {0, 0, 10, 10}, nullptr);
    popup.EnsureInitialized();
    popup.show();
    // The point (15, 30) lies in column 0 (12 to 25) and row 0 (23 to 35), clear of the shared
    // edges. With no button given, this one click must close the popup with IDOK.
    QTest::mouseClick(popup.GetGrid(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 30));
    EXPECT_EQ(popup.result(), IDOK);
    EXPECT_EQ(popup.GetColor(), PaletteColor(0, 0));
    EXPECT_EQ(owner.applies, 1);
}

TEST(ColorGridTest, ALivePopupColoursTheButtonAndStaysOpen) {
    PopupOwner owner;
    // Declared before the popup that is given its address, so it is destroyed after it.
    CColorButton button(&owner, true, &owner);
    CColorPopupDlg popup(&owner, {0, 0, 10, 10}, &button);
    popup.EnsureInitialized();
    popup.show();
    QTest::mouseClick(popup.GetGrid(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 30));
    // Column 2 starts at 12 + 26 = 38 and row 1 at 23 + 12 = 35, so (40, 42) hits cell (2, 1).
    // This second click works only if the first left the popup open, and each click applies once.
    QTest::mouseClick(popup.GetGrid(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 42));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(button.GetColor(), PaletteColor(2, 1));
    EXPECT_EQ(owner.applies, 2);
}

TEST(ColorGridTest, TheCustomCellTakesTheChosenColourAndCancelKeepsIt) {
    PopupOwner owner;
    CColorGrid grid(&owner);
    grid.resize(200, 96);
    grid.SetColor(0x123456);
    // An empty optional stands for a cancelled choice: the colour set above must survive and the
    // owner must not be told.
    grid.SetCustomColorChooser([](QWidget*, uint32_t) { return std::optional<uint32_t>(); });
    // The point lies above the first palette row, which starts at 23, so no palette cell can take
    // the click.
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
    EXPECT_EQ(grid.GetColor(), 0x123456u);
    EXPECT_EQ(owner.applies, 0);
    // The chooser must be offered the grid's current colour as its start. The colour it returns
    // becomes the new one, with a single Apply, as the cancelled click added none.
    grid.SetCustomColorChooser([](QWidget*, uint32_t start) {
        EXPECT_EQ(start, 0x123456u);
        return std::optional<uint32_t>(0xABCDEF);
    });
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
    EXPECT_EQ(grid.GetColor(), 0xABCDEFu);
    EXPECT_EQ(owner.applies, 1);
}

}  // namespace
}  // namespace tarveny
