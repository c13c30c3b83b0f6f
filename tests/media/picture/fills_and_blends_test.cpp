/*
 * Checks fills, the blending of two pictures, the composing of layers with opacities, and the
 * checkerboard shown behind transparent pictures. Operations work in place on their first picture
 * and also store the result in the current frame of an animation. The expected values come from
 * identities, such as white leaving a product unchanged, or from small sums done by hand. Pictures
 * of different sizes are refused before anything is written, which the tests confirm by looking at
 * the target afterwards. For composing, the targets are filled with 9 first so that unwritten
 * bytes can be told apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

#include "core/picture/picture.h"
#include "media/picture/fills_and_blends.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::FrameBytes;
using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFillBlack{0, 0, 0};

TEST(FillTest, FillWithFillColorStoresTheCurrentFrameOnly) {
    Picture animation;
    test::MakeAnimation(animation, 2, 2, 3);
    animation.SelectFrame(1);
    animation.SetFillColor(MakeColorRef(1, 2, 3));
    // Cleared last, after the calls that prepare the picture, so that the flag found set below can
    // come from the fill alone.
    animation.SetChanged(false);
    ASSERT_TRUE(FillWithFillColor(animation, FrameCopy::CurrentOnly));
    EXPECT_TRUE(IsSolid(animation, {1, 2, 3}));
    EXPECT_EQ(FrameBytes(animation, 1), PixelBytes(animation));
    // Frame 0 must still hold its own noise; the fill goes to the selected frame 1.
    EXPECT_EQ(FrameBytes(animation, 0), test::NoisePixels(2, 2, 1));
    EXPECT_TRUE(animation.IsChanged());

    ASSERT_TRUE(FillWithFillColor(animation, FrameCopy::AllFrames));
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(FrameBytes(animation, i), PixelBytes(animation));
    }
}

TEST(FillTest, FillAllButColorKeepsTheKey) {
    Picture picture;
    // The last pixel differs from the key by one in blue and is filled, so the key has to match
    // exactly.
    picture.SetPixels({1, 2, 3, 9, 9, 9, 1, 2, 3, 1, 2, 4}, 4, 1);
    picture.SetFillColor(MakeColorRef(200, 100, 50));
    ASSERT_TRUE(FillAllButColor(picture, MakeColorRef(1, 2, 3)));
    EXPECT_EQ(PixelBytes(picture),
              (std::vector<uint8_t>{1, 2, 3, 200, 100, 50, 1, 2, 3, 200, 100, 50}));
}

struct BlendCase {
    const char* name;
    std::function<bool(Picture&, const Picture&)> blend;
    Rgb other;
    // The expected picture: the original (nullopt) or one colour.
    std::optional<Rgb> result;
};

// GoogleTest finds this overload through the namespace of BlendCase and prints the name with a
// failing case instead of the raw bytes of the struct, so it has to stay in the same namespace.
void PrintTo(const BlendCase& blendCase, std::ostream* out) {
    *out << blendCase.name;
}

class BlendIdentityTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendIdentityTest, GivesTheExpectedPicture) {
    test::NoisePicture noise(4, 3, 31);
    Picture other;
    test::MakeSolid(other, 4, 3, GetParam().other);
    ASSERT_TRUE(GetParam().blend(noise.picture, other));
    if (GetParam().result) {
        EXPECT_TRUE(IsSolid(noise.picture, *GetParam().result));
    } else {
        EXPECT_TRUE(noise.IsUnchanged());
    }
}

// Screen with white gives white and with black changes nothing; multiply is the mirror image. The
// rounding has to be exact at both ends, or a noise picture would not come back byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Blends, BlendIdentityTest,
    ::testing::Values(BlendCase{"ScreenWhite", ScreenBlend, kWhite, kWhite},
                      BlendCase{"ScreenBlack", ScreenBlend, kFillBlack, std::nullopt},
                      BlendCase{"MultiplyWhite", MultiplyBlend, kWhite, std::nullopt},
                      BlendCase{"MultiplyBlack", MultiplyBlend, kFillBlack, kFillBlack},
                      BlendCase{"SubtractBlack", SubtractPixels, kFillBlack, std::nullopt}));

TEST(BlendTest, ByteArithmetic) {
    Picture picture;
    Picture other;
    picture.SetPixels({10, 200, 128}, 1, 1);
    other.SetPixels({20, 100, 128}, 1, 1);
    ASSERT_TRUE(SubtractPixels(picture, other));
    EXPECT_EQ(PixelBytes(picture), (std::vector<uint8_t>{246, 100, 0}));  // modulo 256
    picture.SetPixels({10, 200, 128}, 1, 1);
    ASSERT_TRUE(ScreenBlend(picture, other));
    // Each byte is 255 - (255 - a) · (255 - b) / 255 with the quotient truncated: 245 · 235 / 255
    // = 225, so 30; 55 · 155 / 255 = 33, so 222. Truncating a + b - a · b / 255 at the end would
    // give 29 for the first.
    EXPECT_EQ(PixelBytes(picture), (std::vector<uint8_t>{30, 222, 192}));
    picture.SetPixels({10, 200, 128}, 1, 1);
    ASSERT_TRUE(MultiplyBlend(picture, other));
    // Products are truncated as well: 10 · 20 / 255 is below 1 and gives 0, 200 · 100 / 255 = 78.4
    // gives 78.
    EXPECT_EQ(PixelBytes(picture), (std::vector<uint8_t>{0, 78, 64}));
}

TEST(BlendTest, SubtractingItselfGivesBlackAndStoresTheFrame) {
    Picture animation;
    test::MakeAnimation(animation, 2, 2, 2);
    // Source and target are the same object here, so a byte of the source may not be read again
    // after it has been written.
    ASSERT_TRUE(SubtractPixels(animation, animation));
    EXPECT_TRUE(IsSolid(animation, kFillBlack));
    EXPECT_EQ(FrameBytes(animation, 0), PixelBytes(animation));
}

TEST(BlendTest, OtherSizesAreRefused) {
    test::NoisePicture noise(4, 3, 32);
    Picture other;
    // 3 × 4 has as many pixels as 4 × 3, so comparing pixel or byte counts would not catch this;
    // width and height have to be compared separately.
    test::MakeSolid(other, 3, 4, kWhite);
    EXPECT_FALSE(SubtractPixels(noise.picture, other));
    EXPECT_FALSE(ScreenBlend(noise.picture, other));
    EXPECT_FALSE(MultiplyBlend(noise.picture, other));
    EXPECT_FALSE(ScreenBlend(noise.picture, Picture()));
    EXPECT_TRUE(noise.IsUnchanged());
}

// Layers are passed from bottom to top as pairs of opacity and colour. The opacity lies in the red
// byte of its picture, 0 for transparent and 255 for opaque.
class ComposeTest : public ::testing::Test {
  protected:
    // Pictures of 2 × 1 pixels: an opacity per layer (red byte) and a colour per layer.
    static void Make(Picture& picture, uint8_t value) { test::MakeSolid(picture, 2, 1, {value, 0, 0}); }
    static void MakeColor(Picture& picture, Rgb color) { test::MakeSolid(picture, 2, 1, color); }

    ComposeTest() {
        test::MakeSolid(outAlpha_, 2, 1, {9, 9, 9});
        test::MakeSolid(outColor_, 2, 1, {9, 9, 9});
    }

    Picture outAlpha_;
    Picture outColor_;
};

TEST_F(ComposeTest, AnOpaqueTopLayerCovers) {
    Picture alpha1, color1, alpha2, color2;
    Make(alpha1, 128);
    MakeColor(color1, {10, 20, 30});
    Make(alpha2, 255);
    MakeColor(color2, {200, 150, 100});
    ASSERT_TRUE(ComposeTwoLayers(outAlpha_, outColor_, {alpha1, color1}, {alpha2, color2}));
    EXPECT_TRUE(IsSolid(outColor_, {200, 150, 100}));
    // Only the first byte of the opacity is written.
    EXPECT_TRUE(IsSolid(outAlpha_, {255, 9, 9}));
}

TEST_F(ComposeTest, TransparentLayersGiveNothing) {
    Picture alpha, color;
    Make(alpha, 0);
    MakeColor(color, {200, 150, 100});
    // With a total opacity of 0 there is nothing to divide the colour by, and black is the agreed
    // result.
    ASSERT_TRUE(ComposeTwoLayers(outAlpha_, outColor_, {alpha, color}, {alpha, color}));
    EXPECT_TRUE(IsSolid(outColor_, kFillBlack));
    EXPECT_TRUE(IsSolid(outAlpha_, {0, 9, 9}));
    ASSERT_TRUE(ComposeThreeLayers(outAlpha_, outColor_, {alpha, color}, {alpha, color},
                                   {alpha, color}));
    EXPECT_TRUE(IsSolid(outColor_, kFillBlack));
}

TEST_F(ComposeTest, HalfOpaqueLayerOverAnOpaqueOne) {
    Picture opaque, half, black, light;
    Make(opaque, 255);
    Make(half, 128);
    MakeColor(black, kFillBlack);
    MakeColor(light, {200, 100, 2});
    ASSERT_TRUE(ComposeTwoLayers(outAlpha_, outColor_, {opaque, black}, {half, light}));
    // C = 128/255 · colour over an opacity of 1.
    EXPECT_TRUE(IsSolid(outColor_, {100, 50, 1}));
    EXPECT_EQ(PixelAt(outAlpha_, 0, 0).red, 255);
    // A third opaque layer covers both.
    ASSERT_TRUE(ComposeThreeLayers(outAlpha_, outColor_, {opaque, black}, {half, light},
                                   {opaque, light}));
    EXPECT_TRUE(IsSolid(outColor_, {200, 100, 2}));
}

TEST_F(ComposeTest, LayersOfAnotherSizeAreRefused) {
    Picture alpha, color, wide;
    Make(alpha, 255);
    MakeColor(color, kWhite);
    test::MakeSolid(wide, 3, 1, kWhite);
    EXPECT_FALSE(ComposeTwoLayers(outAlpha_, outColor_, {alpha, color}, {alpha, wide}));
    // Here the layers fit each other and the colour target is the odd one; the opacity target must
    // not be written before that is noticed.
    EXPECT_FALSE(ComposeThreeLayers(outAlpha_, wide, {alpha, color}, {alpha, color}, {alpha, color}));
    EXPECT_TRUE(IsSolid(outColor_, {9, 9, 9}));
    EXPECT_TRUE(IsSolid(outAlpha_, {9, 9, 9}));
}

// The squares are 25 pixels wide and the colour depends on whether column / 25 + row / 25 is even:
// (24, 24) gives 0 and is light, (25, 25) gives 2 and is light again, (50, 29) gives 2 + 1 = 3 and
// is dark.
TEST(BlendOverCheckerboardTest, AlphaZeroShowsTheBoard) {
    Picture picture;
    test::MakeSolid(picture, 60, 30, {5, 5, 5});
    ASSERT_TRUE(BlendOverCheckerboard(picture, 0));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{150, 150, 150}));
    EXPECT_EQ(PixelAt(picture, 24, 24), (Rgb{150, 150, 150}));
    EXPECT_EQ(PixelAt(picture, 25, 0), (Rgb{128, 128, 128}));
    EXPECT_EQ(PixelAt(picture, 0, 25), (Rgb{128, 128, 128}));
    EXPECT_EQ(PixelAt(picture, 25, 25), (Rgb{150, 150, 150}));
    EXPECT_EQ(PixelAt(picture, 50, 29), (Rgb{128, 128, 128}));
}

TEST(BlendOverCheckerboardTest, AlphaOneKeepsThePictureAndNaNIsRefused) {
    test::NoisePicture noise(30, 30, 33);
    ASSERT_TRUE(BlendOverCheckerboard(noise.picture, 1));
    EXPECT_TRUE(noise.IsUnchanged());
    // NaN fails every comparison with the limits 0 and 1, so it needs a check of its own.
    EXPECT_FALSE(BlendOverCheckerboard(noise.picture, std::nanf("")));
    EXPECT_TRUE(noise.IsUnchanged());
}

}  // namespace
}  // namespace tarveny
