/*
 * Draws small vector pictures on a canvas and samples single pixels to check fills, holes,
 * gradients, fitting and export. The sample points lie well inside or outside an outline, so
 * smoothed edges do not matter. Canvas pixels read as 0xRRGGBB, while a picture made from them
 * holds red in the low byte.
 */
#include "content/art/art_canvas.h"

#include <gtest/gtest.h>

#include "core/picture/picture.h"

namespace tarveny {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

int ChannelDistance(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift : {0, 8, 16}) {
        // The channels are made signed before subtracting; as unsigned values a negative
        // difference would wrap round.
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

TEST(ArtCanvasTest, FillsTheOutlineAndLeavesTheBackground) {
    ArtCanvas canvas(40, 40, ArtColor::Hex(kWhite));
    VectorArt art;
    art.Add(ArtPath::Rectangle(10, 10, 20, 20), ArtPaint::Solid(ArtColor::Hex(0xFF0000)));
    canvas.Draw(art);
    EXPECT_EQ(canvas.PixelAt(20, 20), 0xFF0000u);
    EXPECT_EQ(canvas.PixelAt(5, 5), kWhite);
}

TEST(ArtCanvasTest, AnInnerContourCutsAHole) {
    ArtCanvas canvas(40, 40, ArtColor::Hex(kWhite));
    ArtPath ring = ArtPath::Circle({20, 20}, 18);
    // Both circles are built the same way, so the hole must not depend on the inner one being
    // reversed first.
    ring.Append(ArtPath::Circle({20, 20}, 8));
    VectorArt art;
    art.Add(ring, ArtPaint::Solid(ArtColor::Hex(0x0000FF)));
    canvas.Draw(art);
    EXPECT_EQ(canvas.PixelAt(20, 20), kWhite);
    EXPECT_EQ(canvas.PixelAt(20, 6), 0x0000FFu);
}

TEST(ArtCanvasTest, GradientsRunFromTheirFirstColourToTheirLast) {
    ArtCanvas canvas(100, 10, ArtColor::Hex(kWhite));
    VectorArt art;
    art.Add(ArtPath::Rectangle(0, 0, 100, 10),
            ArtPaint::Linear({0, 0}, {100, 0}, std::vector<ArtColor>{ArtColor::Hex(0x000000), ArtColor::Hex(0xFFFFFF)}));
    canvas.Draw(art);
    EXPECT_LE(ChannelDistance(canvas.PixelAt(0, 5), 0x000000), 8);
    EXPECT_LE(ChannelDistance(canvas.PixelAt(99, 5), 0xFFFFFF), 8);
    // The middle of pixel 50 is at 50.5 of 100, which gives about 129; the tolerance leaves room
    // for rounding.
    EXPECT_LE(ChannelDistance(canvas.PixelAt(50, 5), 0x808080), 12);
}

TEST(ArtCanvasTest, DrawFittedCentresTheArtInsideTheMargin) {
    ArtCanvas canvas(100, 60, ArtColor::Hex(kWhite));
    VectorArt art;
    art.Add(ArtPath::Rectangle(1000, 1000, 10, 10), ArtPaint::Solid(ArtColor::Hex(0x00FF00)));
    canvas.DrawFitted(art, 10);
    EXPECT_EQ(canvas.PixelAt(50, 30), 0x00FF00u);
    EXPECT_EQ(canvas.PixelAt(50, 5), kWhite);
    // The margin leaves 80 by 40, so the square grows evenly to 40 by 40 and covers x 30 to 70.
    // This point is inside the margin but left of the art, and would be green if the art were
    // stretched.
    EXPECT_EQ(canvas.PixelAt(15, 30), kWhite);
}

TEST(ArtCanvasTest, CopiesItsPixelsIntoAPicture) {
    ArtCanvas canvas(8, 4, ArtColor::Hex(0x102030));
    Picture picture;
    canvas.CopyTo(picture);
    ASSERT_EQ(picture.GetWidth(), 8);
    ASSERT_EQ(picture.GetHeight(), 4);
    // Colour values hold red in the low byte.
    EXPECT_EQ(picture.GetPixelColor(7, 3), 0x302010u);
    Picture decoded;
    ASSERT_TRUE(decoded.LoadJpegFromMemory(canvas.EncodeJpeg(90)));
    EXPECT_EQ(decoded.GetWidth(), 8);
}

}  // namespace
}  // namespace tarveny
