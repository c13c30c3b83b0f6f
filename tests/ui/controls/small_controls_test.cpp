// The skin label's cut, the module version, the bitmap view, the picture check, the menu
// button and the framed panel.
#include <QTest>

#include "ui/controls/bitmap_view.h"
#include "ui/controls/framed_panel_view.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/module_version.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_label.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

TEST(SkinLabelTest, EvenHalvesCutAsWrittenAndOddHalvesStopAtTheirLastColumn) {
    const SkinLabelCut even = CutSkinLabelHalf(40, 24);
    EXPECT_EQ(even.capWidth, 17);
    EXPECT_EQ(even.leftCap.left, 0);
    // Right ends are exclusive, so the left cap is columns 0 to 17 and the right cap 21 to 39.
    // Columns 18 and 20, beside the middle one, belong to no piece.
    EXPECT_EQ(even.leftCap.right, 18);
    EXPECT_EQ(even.middleColumn, 19);
    EXPECT_EQ(even.rightCap.left, 21);
    EXPECT_EQ(even.rightCap.right, 40);
    const SkinLabelCut odd = CutSkinLabelHalf(41, 24);
    EXPECT_EQ(odd.middleColumn, 20);
    EXPECT_EQ(odd.rightCap.left, 22);
    EXPECT_EQ(odd.rightCap.right, 41) << "2k + 3 = 41 lies one past the half";
}

TEST(ModuleVersionTest, IsAtLeastComparesTheMostSignificantPartFirst) {
    struct VersionCase {
        ModuleVersion::Parts version, wanted;
        bool expected;
    };
    const VersionCase cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, true},
        {{5, 0, 0, 0}, {4, 9, 9, 9}, true},
        {{4, 9, 9, 9}, {5, 0, 0, 0}, false},
        {{1, 2, 3, 4}, {1, 2, 3, 5}, false},
        {{1, 3, 0, 0}, {1, 2, 9, 9}, true},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(ModuleVersion::IsAtLeast(c.version, c.wanted), c.expected);
    }
}

TEST(ModuleVersionTest, TheProgramReportsItsOwnVersionAndNamedModulesNone) {
    ModuleVersion version;
    ModuleVersion::Parts parts{};
    ASSERT_TRUE(version.GetVersion("", parts));
    EXPECT_EQ(parts, (ModuleVersion::Parts{1, 0, 0, 0}));
    EXPECT_TRUE(version.IsAtLeast("", {1, 0, 0, 0}));
    EXPECT_FALSE(version.IsAtLeast("", {1, 0, 0, 1}));
    EXPECT_FALSE(version.Read("libc.so.6"));
    EXPECT_FALSE(GetDllVersion("shell32.dll", parts));
    // Asked after a failed Read, so the code page does not depend on a module having been read.
    EXPECT_EQ(version.GetCodePage(), 1252);
}

TEST(BitmapViewTest, ATwoBitmapViewShowsATillToldOtherwise) {
    CBitmapView two(237, 245);
    EXPECT_TRUE(two.ShowsFirst());
    two.SetShowFirst(false);
    EXPECT_FALSE(two.ShowsFirst());
    CBitmapView one(237);
    // With a single bitmap there is nothing to switch to, so the request must be ignored.
    one.SetShowFirst(false);
    EXPECT_TRUE(one.ShowsFirst());
    EXPECT_EQ(one.GetPictureA().GetWidth(), 120);
}

// Drawn at the screen scales the program runs at, over a marker colour that must not show.
TEST(FramedPanelViewTest, AWhitePanelFramedLeftBottomAndRightWithNothingLeftUnpainted) {
    QWidget owner;
    CFramedPanelView panel(&owner);
    panel.resize(90, 80);
    const QRgb marker = qRgb(255, 0, 255);
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        QImage image(90 * scale, 80 * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(marker);
        // The panel is drawn without being shown; the image's pixel ratio makes it paint at the
        // scale under test.
        panel.render(&image);
        int64_t unpainted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Every device pixel is counted, because a fill or line that covers only whole
                // logical pixels wrongly at scale 2 could leave a thin strip of marker.
                unpainted += image.pixel(x, y) == marker ? 1 : 0;
            }
        }
        EXPECT_EQ(unpainted, 0);
        const int middle = 40 * scale;
        EXPECT_EQ(image.pixel(0, middle), qRgb(0, 0, 0)) << "left line";
        // The last logical column is 89. At scale 2 that is device column 178, the first of the
        // line's two.
        EXPECT_EQ(image.pixel(89 * scale, middle), qRgb(0, 0, 0)) << "right line";
        EXPECT_EQ(image.pixel(45 * scale, 79 * scale), qRgb(0, 0, 0)) << "bottom line";
        EXPECT_EQ(image.pixel(45 * scale, 0), qRgb(255, 255, 255)) << "no line along the top";
        EXPECT_EQ(image.pixel(45 * scale, middle), qRgb(255, 255, 255)) << "inside";
    }
}

TEST(PictureCheckTest, LooksFollowStateCheckAndEnabling) {
    // The index is the look, 0 normal, 1 pressed, 2 hover, plus 4 when checked. Disabled replaces
    // the look by 3, so a checked and disabled box gives 4 + 3 = 7 and a hover on a disabled box
    // does not show.
    EXPECT_EQ(PictureCheckImage(CheckLook::Normal, false, true), 0);
    EXPECT_EQ(PictureCheckImage(CheckLook::Pressed, false, true), 1);
    EXPECT_EQ(PictureCheckImage(CheckLook::Hover, true, true), 6);
    EXPECT_EQ(PictureCheckImage(CheckLook::Hover, false, false), 3);
    EXPECT_EQ(PictureCheckImage(CheckLook::Normal, true, false), 7);
    CPictureCheck check;
    check.SetCheck(true);
    EXPECT_EQ(check.CurrentImage(), 4);
    check.Enable(false);
    EXPECT_EQ(check.CurrentImage(), 7);
}

}  // namespace
}  // namespace tarveny

namespace tarveny {
namespace {

// Stands in for the window that receives a button's commands, and keeps their ids in the order
// they arrive.
class CommandRecorder final : public CAppDialog {
public:
    CommandRecorder() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    std::vector<int32_t> commands;
    void OnCommand(int32_t id, int32_t) override { commands.push_back(id); }
};

TEST(MenuButtonTest, AClickSendsTheCommandAndTheArrowNeedsItems) {
    CommandRecorder window;
    // Declared after the window that becomes its parent, so it goes first and is not deleted by
    // the window.
    CMenuButton button;
    button.Create("Open", QRect(0, 0, 110, 28), &window, &window, 7);
    EXPECT_FALSE(button.IsInArrowPart(105)) << "no arrow without items";
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 14));
    EXPECT_EQ(window.commands, (std::vector<int32_t>{7}));
    button.AppendItem(101, "Open as a copy");
    button.AppendSeparator();
    // Once there are items, the arrow part is the last 13 columns: 97 belongs to it and 96 does
    // not.
    EXPECT_TRUE(button.IsInArrowPart(110 - 13));
    EXPECT_FALSE(button.IsInArrowPart(110 - 14));
    // The front action is item 101, as it was appended before the separator. Triggering it
    // directly tests the command without opening the menu on screen.
    button.Menu().actions().front()->trigger();
    EXPECT_EQ(window.commands, (std::vector<int32_t>{7, 101}));
}

}  // namespace
}  // namespace tarveny
