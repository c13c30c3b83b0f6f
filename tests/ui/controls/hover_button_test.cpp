/*
 * Checks which look a hover button takes, what it draws on a coloured dialog, and how the greyed
 * look is computed. The state choice is tested first as a plain function of five flags, then
 * through a real button. The greying cases work on small RGB buffers with four states side by
 * side, so the expected bytes can be worked out by hand.
 */
#include "ui/controls/hover_button.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace tarveny {
namespace {

TEST(HoverButtonTest, DisabledBeatsEverythingAndPressedBeatsHover) {
    struct StateCase {
        bool enabled, pressed, latched, hover, focused;
        HoverButtonState expected;
    };
    // The rows set flags that compete. Hover and focus give the same look, a latch looks like a
    // press, and the fifth row keeps press and latch set to show that disabling still wins.
    const StateCase cases[] = {
        {true, false, false, false, false, HoverButtonState::Normal},
        {true, false, false, true, false, HoverButtonState::Hover},
        {true, false, false, false, true, HoverButtonState::Hover},
        {false, false, false, true, true, HoverButtonState::Disabled},
        {false, true, true, false, false, HoverButtonState::Disabled},
        {true, true, false, true, false, HoverButtonState::Pressed},
        {true, false, true, true, false, HoverButtonState::Pressed},
    };
    for (const StateCase& c : cases) {
        EXPECT_EQ(ChooseHoverButtonState(c.enabled, c.pressed, c.latched, c.hover, c.focused),
                  c.expected);
    }
}

TEST(HoverButtonTest, TheButtonTakesOneStateOfItsBitmapAndTheLatch) {
    CHoverButton button;
    ASSERT_TRUE(button.LoadBitmap(187));
    EXPECT_EQ(button.size(), QSize(84, 28));
    EXPECT_EQ(button.CurrentState(), HoverButtonState::Normal);
    button.SetPressed(true);
    EXPECT_EQ(button.CurrentState(), HoverButtonState::Pressed);
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentState(), HoverButtonState::Disabled);
    EXPECT_FALSE(button.LoadBitmap(4242));
}

// On a tinted dialog the tint shows around the button's rounded face; the face is the
// bitmap's.
TEST(HoverButtonTest, TheDialogsTintShowsAroundTheFace) {
    const QColor tint(200, 225, 240);
    QWidget dialog;
    dialog.setAutoFillBackground(true);
    QPalette colors = dialog.palette();
    colors.setColor(QPalette::Window, tint);
    dialog.setPalette(colors);
    dialog.resize(120, 60);
    // The dialog is the parent and deletes the button.
    auto* button = new CHoverButton({}, &dialog);
    ASSERT_TRUE(button->LoadBitmap(187));
    button->move(10, 10);
    const QImage picture = dialog.grab().toImage();
    EXPECT_EQ(picture.pixelColor(10, 10), tint) << "the corner outside the face";
    EXPECT_EQ(picture.pixelColor(10 + button->width() - 1, 10 + button->height() - 1), tint);
    Picture bitmap;
    ASSERT_TRUE(bitmap.LoadBitmapResource(187));
    // (42, 14) is the middle of the 84 × 28 face and lies in the bitmap's first state, the one an
    // idle button shows.
    const uint32_t face = bitmap.GetPixelColor(42, 14);
    const QColor inside = picture.pixelColor(10 + 42, 10 + 14);
    // GetPixelColor holds red in the low byte, so the grabbed colour is packed the same way.
    EXPECT_EQ(static_cast<uint32_t>(inside.red() | inside.green() << 8 | inside.blue() << 16), face);
}

// Four states of 2 × 1 pixels: the first state is a key pixel and a colour.
TEST(HoverButtonTest, MakeDisabledImageWritesGreyOverTheThirdState) {
    std::vector<uint8_t> rgb(8 * 1 * 3, 0);
    const uint8_t first[] = {255, 0, 255, 30, 60, 90};
    std::copy(std::begin(first), std::end(first), rgb.begin());
    MakeDisabledStateImage(rgb, 8, 1, 0, 0, 0);
    // The key pixel (taken at 0, 0) stays; 30, 60, 90 has g = 60.
    EXPECT_EQ(rgb[12], 0);
    // Each state is 2 pixels wide, so the third starts at byte 12 and its second pixel at byte 15.
    // Red is 822 / 4 = 205, green and blue are 825 / 4 = 206.
    EXPECT_EQ(rgb[15], (60 + 762) / 4);
    EXPECT_EQ(rgb[16], (60 + 765) / 4);
    EXPECT_EQ(rgb[17], (60 + 765) / 4);
}

TEST(HoverButtonTest, AGreyThatIsAlreadyThereGetsItsBlueMoved) {
    // (254, 254, 254) has g = 254, whose grey is itself: blue becomes
    // ((254 - 259) / 4 rounded down) + 1 = -1, as a byte 255.
    std::vector<uint8_t> rgb(4 * 1 * 3, 0);
    rgb[0] = rgb[1] = rgb[2] = 254;
    // With one pixel per state the third starts at byte 6. The key 0x010101 differs from the
    // pixel, which is therefore greyed and not kept.
    MakeDisabledStateImage(rgb, 4, 1, 0x010101, -1, -1);
    EXPECT_EQ(rgb[6], 254);
    EXPECT_EQ(rgb[7], 254);
    EXPECT_EQ(rgb[8], 255);
}

}  // namespace
}  // namespace tarveny
