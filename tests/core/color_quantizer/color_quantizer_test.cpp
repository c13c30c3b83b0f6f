/*
 * Feeds small made-up pictures to a colour quantizer and checks the palette and the
 * colour-to-index lookup it produces. Pictures go in either as packed red, green, blue bytes
 * through AddPixels or as a described bitmap through FromBitmap. Both calls can refuse their
 * input, so the tests assert success before they read results. The median cut tests cover box
 * means, progress reports and colours that must survive unchanged, and the octree tests cover
 * merging, pixel weights and row order.
 */
#include "core/color_quantizer/color_quantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "core/progress_hooks.h"
#include "tests/core/color/rgb_printing.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using Palette = std::vector<Rgb>;

// One row holding each colour count times.
Bytes PixelsOf(const Palette& colors, int count = 1) {
    // The bytes are packed as red, green, blue with no padding, so a picture of n pixels takes
    // exactly 3n bytes.
    Bytes rgb;
    for (const Rgb& color : colors) {
        for (int i = 0; i < count; ++i) {
            rgb.insert(rgb.end(), {color.red, color.green, color.blue});
        }
    }
    return rgb;
}

// Gives the width to pass with a height of 1, which makes the whole buffer a single row.
int32_t PixelCount(const Bytes& rgb) {
    return static_cast<int32_t>(rgb.size() / 3);
}

// n distinct colours spread over the cube.
Palette SpreadColors(int n) {
    Palette colors;
    // For i = 7 this gives (3, 135, 91), as 259 % 256 = 3, 637 % 251 = 135 and 91 % 241 = 91. The
    // three moduli share no factor, so colours do not repeat at the sizes used here even though
    // red alone repeats after 256. The first colour is black.
    for (int i = 0; i < n; ++i) {
        colors.push_back({static_cast<uint8_t>(i * 37 % 256), static_cast<uint8_t>(i * 91 % 251),
                          static_cast<uint8_t>(i * 13 % 241)});
    }
    return colors;
}

TEST(ColorQuantizerTest, FewColoursAreThePaletteInIndexOrder) {
    // Three colours fit into 16 entries, so nothing is averaged. They come out sorted by red, then
    // green, then blue, whatever their order in the picture.
    const Bytes rgb = PixelsOf({{200, 0, 0}, {0, 0, 9}, {0, 5, 0}}, 4);
    ColorQuantizer quantizer(16, 4, QuantizerMode::MedianCut);
    ASSERT_TRUE(quantizer.AddPixels(rgb, PixelCount(rgb), 1));
    EXPECT_EQ(quantizer.GetColorCount(), 3);
    EXPECT_EQ(quantizer.GetPalette(), (Palette{{0, 0, 9}, {0, 5, 0}, {200, 0, 0}}));
    EXPECT_EQ(quantizer.GetPaletteIndex({200, 0, 0}), 2);
    // A colour the picture did not hold has no index; the lookup does not fall back to the nearest
    // entry.
    EXPECT_EQ(quantizer.GetPaletteIndex({1, 1, 1}), std::nullopt);
}

TEST(ColorQuantizerTest, EveryBoxColourIsTheMeanOfItsDistinctColours) {
    const Palette colors = SpreadColors(1000);
    // Frequent colours do not weigh more: the mean is over distinct colours.
    Bytes rgb = PixelsOf(colors);
    // Black, the first colour, now occurs 501 times. A mean weighted by pixels would pull its box
    // almost to black and fail the comparison below.
    const Bytes heavy = PixelsOf({colors[0]}, 500);
    rgb.insert(rgb.end(), heavy.begin(), heavy.end());

    ColorQuantizer quantizer(256, 8, QuantizerMode::MedianCut);
    ASSERT_TRUE(quantizer.AddPixels(rgb, PixelCount(rgb), 1));
    ASSERT_LE(quantizer.GetColorCount(), 256);
    // The lower bound stops a quantizer that gives up after a few cuts from passing with a handful
    // of coarse boxes.
    ASSERT_GT(quantizer.GetColorCount(), 128);

    std::map<int32_t, std::vector<Rgb>> boxes;
    std::map<uint32_t, bool> distinct;
    for (const Rgb& color : colors) {
        // A colour joins its box only the first time it is met, since a repeat would weigh twice
        // in the expected mean.
        if (distinct.emplace(ToColorRef(color), true).second) {
            const auto index = quantizer.GetPaletteIndex(color);
            ASSERT_TRUE(index.has_value());
            boxes[*index].push_back(color);
        }
    }
    // Each palette entry must have at least one source colour: an entry that no colour maps to
    // would make the palette larger than the set of boxes.
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(quantizer.GetColorCount()));
    for (const auto& [index, members] : boxes) {
        uint32_t red = 0, green = 0, blue = 0;
        for (const Rgb& color : members) {
            red += color.red;
            green += color.green;
            blue += color.blue;
        }
        // The expected means use whole-number division and so round down: a red sum of 7 over two
        // colours gives 3.
        const auto n = static_cast<uint32_t>(members.size());
        EXPECT_EQ(quantizer.GetPalette()[static_cast<std::size_t>(index)],
                  (Rgb{static_cast<uint8_t>(red / n), static_cast<uint8_t>(green / n),
                       static_cast<uint8_t>(blue / n)}))
            << "box " << index;
    }
}

// Sorted on red, (0, 0, 0) (0, 0, 1) | (100, 0, 0) (101, 0, 0): neither half splits again.
// In each, the running sum reaches half the total at the first colour, which would leave
// the first part empty, so the cut stops with fewer boxes than the maximum.
TEST(ColorQuantizerTest, NeighbouringValuesStayInOneBox) {
    const Bytes rgb = PixelsOf({{0, 0, 0}, {0, 0, 1}, {100, 0, 0}, {101, 0, 0}});
    ColorQuantizer quantizer(3, 8, QuantizerMode::MedianCut);
    ASSERT_TRUE(quantizer.AddPixels(rgb, PixelCount(rgb), 1));
    // Means round down, so reds 100 and 101 give 100, and blues 0 and 1 give 0.
    EXPECT_EQ(quantizer.GetPalette(), (Palette{{0, 0, 0}, {100, 0, 0}}));
    EXPECT_EQ(quantizer.GetPaletteIndex({101, 0, 0}), 1);
    EXPECT_EQ(quantizer.GetPaletteIndex({0, 0, 1}), 0);
}

TEST(ColorQuantizerTest, MedianCutReportsProgressAndIgnoresTheAnswer) {
    const Bytes rgb = PixelsOf(SpreadColors(500));
    // The reference palette is made before the hook exists, so the comparison shows that being
    // watched does not change the result.
    ColorQuantizer unhooked(16, 4, QuantizerMode::MedianCut);
    ASSERT_TRUE(unhooked.AddPixels(rgb, PixelCount(rgb), 1));

    std::vector<double> fractions;
    ScopedProgressHook hook([&fractions](std::string_view text, double fraction) {
        EXPECT_EQ(text, "Generating optimal palette");
        fractions.push_back(fraction);
        // A false answer must not stop the cut: AddPixels still has to succeed and give the same
        // palette.
        return false;
    });
    ColorQuantizer hooked(16, 4, QuantizerMode::MedianCut);
    ASSERT_TRUE(hooked.AddPixels(rgb, PixelCount(rgb), 1));
    EXPECT_EQ(hooked.GetPalette(), unhooked.GetPalette());
    ASSERT_FALSE(fractions.empty());
    // Equal neighbours are allowed here, so progress may stand still between two reports but may
    // not go back.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_GT(fractions.front(), 0.0);
    EXPECT_LE(fractions.back(), 1.0);
}

// One choice of kept colours and the palette end it must lead to. The tail lists the kept colours
// in the order first, second, without repeats.
struct KeptCase {
    const char* name;
    int32_t maxColors;
    // An empty optional leaves that slot without a kept colour; either slot may be filled alone.
    std::optional<ColorRef> first;
    std::optional<ColorRef> second;
    Palette tail;  // what the palette ends with, each colour once
    // Set where the maximum leaves no room for any other colour, so the palette must equal the
    // tail exactly.
    bool tailIsWholePalette;
};

void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptColorTest : public ::testing::TestWithParam<KeptCase> {};

// A picture of more colours than any maximum here, black and white among them.
TEST_P(KeptColorTest, KeptColoursEndThePaletteWithinTheMaximum) {
    // SpreadColors already starts with black, so black occurs twice in this picture and must still
    // end up in the palette once.
    Palette colors = SpreadColors(40);
    colors.push_back({0, 0, 0});
    colors.push_back({255, 255, 255});
    const Bytes rgb = PixelsOf(colors);
    const KeptCase& kept = GetParam();
    ColorQuantizer quantizer(kept.maxColors, 4, QuantizerMode::MedianCut);
    ASSERT_TRUE(quantizer.AddPixels(rgb, PixelCount(rgb), 1, kept.first, kept.second));
    const Palette& palette = quantizer.GetPalette();
    // Kept colours count towards the maximum: with 16 entries and two of them kept, at most 14 are
    // left for the rest.
    ASSERT_LE(palette.size(), static_cast<std::size_t>(kept.maxColors));
    if (kept.tailIsWholePalette) {
        EXPECT_EQ(palette, kept.tail);
        return;
    }
    // The comparison is strict because the other colours of the picture must still get entries in
    // front of the kept ones.
    ASSERT_GT(palette.size(), kept.tail.size());
    EXPECT_EQ(Palette(palette.end() - static_cast<std::ptrdiff_t>(kept.tail.size()), palette.end()),
              kept.tail);
    for (const Rgb& color : kept.tail) {
        // A kept colour must not also appear as an ordinary box, and its lookup must lead to its
        // own entry. In a full palette of 16 with white and black kept, white is found at 14 and
        // black at 15.
        EXPECT_EQ(std::count(palette.begin(), palette.end(), color), 1);
        EXPECT_EQ(quantizer.GetPaletteIndex(color),
                  std::find(palette.begin(), palette.end(), color) - palette.begin());
    }
}

constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);

// The last argument names each test after its case. GoogleTest needs those names to be unique and
// made of letters, digits or underscores, so a new case name may not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptColorTest,
    ::testing::Values(
        KeptCase{"WhiteThenBlack", 16, kWhite, kBlack, {{255, 255, 255}, {0, 0, 0}}, false},
        // Two entries and two kept colours: exactly those two (a 1-bit save keeps black).
        KeptCase{"TwoColoursAreTheKeptOnes", 2, kWhite, kBlack, {{255, 255, 255}, {0, 0, 0}}, true},
        KeptCase{"OneColourIsTheFirstKept", 1, kBlack, kWhite, {{0, 0, 0}}, true},
        KeptCase{"SameColourTwiceIsHeldOnce", 16, kWhite, kWhite, {{255, 255, 255}}, false},
        KeptCase{"OnlyTheSecondKept", 16, std::nullopt, kBlack, {{0, 0, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorQuantizerTest, KeptColoursMissingFromThePictureAreNotAdded) {
    const Bytes rgb = PixelsOf(SpreadColors(40));
    ColorQuantizer quantizer(16, 4, QuantizerMode::MedianCut);
    // No colour in the picture has a red of 1: that first happens at i = 173, where 173 × 37 = 25
    // × 256 + 1, and i stops at 39 here.
    ASSERT_TRUE(quantizer.AddPixels(rgb, PixelCount(rgb), 1, MakeColorRef(1, 2, 3)));
    const Palette& palette = quantizer.GetPalette();
    EXPECT_EQ(std::count(palette.begin(), palette.end(), Rgb{1, 2, 3}), 0);
}

TEST(ColorQuantizerTest, OctreeKeepsToTheMaximum) {
    const Bytes rgb = PixelsOf(SpreadColors(300));
    ColorQuantizer quantizer(256, 8, QuantizerMode::Octree);
    ASSERT_TRUE(quantizer.AddPixels(rgb, PixelCount(rgb), 1));
    EXPECT_LE(quantizer.GetColorCount(), 256);
    // Merging a node can fold up to eight leaves into one, so the count may land below 256. The
    // bound only rules out a tree that collapses much too far.
    EXPECT_GT(quantizer.GetColorCount(), 64);
    // Colours whose leaves were merged must still resolve to an entry inside the palette, not just
    // those that kept a leaf of their own.
    for (const Rgb& color : SpreadColors(300)) {
        const auto index = quantizer.GetPaletteIndex(color);
        ASSERT_TRUE(index.has_value());
        ASSERT_LT(*index, quantizer.GetColorCount());
    }
}

TEST(ColorQuantizerTest, OctreeWithRoomKeepsEveryColourInTreeOrder) {
    // The colours go in as red, blue, green but come out by child index: blue is 1, green is 2 and
    // red is 4.
    const Bytes rgb = PixelsOf({{255, 0, 0}, {0, 0, 255}, {0, 255, 0}});
    ColorQuantizer quantizer(256, 8, QuantizerMode::Octree);
    ASSERT_TRUE(quantizer.AddPixels(rgb, PixelCount(rgb), 1));
    // Child index = red bit × 4 + green bit × 2 + blue bit.
    EXPECT_EQ(quantizer.GetPalette(), (Palette{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}));
}

TEST(ColorQuantizerTest, OctreeFromABitmapWeighsEveryPixel) {
    // Three black pixels and one white in a 32-bit bitmap; one colour allowed.
    const Bytes bits{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    BitmapDescription bitmap;
    bitmap.bits = bits;
    bitmap.width = 4;
    bitmap.height = 1;
    bitmap.stride = 16;
    bitmap.bitsPerPixel = 32;
    ColorQuantizer weighted(1, 1, QuantizerMode::Octree);
    ASSERT_TRUE(weighted.FromBitmap(bitmap));
    // All four pixels count: (3 × 0 + 255) / 4 = 63.75, rounded down to 63.
    EXPECT_EQ(weighted.GetPalette(), (Palette{{63, 63, 63}}));

    // AddPixels counts each distinct colour once.
    ColorQuantizer distinct(1, 1, QuantizerMode::Octree);
    const Bytes rgb = PixelsOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}});
    ASSERT_TRUE(distinct.AddPixels(rgb, 4, 1));
    // Black counts once despite its three pixels, so the mean is (0 + 255) / 2 = 127.5, rounded
    // down to 127.
    EXPECT_EQ(distinct.GetPalette(), (Palette{{127, 127, 127}}));
}

struct BitmapCase {
    const char* name;
    int32_t bitsPerPixel;
    Bytes bits;  // one row of two pixels, padded
    // Without masks the default layout of the depth applies: 5-5-5 at 16 bits, and blue, green,
    // red and an unused byte at 32 bits.
    std::optional<ColorMasks> masks;
    // Listed in the quantizer's sorted order, not in pixel order: the EightBits row holds indexes
    // 2 and 1, yet the colour of entry 1 comes first.
    Palette expected;
};

void PrintTo(const BitmapCase& c, std::ostream* out) {
    *out << c.name;
}

class FromBitmapTest : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(FromBitmapTest, ReadsThePixelsOfEachDepth) {
    const Palette palette{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    BitmapDescription bitmap;
    bitmap.bits = GetParam().bits;
    bitmap.width = 2;
    bitmap.height = 1;
    // With a single row the stride is the whole buffer: 4 bytes for the depths up to 16 and 8
    // bytes for the deeper ones.
    bitmap.stride = static_cast<int64_t>(GetParam().bits.size());
    bitmap.bitsPerPixel = GetParam().bitsPerPixel;
    bitmap.palette = palette;
    bitmap.masks = GetParam().masks;
    // Two pixels never reach the maximum of 256, so no averaging hides a wrongly read component.
    ColorQuantizer quantizer(256, 8, QuantizerMode::MedianCut);
    ASSERT_TRUE(quantizer.FromBitmap(bitmap));
    EXPECT_EQ(quantizer.GetPalette(), GetParam().expected);
}

// Indexed pixels are read from the high bits down: 0x27 holds index 2, then index 7, which lies
// past the three palette entries and reads as black. Deeper pixels are little-endian, so bytes 1,
// 2, 3 are blue 1, green 2, red 3. Masked components are scaled to 8 bits by shifting: in 5-6-5 a
// full green is 63 × 4 = 252 and a full red 31 × 8 = 248, while a 10-bit 1023 drops two bits to
// 255.
INSTANTIATE_TEST_SUITE_P(
    Depths, FromBitmapTest,
    ::testing::Values(
        BitmapCase{"OneBit", 1, {0b01000000, 0, 0, 0}, std::nullopt, {{10, 20, 30}, {40, 50, 60}}},
        BitmapCase{"FourBits", 4, {0x27, 0, 0, 0}, std::nullopt, {{0, 0, 0}, {70, 80, 90}}},
        BitmapCase{"EightBits", 8, {2, 1, 0, 0}, std::nullopt, {{40, 50, 60}, {70, 80, 90}}},
        // 0x7FFF is white in 5-5-5; each 5-bit component moves up by 3.
        BitmapCase{"SixteenBitsDefault",
                   16,
                   {0xFF, 0x7F, 0x1F, 0x00},
                   std::nullopt,
                   {{0, 0, 248}, {248, 248, 248}}},
        BitmapCase{"SixteenBits565",
                   16,
                   {0xE0, 0x07, 0x00, 0xF8},
                   ColorMasks{0xF800, 0x07E0, 0x001F},
                   {{0, 252, 0}, {248, 0, 0}}},
        BitmapCase{
            "TwentyFourBits", 24, {1, 2, 3, 4, 5, 6, 0, 0}, std::nullopt, {{3, 2, 1}, {6, 5, 4}}},
        BitmapCase{"ThirtyTwoBitsDefault",
                   32,
                   {1, 2, 3, 0, 4, 5, 6, 0},
                   std::nullopt,
                   {{3, 2, 1}, {6, 5, 4}}},
        BitmapCase{"ThirtyTwoBitsTenBitMasks",
                   32,
                   {0xFF, 0x03, 0, 0, 0, 0, 0xF0, 0x3F},
                   ColorMasks{0x3FF00000, 0x000FFC00, 0x000003FF},
                   {{0, 0, 255}, {255, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The octree takes the picture's bottom row first whatever the memory order. Here the
// order decides which node is merged: inserted bottom first, (128, 0, 0) and (192, 0, 0)
// arrive last and are merged; in the reverse order (0, 0, 0) and (64, 0, 0) would be.
TEST(ColorQuantizerTest, OctreeReadsTheBottomRowFirstInBothRowOrders) {
    // Each row is one blue, green, red pixel and a padding byte, so the reds stand at every third
    // byte of four. Both buffers describe the same picture, with red 0 at the bottom and 192 at
    // the top.
    const Bytes bottomUp{0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 128, 0, 0, 0, 192, 0};
    const Bytes topDown{0, 0, 192, 0, 0, 0, 128, 0, 0, 0, 64, 0, 0, 0, 0, 0};
    for (RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown}) {
        BitmapDescription bitmap;
        bitmap.bits = order == RowOrder::BottomUp ? bottomUp : topDown;
        bitmap.width = 1;
        bitmap.height = 4;
        bitmap.stride = 4;
        bitmap.bitsPerPixel = 24;
        bitmap.rowOrder = order;
        // Two levels tell these reds apart by their top two bits: 0 and 64 share one parent, 128
        // and 192 the other. Four leaves against a maximum of three force one merge, and (128 +
        // 192) / 2 gives the expected 160.
        ColorQuantizer quantizer(3, 2, QuantizerMode::Octree);
        ASSERT_TRUE(quantizer.FromBitmap(bitmap));
        EXPECT_EQ(quantizer.GetPalette(), (Palette{{0, 0, 0}, {64, 0, 0}, {160, 0, 0}}));
    }
}

TEST(ColorQuantizerTest, RefusesBadSettingsAndDescriptions) {
    const Bytes rgb = PixelsOf(SpreadColors(4));
    // The constructor cannot report a bad setting, so the refusal shows in the call that follows.
    // The maximum must lie in 1 to 256 and the second setting may be neither 0 nor 9.
    EXPECT_FALSE(ColorQuantizer(257, 8, QuantizerMode::MedianCut).AddPixels(rgb, 4, 1));
    EXPECT_FALSE(ColorQuantizer(0, 8, QuantizerMode::MedianCut).AddPixels(rgb, 4, 1));
    EXPECT_FALSE(ColorQuantizer(16, 9, QuantizerMode::Octree).AddPixels(rgb, 4, 1));
    EXPECT_FALSE(ColorQuantizer(16, 0, QuantizerMode::Octree).AddPixels(rgb, 4, 1));
    // Four colours make 12 bytes, but five pixels need 15, so the claimed width runs past the
    // buffer.
    EXPECT_FALSE(ColorQuantizer(16, 4, QuantizerMode::MedianCut).AddPixels(rgb, 5, 1));

    const Bytes bits(8, 0);
    BitmapDescription bitmap;
    bitmap.bits = bits;
    bitmap.width = 2;
    bitmap.height = 1;
    bitmap.stride = 8;
    // None of these is among the depths that are read: 1, 4, 8, 16, 24 and 32.
    for (int32_t depth : {0, 2, 15, 64}) {
        bitmap.bitsPerPixel = depth;
        EXPECT_FALSE(ColorQuantizer(16, 4, QuantizerMode::Octree).FromBitmap(bitmap)) << depth;
    }
    bitmap.bitsPerPixel = 32;
    // Two 32-bit pixels need 8 bytes, so a stride of 7 cannot hold the row.
    bitmap.stride = 7;
    EXPECT_FALSE(ColorQuantizer(16, 4, QuantizerMode::Octree).FromBitmap(bitmap));
    bitmap.stride = 8;
    // Two rows of stride 8 need 16 bytes, but the buffer has only 8.
    bitmap.height = 2;
    EXPECT_FALSE(ColorQuantizer(16, 4, QuantizerMode::Octree).FromBitmap(bitmap));
    bitmap.height = 0;
    EXPECT_FALSE(ColorQuantizer(16, 4, QuantizerMode::Octree).FromBitmap(bitmap));
}

}  // namespace
}  // namespace tarveny
