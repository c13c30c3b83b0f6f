/*
 * Checks the general convolution and the filters, mostly on pictures small enough to work out by
 * hand. Convolve is compared byte for byte with a slow reference, ConvolveByTheRule, over kernels
 * and pictures of many shapes. The named filters are checked through properties: one colour stays
 * one colour, a lone pixel spreads or vanishes, zero passes change nothing. The borders get
 * special attention, because neighbours outside the picture are left out instead of being
 * replaced, and each filter shows this differently.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/filters.h"
#include "media/picture/pixel_math.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

constexpr Rgb kFilterColor{10, 50, 100};

TEST(ConvolveTest, ASingleWeightKeepsThePicture) {
    test::NoisePicture noise(5, 4, 41);
    const float one[] = {1};
    ASSERT_TRUE(Convolve(noise.picture, one, 1, 1, 0));
    EXPECT_TRUE(noise.IsUnchanged());
}

// A fixed divisor darkens the border: a corner has 4 neighbours inside, 4 · 90 / 9 = 40. A divisor
// of 0 divides by the weights that took part, so the corner is 4 · 90 / 4 = 90 and one colour
// survives everywhere.
TEST(ConvolveTest, DividesByTheDivisorOrByTheWeightsInside) {
    const std::array<float, 9> box{1, 1, 1, 1, 1, 1, 1, 1, 1};
    Picture divided;
    test::MakeSolid(divided, 4, 4, {90, 90, 90});
    ASSERT_TRUE(Convolve(divided, box, 3, 3, 9));
    EXPECT_EQ(PixelAt(divided, 1, 1), (Rgb{90, 90, 90}));
    EXPECT_EQ(PixelAt(divided, 0, 0), (Rgb{40, 40, 40}));  // 4 of 9 neighbours inside
    EXPECT_EQ(PixelAt(divided, 0, 1), (Rgb{60, 60, 60}));  // 6 of 9

    Picture normalised;
    test::MakeSolid(normalised, 4, 4, {90, 90, 90});
    ASSERT_TRUE(Convolve(normalised, box, 3, 3, 0));
    EXPECT_TRUE(IsSolid(normalised, {90, 90, 90}));
}

TEST(ConvolveTest, AnOffCentreKernelReadsTheRightNeighbours) {
    // A 2 × 1 kernel is centred on its second weight (kw / 2 = 1): the weights (1, 0) take
    // each pixel's left neighbour; at the left edge only the pixel itself, of weight 0, is
    // inside.
    Picture picture;
    picture.SetPixels({10, 10, 10, 20, 20, 20, 30, 30, 30}, 3, 1);
    const float left[] = {1, 0};
    ASSERT_TRUE(Convolve(picture, left, 2, 1, 1));
    EXPECT_EQ(PixelBytes(picture), (std::vector<uint8_t>{0, 0, 0, 10, 10, 10, 20, 20, 20}));

    // The same down a column: an even kernel reads its own kh rows, never a row more.
    Picture column;
    column.SetPixels({10, 10, 10, 20, 20, 20, 30, 30, 30}, 1, 3);
    const float above[] = {1, 0};
    ASSERT_TRUE(Convolve(column, above, 1, 2, 1));
    EXPECT_EQ(PixelBytes(column), (std::vector<uint8_t>{0, 0, 0, 10, 10, 10, 20, 20, 20}));
}

// Convolve's rule pixel by pixel: the neighbours inside the picture, row by row, summed
// in float, divided by the divisor or by the weights that took part.
std::vector<uint8_t> ConvolveByTheRule(const std::vector<uint8_t>& source, int width, int height,
                                       const std::vector<float>& kernel, int kw, int kh,
                                       int divisor) {
    std::vector<uint8_t> target(source.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<float, 3> sums{};
            float weightSum = 0;
            for (int j = 0; j < kh; ++j) {
                for (int i = 0; i < kw; ++i) {
                    // For an even size the window reaches further to the left than to the right:
                    // with kw = 4 it covers x - 2 to x + 1.
                    const int u = x - kw / 2 + i;
                    const int v = y - kh / 2 + j;
                    if (u < 0 || v < 0 || u >= width || v >= height) {
                        continue;
                    }
                    const float weight = kernel[static_cast<std::size_t>(j * kw + i)];
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += weight * source[static_cast<std::size_t>((v * width + u) * 3 + c)];
                    }
                    weightSum += weight;
                }
            }
            // A divisor below 1 stands for the sum of the weights inside. If these cancel to 0,
            // the sum is used as it is instead of being divided by zero.
            const float scale =
                divisor >= 1 ? static_cast<float>(divisor) : (weightSum != 0 ? weightSum : 1.0f);
            for (int c = 0; c < 3; ++c) {
                target[static_cast<std::size_t>((y * width + x) * 3 + c)] = ToChannel(sums[c] / scale);
            }
        }
    }
    return target;
}

TEST(ConvolveTest, EveryPixelFollowsTheRuleWhereverItsWindowLies) {
    struct Case {
        int width, height, kw, kh, divisor;
    };
    // Pictures wider and narrower than their kernels, odd and even kernels, weights that
    // cancel out.
    for (const Case& c : {Case{40, 30, 7, 7, 0}, Case{12, 9, 3, 3, 7}, Case{9, 5, 4, 2, 0},
                          Case{5, 6, 7, 3, 0}, Case{7, 4, 7, 5, 0}, Case{1, 3, 3, 3, 0},
                          Case{20, 3, 3, 3, -1}}) {
        std::vector<float> kernel(static_cast<std::size_t>(c.kw * c.kh));
        for (std::size_t i = 0; i < kernel.size(); ++i) {
            // The divisor -1 also selects the weights +1 and -1 in turn. A full 3 × 3 window of
            // them sums to 1, but at the left border three -1 and three +1 remain and cancel out.
            // The other weights run from 0.37 to 3.61, mostly fractions a float cannot hold
            // exactly, so a different order of summing has a chance to show.
            kernel[i] = c.divisor < 0 ? (i % 2 == 0 ? 1.0f : -1.0f)
                                      : 0.37f + static_cast<float>(i % 5) * 0.81f;
        }
        Picture picture;
        test::MakeNoise(picture, c.width, c.height, 43);
        // Taken before the call, since Convolve replaces the pixels the reference needs.
        const std::vector<uint8_t> source = PixelBytes(picture);
        ASSERT_TRUE(Convolve(picture, kernel, c.kw, c.kh, c.divisor));
        EXPECT_EQ(PixelBytes(picture),
                  ConvolveByTheRule(source, c.width, c.height, kernel, c.kw, c.kh, c.divisor))
            << c.width << " x " << c.height << ", kernel " << c.kw << " x " << c.kh;
    }
}

TEST(ConvolveTest, TheCallbackGetsEachRow) {
    Picture picture;
    test::MakeNoise(picture, 3, 4, 42);
    std::vector<double> fractions;
    const float one[] = {1};
    ASSERT_TRUE(Convolve(picture, one, 1, 1, 0, [&](double fraction, const std::string& text) {
        EXPECT_EQ(text, "Applying effect...");
        fractions.push_back(fraction);
        return false;  // ignored
    }));
    // The callback comes once per row with row / height, so 4 rows give 0 to 0.75 and 1 is not
    // reported. Returning false does not stop the work: all four rows arrive.
    EXPECT_EQ(fractions, (std::vector<double>{0, 0.25, 0.5, 0.75}));
}

TEST(FilterTest, UniformPicturesStayUniformUnderNormalisedKernels) {
    for (const auto& [name, filter] :
         {std::pair<const char*, bool (*)(Picture&)>{"Sharpen", [](Picture& p) { return Sharpen(p, 2); }},
          {"MedianFilter", [](Picture& p) { return MedianFilter(p, 3); }},
          {"SmoothExceptColor", [](Picture& p) { return SmoothExceptColor(p, 0); }},
          {"EnhanceEdges", [](Picture& p) { return EnhanceEdges(p, 0); }},
          {"OilPaint", [](Picture& p) { return OilPaint(p, 1, 1); }}}) {
        Picture picture;
        test::MakeSolid(picture, 6, 5, kFilterColor);
        ASSERT_TRUE(filter(picture)) << name;
        EXPECT_TRUE(IsSolid(picture, kFilterColor)) << name;
    }
}

TEST(FilterTest, BlurSpreadsALonePixelEvenly) {
    Picture picture;
    test::MakeSolid(picture, 7, 7, {0, 0, 0});
    test::SetPixel(picture, 3, 3, {255, 255, 255});
    // Equal values at equal distances show that the kernel is symmetric; comparing centre, side
    // and corner shows that it falls off with distance. Pixel (0, 0) lies 3 columns away and must
    // get nothing.
    ASSERT_TRUE(Blur(picture, 1));
    const uint8_t centre = PixelAt(picture, 3, 3).red;
    const uint8_t side = PixelAt(picture, 2, 3).red;
    const uint8_t corner = PixelAt(picture, 2, 2).red;
    EXPECT_GT(centre, side);
    EXPECT_GT(side, corner);
    EXPECT_GT(corner, 0);
    EXPECT_EQ(PixelAt(picture, 4, 3).red, side);
    EXPECT_EQ(PixelAt(picture, 3, 2).red, side);
    EXPECT_EQ(PixelAt(picture, 4, 4).red, corner);
    EXPECT_EQ(PixelAt(picture, 0, 0).red, 0);
}

TEST(FilterTest, BlurOfRadiusZeroKeepsThePicture) {
    test::NoisePicture noise(5, 4, 45);
    ASSERT_TRUE(Blur(noise.picture, 0));
    EXPECT_TRUE(noise.IsUnchanged());
}

TEST(FilterTest, SilhouetteOfOneColourLightsTheBorder) {
    Picture picture;
    test::MakeSolid(picture, 5, 4, kFilterColor);
    ASSERT_TRUE(Silhouette(picture));
    // The numbers fit 8 times the pixel minus its neighbours inside: 8 - 8 = 0 in the middle, 8 -
    // 5 = 3 at a side, 8 - 3 = 5 in a corner.
    EXPECT_EQ(PixelAt(picture, 2, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{30, 150, 255}));  // 3 c, clamped
    EXPECT_EQ(PixelAt(picture, 0, 2), (Rgb{30, 150, 255}));
    EXPECT_EQ(PixelAt(picture, 4, 3), (Rgb{50, 250, 255}));  // 5 c in the corners
}

TEST(FilterTest, StoneEngraveOfOneColourIsGrey) {
    Picture picture;
    test::MakeSolid(picture, 5, 4, kFilterColor);
    ASSERT_TRUE(StoneEngrave(picture));
    EXPECT_TRUE(IsSolid(picture, {128, 128, 128}));
}

TEST(FilterTest, StoneEngraveComparesTheDiagonalNeighbours) {
    Picture picture;
    test::MakeSolid(picture, 3, 3, {0, 0, 0});
    test::SetPixel(picture, 2, 2, {100, 0, 200});
    ASSERT_TRUE(StoneEngrave(picture));
    // Grey 128 plus the lower right neighbour: 128 + 100 = 228, 128 + 0 = 128, and 128 + 200 = 328
    // is held to 255.
    EXPECT_EQ(PixelAt(picture, 1, 1), (Rgb{228, 128, 255}));
}

TEST(FilterTest, MedianFilterRemovesALonePixel) {
    Picture picture;
    test::MakeSolid(picture, 5, 5, {0, 0, 0});
    test::SetPixel(picture, 2, 2, {255, 255, 255});
    Picture unchanged;
    // The copy has to be made before either filter runs, as both work in place. A window of size 1
    // holds just the pixel itself, so its median changes nothing.
    unchanged.CopyFrom(picture, FrameCopy::CurrentOnly);
    ASSERT_TRUE(MedianFilter(unchanged, 1));
    EXPECT_EQ(PixelBytes(unchanged), PixelBytes(picture));
    // Each 3 × 3 window holds at most one white pixel, so black is in the majority everywhere,
    // even around the lone pixel.
    ASSERT_TRUE(MedianFilter3x3(picture));
    EXPECT_TRUE(IsSolid(picture, {0, 0, 0}));
}

TEST(FilterTest, SmoothExceptColorKeepsTheKeyAndAveragesTheRest) {
    // A row: key, 30, 60. The middle pixel takes (key + 30 + 60) / 3 per channel.
    Picture picture;
    picture.SetPixels({0, 0, 255, 30, 30, 30, 60, 60, 60}, 3, 1);
    ASSERT_TRUE(SmoothExceptColor(picture, MakeColorRef(0, 0, 255)));
    // The key pixel is kept but still counts as a neighbour: blue in the middle is (255 + 30 + 60)
    // / 3 = 115. The last pixel is (30 + 60) / 2 = 45 in blue too, so it reads the original 30 and
    // not the 115 just computed.
    EXPECT_EQ(PixelBytes(picture), (std::vector<uint8_t>{0, 0, 255, 30, 30, 115, 45, 45, 45}));
}

TEST(FilterTest, EnhanceEdgesBrightensEdges) {
    // Black left half, grey right half: the silhouette lights the grey side of the edge.
    Picture picture;
    test::MakeSolid(picture, 4, 3, {100, 100, 100});
    for (int32_t y = 0; y < 3; ++y) {
        test::SetPixel(picture, 0, y, {0, 0, 0});
        test::SetPixel(picture, 1, y, {0, 0, 0});
    }
    ASSERT_TRUE(EnhanceEdges(picture, 255));
    // A black pixel stays black whatever its edge value, because the edge scales the pixel and is
    // not added to it.
    EXPECT_EQ(PixelAt(picture, 1, 1), (Rgb{0, 0, 0}));
    // Edge value 255 (300 clamped): 100 · (1 + 255 · 255 / 2550) = 2650, held to 255.
    EXPECT_EQ(PixelAt(picture, 2, 1), (Rgb{255, 255, 255}));
}

TEST(FilterTest, NegativeTwiceRestores) {
    test::NoisePicture noise(5, 4, 43);
    ASSERT_TRUE(Negative(noise.picture));
    EXPECT_EQ(PixelBytes(noise.picture)[0], 255 - PixelBytes(noise.original)[0]);
    ASSERT_TRUE(Negative(noise.picture));
    EXPECT_TRUE(noise.IsUnchanged());
}

// Zero passes count as success, not as a refusal, so callers get true and an untouched picture.
TEST(FilterTest, ZeroPassesChangeNothing) {
    test::NoisePicture noise(5, 4, 44);
    EXPECT_TRUE(Sharpen(noise.picture, 0));
    EXPECT_TRUE(OilPaint(noise.picture, 0, 0));
    EXPECT_TRUE(noise.IsUnchanged());
}

}  // namespace
}  // namespace tarveny
