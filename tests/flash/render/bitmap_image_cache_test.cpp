/*
 * Checks how bitmaps are recoloured by colour transforms, once by the pixels drawn and once by the
 * memory used. The first test renders a four-colour bitmap under several transforms and compares
 * each pixel with the result worked out here from ColorTransform::Apply. The second asks the cache
 * directly for recoloured copies and follows the byte count in the budget of the movie model,
 * which the cache charges and pays back when it is destroyed.
 */
#include "flash/render/bitmap_image_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/flash/render_probe.h"

namespace tarveny {
namespace {

constexpr uint16_t kCacheBitmapId = 5;

// A transform as a place tag stores it: 8.8 multipliers and whole addends.
SwfColorTransform StoredTransform(std::array<int16_t, 4> multiply, std::array<int16_t, 4> add) {
    // Multipliers are raw 8.8 values, so 256 leaves a channel as it is, 128 halves it and 384
    // makes it one and a half times as large.
    SwfColorTransform transform;
    transform.redMultiplier = Fixed8{multiply[0]};
    transform.greenMultiplier = Fixed8{multiply[1]};
    transform.blueMultiplier = Fixed8{multiply[2]};
    transform.alphaMultiplier = Fixed8{multiply[3]};
    transform.redAddend = add[0];
    transform.greenAddend = add[1];
    transform.blueAddend = add[2];
    transform.alphaAddend = add[3];
    return transform;
}

uint32_t PackedRgbOf(SwfRgba color) {
    // Packs as 0xRRGGBB; alpha is dropped, so callers add it or blend it in first.
    return uint32_t{color.red} << 16 | uint32_t{color.green} << 8 | color.blue;
}

// Over white, a pixel of the colour as the transform makes it.
uint32_t ExpectedOverWhite(const SwfColorTransform& stored, SwfRgba color) {
    const SwfRgba changed = ColorTransform::From(stored).Apply(color);
    const auto over = [&](uint8_t channel) {
        // Adding 127 before the division rounds to the nearest value. Channel 100 at alpha 128
        // gives (12800 + 32385 + 127) / 255 = 177.
        return static_cast<uint8_t>((channel * changed.alpha + 255 * (255 - changed.alpha) + 127) / 255);
    };
    return PackedRgbOf(SwfRgba{over(changed.red), over(changed.green), over(changed.blue), 255});
}

// Fades from or towards a colour are drawn as the picture over the colour; every other
// transform as a recoloured copy. Both give what the transform says.
TEST(BitmapImageCacheTest, ColourTransformedBitmapsShowTheTransformedColours) {
    const std::vector<SwfRgba> quad{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {200, 150, 100, 255}};
    std::vector<uint32_t> pixels;
    for (const SwfRgba& color : quad) {
        pixels.push_back(0xFF000000u | PackedRgbOf(color));
    }
    struct TransformCase {
        const char* name;
        SwfColorTransform transform;
    };
    // The cases cover both ways of drawing and the limits: at 384 the channel value 200 would
    // become 300 and has to stop at 255, and the last case also changes alpha, so white shows
    // through.
    const std::vector<TransformCase> cases{
        {"fade in from white", StoredTransform({64, 64, 64, 256}, {191, 191, 191, 0})},
        {"fade towards a colour", StoredTransform({128, 128, 128, 256}, {50, 25, 0, 0})},
        {"fade to black", StoredTransform({77, 77, 77, 256}, {0, 0, 0, 0})},
        {"tint", StoredTransform({256, 128, 64, 256}, {0, 40, 80, 0})},
        {"brighter than white", StoredTransform({384, 384, 384, 256}, {0, 0, 0, 0})},
        {"tint while fading out", StoredTransform({128, 256, 256, 128}, {100, 0, 0, 0})},
    };
    SwfMatrix scale;
    // The fill matrix gives twips per bitmap pixel: 20 stage pixels of 20 twips each.
    scale.scaleX = scale.scaleY = Fixed16::FromDouble(20 * 20);
    for (const TransformCase& tested : cases) {
        SCOPED_TRACE(tested.name);
        auto player = test::PlayerOf(test::MovieOfFrames(
            {{DefineBitsLossless(kCacheBitmapId, {2, 2, pixels}, SwfLosslessFormat::Argb32),
              test::RectangleShape(1, test::PixelRect(0, 0, 40, 40),
                                   SwfFillStyle::Bitmap(SwfFillType::ClippedBitmapUnsmoothed, kCacheBitmapId, scale)),
              test::Place(1, 1, {}, tested.transform)}}));
        player->Advance();
        const QImage image = test::RenderAt(*player, 200, 100);
        // Centres of the 20-pixel squares, in the row order of quad, so that one index serves
        // both. The fill is unsmoothed, so neighbours do not mix in.
        const std::array<std::pair<int, int>, 4> centres{{{10, 10}, {30, 10}, {10, 30}, {30, 30}}};
        for (std::size_t pixel = 0; pixel < quad.size(); ++pixel) {
            const uint32_t expected = ExpectedOverWhite(tested.transform, quad[pixel]);
            const uint32_t actual = test::ColorAt(image, centres[pixel].first, centres[pixel].second);
            EXPECT_TRUE(test::IsNear(actual, expected, 2))
                << "pixel " << pixel << ": " << std::hex << actual << " for " << expected;
        }
    }
}

// Each transform seen lately keeps one copy, counted in the movie's bitmap budget; old
// copies give their room back.
TEST(BitmapImageCacheTest, RecolouredCopiesStayInTheMoviesBitmapBudget) {
    constexpr int32_t kSide = 100;
    constexpr int64_t kBitmapBytes = int64_t{kSide} * kSide * 4;
    const auto model = MovieModel::Parse(test::MovieOfFrames({{DefineBitsLossless2(
        kCacheBitmapId, {kSide, kSide, std::vector<uint32_t>(kSide * kSide, 0xFF336699)})}}));
    ASSERT_TRUE(model);
    {
        // The cache lives in a block of its own so that the last check can see what its
        // destruction gives back.
        BitmapImageCache cache;
        ASSERT_NE(cache.ImageOf(*model, kCacheBitmapId), nullptr);
        EXPECT_EQ(model->BitmapBudget().Used(), kBitmapBytes);
        // Each tint makes a different transform and so a new copy. The second request for the same
        // transform must not add bytes.
        for (int16_t tint = 0; tint < 20; ++tint) {
            const ColorTransform color = ColorTransform::From(StoredTransform({256, 200, 100, 256}, {tint, 0, 0, 0}));
            EXPECT_FALSE(cache.TransformedImageOf(*model, kCacheBitmapId, color).isNull());
            EXPECT_FALSE(cache.TransformedImageOf(*model, kCacheBitmapId, color).isNull());
            // At most 8 copies are kept. At tint 9 ten transforms have been seen, but the copies
            // count 8 × 40,000 = 320,000 bytes, and the budget 360,000 with the plain bitmap.
            const int64_t copies = std::min<int64_t>(tint + 1, 8);
            EXPECT_EQ(cache.TransformedBytes(), copies * kBitmapBytes);
            EXPECT_EQ(model->BitmapBudget().Used(), kBitmapBytes + copies * kBitmapBytes);
        }
    }
    // The copies' room is free again, while the decoded bitmap stays counted in the model's
    // budget.
    EXPECT_EQ(model->BitmapBudget().Used(), kBitmapBytes);
}

}  // namespace
}  // namespace tarveny
