/*
 * Canvas operations change the size of a picture by moving a window over the old pixels and
 * filling what lies outside. The fixture holds a noise picture with its untouched original, so a
 * result can be checked by looking up where each pixel came from. Cropping is tested with
 * separate, identical and empty sources. The two crop calls read their corners differently: one
 * includes the far corner, the scaling one does not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

constexpr Rgb kFill{1, 2, 3};

class CanvasTest : public ::testing::Test {
  protected:
    // The new pixel (x, y) is the old one at (x + dx, y + dy), or the fill colour.
    void ExpectShiftedCopy(int32_t dx, int32_t dy) const {
        for (int32_t y = 0; y < picture_.GetHeight(); ++y) {
            for (int32_t x = 0; x < picture_.GetWidth(); ++x) {
                const int32_t oldX = x + dx;
                const int32_t oldY = y + dy;
                // 5 and 4 are the size of the original, so this helper fits only pictures made
                // from the fixture's noise.
                const bool inside = oldX >= 0 && oldX < 5 && oldY >= 0 && oldY < 4;
                EXPECT_EQ(PixelAt(picture_, x, y), inside ? PixelAt(original_, oldX, oldY) : kFill)
                    << x << "," << y;
            }
        }
    }

    // Declared before the two references, because members are initialised in this order and the
    // references bind to its pictures.
    test::NoisePicture noise_{5, 4, 81};
    Picture& picture_ = noise_.picture;
    Picture& original_ = noise_.original;
};

TEST_F(CanvasTest, ResizeCanvasCopiesTheOverlapAndFillsTheRest) {
    ASSERT_TRUE(ResizeCanvas(picture_, 7, 3, -1, 2, kFill));
    EXPECT_EQ(picture_.GetWidth(), 7);
    EXPECT_EQ(picture_.GetHeight(), 3);
    // The window starts at old (-1, 2): columns 0 and 6 and the last row fall outside and take the
    // fill colour.
    ExpectShiftedCopy(-1, 2);
}

TEST_F(CanvasTest, ResizeCanvasFarAwayGivesOnlyTheColour) {
    // The window lies far from the picture on both axes, so nothing overlaps, and adding the
    // offsets must not wrap back into it.
    ASSERT_TRUE(ResizeCanvas(picture_, 3, 3, 2'000'000'000, -2'000'000'000, kFill));
    EXPECT_TRUE(IsSolid(picture_, kFill));
}

TEST_F(CanvasTest, CenterOnCanvasCropsAndPads) {
    ASSERT_TRUE(CenterOnCanvas(picture_, 9, 2, kFill));
    EXPECT_EQ(picture_.GetWidth(), 9);
    EXPECT_EQ(picture_.GetHeight(), 2);
    ExpectShiftedCopy(-2, 1);  // (5 − 9) / 2 and (4 − 2) / 2
}

TEST_F(CanvasTest, CenterOnCanvasMakesEmptySidesOnePixel) {
    ASSERT_TRUE(CenterOnCanvas(picture_, 0, -5, kFill));
    EXPECT_EQ(picture_.GetWidth(), 1);
    EXPECT_EQ(picture_.GetHeight(), 1);
    // With one pixel left, the offsets are (5 - 1) / 2 = 2 and (4 - 1) / 2 = 1, cut from 1.5.
    EXPECT_EQ(PixelAt(picture_, 0, 0), PixelAt(original_, 2, 1));
}

TEST_F(CanvasTest, AddMarginsPadsAndNegativeMarginsCrop) {
    ASSERT_TRUE(AddMargins(picture_, 1, 2, 0, 1, kFill));
    EXPECT_EQ(picture_.GetWidth(), 8);
    EXPECT_EQ(picture_.GetHeight(), 5);
    // Two columns on the left and one on the right make 5 into 8; one row on top makes 4 into 5.
    ExpectShiftedCopy(-2, -1);

    Picture cropped;
    // Starts again from the original, since picture_ already has its margins.
    cropped.CopyFrom(original_, FrameCopy::CurrentOnly);
    ASSERT_TRUE(AddMargins(cropped, -1, -1, -1, -1, kFill));
    EXPECT_EQ(cropped.GetWidth(), 3);
    EXPECT_EQ(cropped.GetHeight(), 2);
    EXPECT_EQ(PixelAt(cropped, 0, 0), PixelAt(original_, 1, 1));
    // Cutting one pixel all round leaves 3 by 2 pixels, so the last one, (2, 1), was (3, 2)
    // before.
    EXPECT_EQ(PixelAt(cropped, 2, 1), PixelAt(original_, 3, 2));

    // Taking 10 from a width of 3 and a height of 2 would go below zero; both sides stop at one
    // pixel.
    ASSERT_TRUE(AddMargins(cropped, -10, 0, 0, -10, kFill));
    EXPECT_EQ(cropped.GetWidth(), 1);
    EXPECT_EQ(cropped.GetHeight(), 1);
}

TEST_F(CanvasTest, CropFromCopiesTheHeldRectangle) {
    Picture crop;
    // The target starts with three frames and a mask of its own, to show that cropping discards
    // both.
    test::MakeAnimation(crop, 2, 2, 3);
    crop.CreateEmptyMask();
    // Clamped to the source, the rectangle runs from (0, 1) to (3, 3). Both corners are included,
    // hence 4 by 3.
    ASSERT_TRUE(CropFrom(crop, original_, -3, 1, 3, 9));
    EXPECT_EQ(crop.GetWidth(), 4);
    EXPECT_EQ(crop.GetHeight(), 3);
    EXPECT_EQ(crop.GetFrameCount(), 1);
    EXPECT_TRUE(crop.HasNoMask());
    EXPECT_EQ(PixelAt(crop, 0, 0), PixelAt(original_, 0, 1));
    EXPECT_EQ(PixelAt(crop, 3, 2), PixelAt(original_, 3, 3));
}

TEST_F(CanvasTest, CropFromItself) {
    // Source and target are the same object, so the pixels must be read before the old ones are
    // replaced.
    ASSERT_TRUE(CropFrom(picture_, picture_, 1, 1, 2, 2));
    EXPECT_EQ(picture_.GetWidth(), 2);
    EXPECT_EQ(PixelAt(picture_, 1, 1), PixelAt(original_, 2, 2));
}

TEST_F(CanvasTest, CropFromRefusesOnePixelWideRectangles) {
    // The second pair is in reverse order, and 4 to 9 is clamped to the single column 4.
    for (const auto& [x1, x2] : {std::pair{2, 2}, std::pair{3, 1}, std::pair{4, 9}}) {
        EXPECT_FALSE(CropFrom(picture_, original_, x1, 0, x2, 3));
    }
    EXPECT_EQ(PixelBytes(picture_), PixelBytes(original_));
}

TEST_F(CanvasTest, CropAndScaleFromWalksFromTheSmallerCorner) {
    Picture ordered;
    Picture reversed;
    ASSERT_TRUE(CropAndScaleFrom(ordered, original_, 1, 1, 3, 3, 0, 2, 2));
    ASSERT_TRUE(CropAndScaleFrom(reversed, original_, 3, 3, 1, 1, 0, 2, 2));
    EXPECT_EQ(PixelBytes(reversed), PixelBytes(ordered));
    EXPECT_EQ(PixelAt(ordered, 0, 0), PixelAt(original_, 1, 1));
    // The step is (3 - 1) / 2 = 1, so the second pixel reads column 2 and corner 3 is not reached.
    EXPECT_EQ(PixelAt(ordered, 1, 1), PixelAt(original_, 2, 2));
    EXPECT_EQ(ordered.GetFrameCount(), 1);
}

TEST_F(CanvasTest, CropAndScaleFromOutsideTakesTheOutsideColour) {
    // The sampling mode is read from the source. Nearest sampling avoids mixing the last column
    // with the outside colour.
    original_.SetSamplingMode(Picture::kNearestSampling);
    ASSERT_TRUE(CropAndScaleFrom(picture_, original_, 3, 2, 9, 4, MakeColorRef(1, 2, 3), 3, 1));
    EXPECT_EQ(PixelAt(picture_, 0, 0), PixelAt(original_, 3, 2));
    // The step is (9 - 3) / 3 = 2, giving columns 3, 5 and 7, of which only 3 is inside.
    EXPECT_EQ(PixelAt(picture_, 1, 0), kFill);  // x = 5
    EXPECT_EQ(PixelAt(picture_, 2, 0), kFill);
}

TEST_F(CanvasTest, CropAndScaleFromItselfAndFromNothing) {
    ASSERT_TRUE(CropAndScaleFrom(picture_, picture_, 0, 0, 5, 4, 0, 5, 4));
    EXPECT_EQ(PixelBytes(picture_), PixelBytes(original_));
    Picture empty;
    // A source without pixels is no error: all positions count as outside.
    ASSERT_TRUE(CropAndScaleFrom(picture_, empty, 0, 0, 5, 4, MakeColorRef(1, 2, 3), 2, 2));
    EXPECT_TRUE(IsSolid(picture_, kFill));
}

}  // namespace
}  // namespace tarveny
