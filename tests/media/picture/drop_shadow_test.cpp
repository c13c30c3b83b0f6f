/*
 * Checks that a drop shadow enlarges the picture to hold its rim, places picture and shadow
 * correctly, and leaves the picture alone when it fails. The expected positions follow from the
 * offset: its size is added to the canvas, and its sign decides on which side the room is made.
 * NoisePicture keeps an untouched original beside the picture being changed, which serves both for
 * comparing moved pixels and for checking failures.
 */
#include <gtest/gtest.h>

#include "core/picture/picture.h"
#include "media/picture/drop_shadow.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

constexpr Rgb kShadow{0, 0, 0};
constexpr Rgb kBackground{255, 255, 255};

TEST(DropShadowTest, SetsThePictureOnACanvasWithTheShadowsRim) {
    test::NoisePicture noise(20, 16, 3);
    // The canvas grows by the offset to 25 × 21. The shadow covers columns 5 to 24 and rows 5 to
    // 20, and over the last 3 pixels it fades into the background, so its outermost column and row
    // already show pure background.
    ASSERT_TRUE(DropShadow(noise.picture, 5, 5, kShadow, kBackground, 3, ShadowEdge::Smooth, 0, 0));
    ASSERT_EQ(noise.picture.GetWidth(), 25);
    ASSERT_EQ(noise.picture.GetHeight(), 21);
    EXPECT_EQ(PixelAt(noise.picture, 0, 0), PixelAt(noise.original, 0, 0));
    EXPECT_EQ(PixelAt(noise.picture, 19, 15), PixelAt(noise.original, 19, 15));
    EXPECT_EQ(PixelAt(noise.picture, 22, 1), kBackground);                 // above the shadow
    EXPECT_EQ(PixelAt(noise.picture, 22, 12), (Rgb{84, 84, 84}));  // 2 of 3 pixels in: 255 / 3, truncated
    EXPECT_EQ(PixelAt(noise.picture, 24, 12), kBackground);                // the shadow's edge
    EXPECT_EQ(PixelAt(noise.picture, 12, 20), kBackground);
}

TEST(DropShadowTest, NoisyShadowsRepeatAndBlurRuns) {
    test::NoisePicture first(20, 16, 3);
    test::NoisePicture second(20, 16, 3);
    ASSERT_TRUE(DropShadow(first.picture, -4, 6, kShadow, kBackground, 5, ShadowEdge::Noisy, 2, 1));
    ASSERT_TRUE(DropShadow(second.picture, -4, 6, kShadow, kBackground, 5, ShadowEdge::Noisy, 2, 1));
    EXPECT_EQ(PixelBytes(first.picture), PixelBytes(second.picture));
    // A negative horizontal offset puts the shadow on the left, so the picture itself moves 4
    // columns to the right.
    EXPECT_EQ(PixelAt(first.picture, 4, 0), PixelAt(first.original, 0, 0));
}

TEST(DropShadowTest, AFailedBlurOrAStopKeepsThePicture) {
    // The canvas has 21 rows, so a stop after 3 falls into building it and one after 25 comes 4
    // rows into the blur.
    for (const int32_t rows : {3, 21 + 4}) {  // while the canvas is built; in the blur
        test::NoisePicture noise(20, 16, 3);
        {
            const test::StopAfterRows stop(rows);
            EXPECT_FALSE(DropShadow(noise.picture, 5, 5, kShadow, kBackground, 3, ShadowEdge::Smooth, 1, 0));
        }
        // Compared after the block, when the stop no longer exists. The whole state must match,
        // not just the pixels, so the work cannot be done on the picture itself without undoing
        // it.
        EXPECT_EQ(test::PictureState::Of(noise.picture), test::PictureState::Of(noise.original)) << rows;
    }
    test::NoisePicture soft(20, 16, 3);
    // Fails without any stop: the edge is 0 wide while a blur is asked for.
    EXPECT_FALSE(DropShadow(soft.picture, 5, 5, kShadow, kBackground, 0, ShadowEdge::Smooth, 1, 0));
    EXPECT_TRUE(soft.IsUnchanged());
}

}  // namespace
}  // namespace tarveny
