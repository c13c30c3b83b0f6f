/*
 * Tests drawing text, frames and borders into a picture, either over the whole picture or inside a
 * rectangle. Glyph shapes depend on the font, so most tests draw on a white or noise background
 * and check what changed: the bounds of the ink, the presence of an exact colour, or whether a
 * frame's bytes differ. The drawing needs a running imaging service, which the fixture's session
 * covers for the length of a test.
 */
#include "core/picture/picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/picture/font_info.h"
#include "platform/imaging/imaging_service.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/ink_bounds.h"

namespace tarveny {
namespace {

using test::FrameBytes;
using test::MakeAnimation;
using test::PixelBytes;
using test::FindInk;
using Ink = test::InkBounds;

// Serves both as the background to draw on and as the reference that FindInk compares with. The
// cast comes first so that the product is computed in size_t and not in 32 bits.
std::vector<uint8_t> White(int32_t width, int32_t height) {
    return std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3, 0xFF);
}

// Looks for an exact match, so blended pixels at glyph edges do not count; an empty block gives
// false.
bool HasPixelOf(const std::vector<uint8_t>& block, uint8_t red, uint8_t green, uint8_t blue) {
    for (std::size_t at = 0; at + 2 < block.size(); at += 3) {
        if (block[at] == red && block[at + 1] == green && block[at + 2] == blue) {
            return true;
        }
    }
    return false;
}

// A style whose text is opaque in DrawTextInRect (alphas are transparencies there).
FontInfo OpaqueInRect() {
    FontInfo style;
    style.fontSize = 20;
    style.fontAlpha = 0;
    style.frameAlpha = 0;
    return style;
}

class PictureTextTest : public ::testing::Test {
protected:
    // Draws on a new white picture and returns the bounds of the pixels that differ from white. A
    // failed draw is recorded but does not end the test, so callers check Empty() before relying
    // on the bounds.
    Ink DrawOnWhite(int32_t width, int32_t height, const FontInfo& style,
                    const std::string& text = "Hello") {
        Picture picture;
        picture.SetPixels(White(width, height), width, height);
        EXPECT_TRUE(picture.DrawTextOnPicture(text, style));
        return FindInk(PixelBytes(picture), White(width, height), width, height);
    }

    // Lives as long as the test object, so a test that stops the service has to start it again
    // before it ends.
    ImagingSession session_;
};

// The two calls read the alphas in opposite ways: the same default style draws solid black over
// the picture and leaves a rectangle untouched.
TEST_F(PictureTextTest, DefaultStyleIsOpaqueOnThePictureAndInvisibleInARectangle) {
    FontInfo style;
    style.fontSize = 24;
    Picture picture;
    picture.SetPixels(White(120, 60), 120, 60);
    ASSERT_TRUE(picture.DrawTextOnPicture("Hello", style));
    EXPECT_TRUE(HasPixelOf(PixelBytes(picture), 0, 0, 0));

    // Replaces the text drawn above with clean white, then clears the flag so that the second call
    // alone can set it.
    picture.SetPixels(White(120, 60), 120, 60);
    picture.SetChanged(false);
    ASSERT_TRUE(picture.DrawTextInRect("Hello", style, 0, 0, 120, 60, FrameCopy::CurrentOnly));
    EXPECT_EQ(PixelBytes(picture), White(120, 60));
    // The picture counts as changed after a successful draw even though no byte differs.
    EXPECT_TRUE(picture.IsChanged());
}

TEST_F(PictureTextTest, RectangleTextChangesOnlyItsRows) {
    FontInfo style = OpaqueInRect();
    style.hasFrame = true;
    // Colours keep red in the low byte, so 0x0000FF is red and 0xFF0000 would be blue.
    style.frameColor = 0x0000FF;
    style.hasBorder = true;
    style.borderColor = 0x00FF00;
    Picture picture;
    picture.SetPixels(White(100, 80), 100, 80);
    ASSERT_TRUE(picture.DrawTextInRect("Clipped text that runs long", style, 10, 20, 60, 30,
                                       FrameCopy::CurrentOnly));
    const Ink ink = FindInk(PixelBytes(picture), White(100, 80), 100, 80);
    ASSERT_FALSE(ink.Empty());
    // The rectangle starts at row 20 and is 30 high, so its last row is 49. The text is too long
    // for it, which would push ink beyond these rows if it were not clipped.
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 49);
    // The frame is red, its outline green.
    EXPECT_TRUE(HasPixelOf(PixelBytes(picture), 255, 0, 0));
    EXPECT_TRUE(HasPixelOf(PixelBytes(picture), 0, 255, 0));
}

TEST_F(PictureTextTest, VerticalTextIsTallerThanWide) {
    FontInfo style;
    style.fontSize = 20;
    // Zero selects vertical text.
    style.direction = 0;
    const Ink ink = DrawOnWhite(150, 200, style, "Vertical");
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.Height(), ink.Width());
}

TEST_F(PictureTextTest, FarAlignmentPutsTheInkRight) {
    FontInfo style;
    style.fontSize = 20;
    const Ink near = DrawOnWhite(200, 60, style, "Ab");
    style.horizontalAlignment = 2;
    const Ink far = DrawOnWhite(200, 60, style, "Ab");
    style.horizontalAlignment = 7;  // not an alignment: stays near
    const Ink other = DrawOnWhite(200, 60, style, "Ab");
    ASSERT_FALSE(near.Empty() || far.Empty());
    // The limits mirror each other in a picture 200 wide: near ink ends before 60, far ink begins
    // after 200 - 60 = 140.
    EXPECT_LT(near.right, 60);
    EXPECT_GT(far.left, 140);
    EXPECT_EQ(other.left, near.left);
}

TEST_F(PictureTextTest, FrameAndBorderFillThePicture) {
    FontInfo style;
    style.fontSize = 12;
    style.hasFrame = true;
    style.hasBorder = true;
    style.frameColor = 0x00FF00;
    style.borderColor = 0xFF0000;
    Picture picture;
    picture.SetPixels(White(20, 20), 20, 20);
    // Empty text still succeeds, and the frame and border are drawn without it.
    ASSERT_TRUE(picture.DrawTextOnPicture("", style));
    const std::vector<uint8_t> pixels = PixelBytes(picture);
    // Copies the three bytes of one pixel; (5, 5) begins at (5 × 20 + 5) × 3 = 315.
    const auto pixelAt = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 20 + x) * 3;
        return std::vector<uint8_t>(pixels.begin() + at, pixels.begin() + at + 3);
    };
    EXPECT_EQ(pixelAt(0, 0), (std::vector<uint8_t>{0, 0, 255}));   // border, blue
    EXPECT_EQ(pixelAt(5, 5), (std::vector<uint8_t>{0, 255, 0}));   // frame, green
}

TEST_F(PictureTextTest, EveryFrameOrTheCurrentOne) {
    FontInfo style = OpaqueInRect();
    Picture picture;
    MakeAnimation(picture, 60, 40, 3);
    // Frame 1 is made current so that drawing on the first frame by mistake would alter frame0.
    picture.SelectFrame(1);
    const std::vector<uint8_t> frame0 = FrameBytes(picture, 0);
    const std::vector<uint8_t> frame1 = FrameBytes(picture, 1);

    ASSERT_TRUE(picture.DrawTextInRect("Hi", style, 0, 0, 60, 40, FrameCopy::CurrentOnly));
    EXPECT_EQ(FrameBytes(picture, 0), frame0);
    EXPECT_NE(FrameBytes(picture, 1), frame1);
    // The current frame exists both in the frame buffer and as the shown pixels; drawing must
    // leave the two equal.
    EXPECT_EQ(FrameBytes(picture, 1), PixelBytes(picture));

    // This draws over the first text, so frame 0, untouched until now, shows that the other frames
    // are reached. Visiting them must not move the current frame away from 1.
    ASSERT_TRUE(picture.DrawTextInRect("Hi", style, 0, 0, 60, 40, FrameCopy::AllFrames));
    EXPECT_NE(FrameBytes(picture, 0), frame0);
    EXPECT_EQ(picture.GetCurrentFrame(), 1);
    EXPECT_EQ(FrameBytes(picture, 1), PixelBytes(picture));
}

TEST_F(PictureTextTest, NothingToDrawOnGivesFalse) {
    const FontInfo style;
    Picture empty;
    EXPECT_FALSE(empty.DrawTextOnPicture("x", style));
    EXPECT_FALSE(empty.DrawTextInRect("x", style, 0, 0, 10, 10, FrameCopy::AllFrames));

    Picture packed;
    // Packed pixels are refused rather than unpacked for drawing.
    packed.SetPixels(White(8, 8), 8, 8, PixelPacking::Packed);
    ASSERT_TRUE(packed.IsPacked());
    EXPECT_FALSE(packed.DrawTextOnPicture("x", style));

    FontInfo tiny;
    tiny.fontSize = 0;
    Picture picture;
    picture.SetPixels(White(8, 8), 8, 8);
    EXPECT_FALSE(picture.DrawTextOnPicture("x", tiny));

    // Stopped last, because the refusals above should come from the picture or the style and not
    // from a missing service. The checks up to Start are EXPECTs, so a failure does not leave the
    // test with the service stopped.
    ImagingService::Stop();
    EXPECT_FALSE(picture.DrawTextOnPicture("x", style));
    EXPECT_FALSE(picture.DrawTextInRect("x", style, 0, 0, 8, 8, FrameCopy::CurrentOnly));
    // Refused calls must leave the pixels as they were.
    EXPECT_EQ(PixelBytes(picture), White(8, 8));
    ASSERT_TRUE(ImagingService::Start());
}

}  // namespace
}  // namespace tarveny
