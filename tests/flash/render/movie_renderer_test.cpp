/*
 * Renders small movies to images and checks single pixels and the bounds of the ink, meaning
 * everything that differs from a given background. Most tests build a movie from tags, advance a
 * player to its first frame, since nothing is placed before that, and draw it at the stage's own
 * size, so that stage pixels and image pixels agree. Expected colours are worked out by hand from
 * the fills, transforms and alpha over the background. Tolerances are allowed where edges,
 * gradients, JPEG or blending round. Later tests change the output size, the scale mode or the
 * zoom, or compare whole images of two players.
 */
#include "flash/render/movie_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_morph_shape.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/codecs/jpeg_codec.h"
#include "core/swf/swf_jpeg_stream.h"
#include "platform/bundle_resources.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/flash/render_probe.h"

namespace tarveny {
namespace {

using test::ColorAt;
using test::IsNear;
using test::PixelRect;
using test::Place;

// Packed as 0xRRGGBB without alpha, the form in which ColorAt results are compared.
constexpr uint32_t kRendererWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr SwfRgba kRedFill{255, 0, 0, 255};
constexpr SwfRgba kBlueFill{0, 0, 255, 255};
// What JPEG's rounding and chroma subsampling may move a flat colour by.
constexpr int kJpegTolerance = 8;

// The first frame of a 200 × 100 movie, rendered at 1:1.
QImage FirstFrame(const std::vector<test::FrameTags>& frames, const std::string& name) {
    auto player = test::PlayerOf(test::MovieOfFrames(frames));
    player->Advance();
    return test::RenderAt(*player, 200, 100, name);
}

// Right and bottom name the last inked pixel, not the one after it: a box at x 20 that is 60 wide
// ends at 79.
void ExpectInk(const QImage& image, uint32_t background, int left, int top, int right, int bottom,
               int tolerance = 0) {
    const test::InkBounds ink = test::InkOf(image, background);
    EXPECT_NEAR(ink.left, left, tolerance);
    EXPECT_NEAR(ink.top, top, tolerance);
    EXPECT_NEAR(ink.right, right, tolerance);
    EXPECT_NEAR(ink.bottom, bottom, tolerance);
}

TEST(MovieRendererTest, SolidRectangleFillsItsTwipsAndNothingElse) {
    const QImage image = FirstFrame(
        {{test::SolidRectangle(1, PixelRect(20, 10, 60, 30), {200, 30, 40, 255}), Place(1, 1)}},
        "solid_rectangle");
    EXPECT_EQ(ColorAt(image, 50, 25), 0xC81E28u);
    EXPECT_EQ(ColorAt(image, 10, 5), kRendererWhite);
    ExpectInk(image, kRendererWhite, 20, 10, 79, 39);
}

TEST(MovieRendererTest, ARingKeepsItsHoleAndACurveBulges) {
    SwfShape ring;
    ring.SetStyles(0, ring.AddFillStyle(SwfFillStyle::Solid(kRedFill)), 0);
    ring.AddRectangle(PixelRect(20, 10, 80, 80));
    // The fill moves to the other side of the edges. Both rectangles are added in the same way, so
    // without this swap the inner one would not bound a hole.
    ring.SetStyles(1, 0, 0);
    ring.AddRectangle(PixelRect(40, 30, 40, 40));
    SwfShape bump;
    bump.SetStyles(0, bump.AddFillStyle(SwfFillStyle::Solid(kBlueFill)), 0);
    bump.MoveTo(test::Px(120), test::Px(90));
    // The middle of a quadratic curve lies at a quarter of each end plus half the control point:
    // 90/4 + 10/2 + 90/4 = 50. The pixels checked at y 55 and y 45 lie on either side of it.
    bump.CurveTo(test::Px(150), test::Px(10), test::Px(180), test::Px(90));  // top at y 50
    bump.LineTo(test::Px(120), test::Px(90));
    const QImage image = FirstFrame({{DefineShape(1, ring, SwfShapeVersion::Shape3),
                                      DefineShape(2, bump, SwfShapeVersion::Shape3), Place(1, 1),
                                      Place(2, 2)}},
                                    "ring_and_curve");
    EXPECT_EQ(ColorAt(image, 30, 50), kRed);
    EXPECT_EQ(ColorAt(image, 60, 50), kRendererWhite);  // the hole
    EXPECT_EQ(ColorAt(image, 150, 55), kBlue);
    EXPECT_EQ(ColorAt(image, 150, 45), kRendererWhite);
    // At x 125 the curve is a twelfth of the way along, at about y 78, so y 60 is still above it.
    // A shape filled up to its control point would cover this pixel.
    EXPECT_EQ(ColorAt(image, 125, 60), kRendererWhite);  // outside the curve's flank
}

TEST(MovieRendererTest, LinesKeepTheirWidthAndRoundCaps) {
    SwfShape line;
    line.SetStyles(0, 0, line.AddLineStyle({80, {0, 0, 0, 255}}));  // 4 pixels
    line.MoveTo(test::Px(20), test::Px(50));
    line.LineTo(test::Px(180), test::Px(50));
    const QImage image =
        FirstFrame({{DefineShape(1, line, SwfShapeVersion::Shape3), Place(1, 1)}}, "line");
    // Half the width, 2 pixels, is added on each side and, by the round caps, at each end: x from
    // 20 - 2 to 180 + 2 and y from 48 to 52, less one for the last pixel.
    ExpectInk(image, kRendererWhite, 18, 48, 181, 51);
    EXPECT_EQ(ColorAt(image, 100, 49), 0u);
    EXPECT_EQ(ColorAt(image, 100, 50), 0u);
}

TEST(MovieRendererTest, GradientsRunFromTheirFirstStopToTheirLast) {
    // The ±16384-twip square of the gradient onto the 200-pixel width of a rectangle.
    SwfMatrix across;
    // The gradient square is 32768 twips wide, and this scale brings it to 4000 twips, the 200
    // pixels of the stage. The translation puts its centre at the middle of the rectangle.
    across.scaleX = Fixed16::FromDouble(4000.0 / 32768);
    across.scaleY = Fixed16::FromDouble(2000.0 / 32768);
    across.translateX = test::Px(100);
    across.translateY = test::Px(50);
    const std::vector<SwfGradientStop> redToBlue{{0, kRedFill}, {255, kBlueFill}};
    const QImage linear = FirstFrame(
        {{test::RectangleShape(1, PixelRect(0, 0, 200, 100),
                               SwfFillStyle::Gradient(SwfFillType::LinearGradient, across, redToBlue)),
          Place(1, 1)}},
        "linear_gradient");
    EXPECT_TRUE(IsNear(ColorAt(linear, 0, 50), kRed, 3));
    EXPECT_TRUE(IsNear(ColorAt(linear, 199, 50), kBlue, 3));
    EXPECT_TRUE(IsNear(ColorAt(linear, 100, 50), 0x800080, 3));

    const std::vector<SwfGradientStop> whiteToBlack{{0, {255, 255, 255, 255}}, {255, {0, 0, 0, 255}}};
    SwfMatrix circle = across;
    // Equal scales make the radial gradient a circle with a radius of 16384 × 4000 / 32768 = 2000
    // twips, or 100 pixels. The linear matrix would squash it to 50 pixels in height.
    circle.scaleY = circle.scaleX;
    const QImage radial = FirstFrame(
        {{test::RectangleShape(1, PixelRect(0, 0, 200, 100),
                               SwfFillStyle::Gradient(SwfFillType::RadialGradient, circle, whiteToBlack)),
          Place(1, 1)}},
        "radial_gradient");
    EXPECT_TRUE(IsNear(ColorAt(radial, 100, 50), kRendererWhite, 3));
    EXPECT_TRUE(IsNear(ColorAt(radial, 150, 50), 0x808080, 3));  // half the radius
    // The corner is about 112 pixels from the centre, more than the radius of 100.
    EXPECT_TRUE(IsNear(ColorAt(radial, 0, 0), 0x000000, 3));     // past the end: the last stop
}

TEST(MovieRendererTest, StopsThatDifferInAlphaBlendTheirStraightColours) {
    // Halfway from opaque black to transparent white lies a half-transparent grey, light
    // grey over the white stage; blending premultiplied colours would give mid grey.
    SwfMatrix across;
    across.scaleX = across.scaleY = Fixed16::FromDouble(4000.0 / 32768);
    across.translateX = test::Px(100);
    across.translateY = test::Px(50);
    const std::vector<SwfGradientStop> blackToClearWhite{{0, {0, 0, 0, 255}}, {255, {255, 255, 255, 0}}};
    struct Case {
        SwfFillType type;
        int halfwayX;  // the linear gradient spans the width, the radial one's radius is 100
    };
    for (const Case& entry : {Case{SwfFillType::LinearGradient, 100}, Case{SwfFillType::RadialGradient, 150}}) {
        const QImage image = FirstFrame(
            {{test::RectangleShape(1, PixelRect(0, 0, 200, 100),
                                   SwfFillStyle::Gradient(entry.type, across, blackToClearWhite)),
              Place(1, 1)}},
            "gradient_to_transparent");
        // The grey of about 128 at half alpha over white gives 128/2 + 255/2, about 191 or 0xBF.
        EXPECT_TRUE(IsNear(ColorAt(image, entry.halfwayX, 50), 0xBFBFBF, 4))
            << static_cast<int>(entry.type) << ": " << std::hex << ColorAt(image, entry.halfwayX, 50);
    }
}

// A red box that grows into a blue one further on, drawn at the ratio of each frame's
// place tag; each frame's ink is the box interpolated to that ratio.
TEST(MovieRendererTest, MorphShapesAreDrawnAtTheRatioOfTheirPlaceTag) {
    // Both ends come from the same steps, so their edges and fill styles match one to one, which
    // interpolating between them relies on.
    const auto box = [](const SwfRect& rect, SwfRgba color) {
        SwfShape shape;
        shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Solid(color)), 0);
        shape.AddRectangle(rect);
        return shape;
    };
    const SwfShape start = box(PixelRect(0, 0, 40, 40), kRedFill);
    const SwfShape end = box(PixelRect(100, 40, 100, 60), kBlueFill);
    // The first tag places the character. The later ones set move and leave the character out, so
    // the object stays and its ratio changes.
    const auto placeAt = [](uint16_t ratio, bool move) {
        SwfPlaceObject place;
        place.depth = 1;
        place.move = move;
        if (!move) {
            place.characterId = 1;
        }
        place.ratio = ratio;
        return PlaceObject2(place);
    };
    // The ratio runs from 0 to 65535, so 16384 is a quarter of the way. Both versions of the tag
    // must give the same boxes and colours.
    for (const auto version : {SwfMorphShapeVersion::MorphShape1, SwfMorphShapeVersion::MorphShape2}) {
        auto player = test::PlayerOf(test::MovieOfFrames(
            {{DefineMorphShape(1, start, end, version), placeAt(0, false)}, {placeAt(16384, true)}, {placeAt(65535, true)}}));
        struct Frame {
            int left, top, right, bottom;
            uint32_t color;
        };
        // A quarter of the way: left 25, top 10, 55 wide and 45 high; red 191, blue 64.
        for (const Frame& frame : {Frame{0, 0, 39, 39, kRed}, Frame{25, 10, 79, 54, 0xBF0040},
                                   Frame{100, 40, 199, 99, kBlue}}) {
            // One advance per entry: each loop step must meet the frame whose place tag carries
            // its ratio.
            player->Advance();
            const QImage image = test::RenderAt(*player, 200, 100, "morph_shape");
            ExpectInk(image, kRendererWhite, frame.left, frame.top, frame.right, frame.bottom, 1);
            EXPECT_TRUE(IsNear(ColorAt(image, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2),
                               frame.color, 2))
                << std::hex << ColorAt(image, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
        }
    }
}

// A 2 × 2 bitmap of four colours, each pixel shown 20 pixels wide.
const std::vector<uint32_t> kQuad{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

SwfMatrix BitmapPixelsOf(double stagePixels) {
    SwfMatrix matrix;
    // A bitmap fill's matrix maps bitmap pixels to twips, so 5 stage pixels become a scale of 100.
    matrix.scaleX = matrix.scaleY = Fixed16::FromDouble(stagePixels * Twips::kPerPixel);
    return matrix;
}

// An 8 × 8 bitmap of four 4 × 4 blocks, each pixel shown 5 pixels wide, so that
// smoothing leaves the blocks' middles alone.
std::vector<uint32_t> QuadBlocks() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The block's row and column pick the colour: x 6, y 2 gives 0 × 2 + 1, green.
            pixels.push_back(kQuad[(y / 4) * 2 + x / 4]);
        }
    }
    return pixels;
}

TEST(MovieRendererTest, BitmapFillsRepeatOrStretchTheirEdges) {
    const std::vector<uint32_t> blocks = QuadBlocks();
    // The bitmap covers 8 × 5 = 40 pixels of the 80-pixel shape, so half of each side shows what
    // the fill does past its edge.
    const SwfTag quad = DefineBitsLossless(5, {8, 8, blocks});
    for (const SwfFillType type :
         {SwfFillType::RepeatingBitmapUnsmoothed, SwfFillType::ClippedBitmapUnsmoothed,
          SwfFillType::RepeatingBitmap, SwfFillType::ClippedBitmap}) {
        SCOPED_TRACE(static_cast<int>(type));
        const bool clipped = type == SwfFillType::ClippedBitmap ||
                             type == SwfFillType::ClippedBitmapUnsmoothed;
        const QImage image = FirstFrame(
            {{quad,
              test::RectangleShape(1, PixelRect(0, 0, 80, 80),
                                   SwfFillStyle::Bitmap(type, 5, BitmapPixelsOf(5))),
              Place(1, 1)}},
            "bitmap_fill_" + std::to_string(static_cast<int>(type)));
        EXPECT_EQ(ColorAt(image, 10, 10), kRed);
        EXPECT_EQ(ColorAt(image, 30, 10), kGreen);
        EXPECT_EQ(ColorAt(image, 10, 30), kBlue);
        EXPECT_EQ(ColorAt(image, 30, 30), kRendererWhite);
        // Past the bitmap: the next tile, or the edge pixels drawn on.
        EXPECT_EQ(ColorAt(image, 50, 10), clipped ? kGreen : kRed);
        EXPECT_EQ(ColorAt(image, 10, 50), clipped ? kBlue : kRed);
        EXPECT_EQ(ColorAt(image, 50, 50), clipped ? kRendererWhite : kRed);
        // Past the shape itself nothing is drawn, whatever the fill does beyond the bitmap.
        EXPECT_EQ(ColorAt(image, 100, 50), kRendererWhite);
    }
}

// A flat-coloured JPEG.
std::vector<uint8_t> FlatJpeg(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    std::vector<uint8_t> rgb;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        // Three bytes a pixel, row after row without padding.
        rgb.insert(rgb.end(), {red, green, blue});
    }
    return JpegCodec::Encode(rgb, width, height, 95);
}

// A photo of 40 × 20 pixels filling a rectangle at (10, 10).
SwfTag PhotoShape(uint16_t id, uint16_t bitmapId) {
    SwfMatrix matrix = BitmapPixelsOf(1);
    // The matrix works in the shape's coordinates, so it needs the rectangle's own offset for the
    // bitmap's first pixel to fall on its corner.
    matrix.translateX = test::Px(10);
    matrix.translateY = test::Px(10);
    return test::RectangleShape(
        id, PixelRect(10, 10, 40, 20),
        SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmapId, matrix));
}

SwfTag Tag(SwfTagCode code, uint16_t id, std::initializer_list<std::span<const uint8_t>> parts) {
    // The body starts with the id, low byte first, so 5 is stored as 05 00. The parts follow as
    // they are, which allows layouts that the tag builders do not offer.
    SwfTag tag{code, {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)}, SwfTagHeaderForm::Long};
    for (const auto part : parts) {
        tag.body.insert(tag.body.end(), part.begin(), part.end());
    }
    return tag;
}

TEST(MovieRendererTest, JpegPhotosDecodeInEveryLayout) {
    const std::vector<uint8_t> jpeg = FlatJpeg(40, 20, 200, 120, 40);
    // DefineBits holds an image without its coding tables, so they are split off here and travel
    // in a JpegTables tag of the same movie.
    const auto split = SplitJpegTables(jpeg);
    ASSERT_TRUE(split);
    const std::vector<uint8_t> endOfImage{0xFF, 0xD9};
    const struct {
        const char* layout;
        std::vector<SwfTag> tags;
    } cases[] = {
        // The rewriter's photos: an empty table block first, an extra EOI last.
        {"rewritten", {Tag(SwfTagCode::DefineBitsJpeg2, 5, {kSwfEmptyJpegTables, jpeg, endOfImage})}},
        {"with tables", {JpegTables(split->tables), DefineBits(5, split->image)}},
        {"jpeg2", {DefineBitsJpeg2(5, jpeg)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        std::vector<SwfTag> tags = c.tags;
        tags.push_back(PhotoShape(1, 5));
        tags.push_back(Place(1, 1));
        const QImage image = FirstFrame({tags}, std::string("jpeg_") + c.layout);
        // The photo covers x 10 to 49 and y 10 to 29; this is its middle. The next check lies to
        // the right of it, so a photo drawn too wide fails.
        EXPECT_TRUE(IsNear(ColorAt(image, 30, 20), 0xC87828, kJpegTolerance));
        EXPECT_EQ(ColorAt(image, 60, 20), kRendererWhite);
    }
}

TEST(MovieRendererTest, HalfAlphaBitmapsShowTheBackgroundThrough) {
    const std::vector<uint8_t> jpeg = FlatJpeg(40, 20, 0, 0, 200);
    // The alpha is 0x80 over full red. The JPEG photo gets the same alpha from a separate plane
    // with one byte per pixel.
    const std::vector<uint32_t> halfRed(40 * 20, 0x80FF0000);
    const QImage image = FirstFrame(
        {{DefineBitsJpeg3(5, jpeg, std::vector<uint8_t>(40 * 20, 128)),
          DefineBitsLossless2(6, {40, 20, halfRed}), PhotoShape(1, 5), PhotoShape(2, 6),
          Place(1, 1), Place(2, 2, test::Translation(100, 50))}},
        "half_alpha");
    // Over white: half the colour and half of 255.
    EXPECT_TRUE(IsNear(ColorAt(image, 30, 20), 0x7F7FE3, kJpegTolerance));
    // The second photo is shifted by (100, 50) and covers x 110 to 149 and y 60 to 79.
    EXPECT_TRUE(IsNear(ColorAt(image, 130, 70), 0xFF7F7F, 2));
}

TEST(MovieRendererTest, LosslessFormatsShowTheirColours) {
    // The quad's channels are all 0 or 255, values that 15-bit colour can hold too, so each format
    // can be checked for exact colours.
    for (const SwfLosslessFormat format :
         {SwfLosslessFormat::ColorMapped, SwfLosslessFormat::Rgb15, SwfLosslessFormat::Argb32}) {
        SCOPED_TRACE(static_cast<int>(format));
        const QImage image = FirstFrame(
            {{DefineBitsLossless(5, {2, 2, kQuad}, format),
              test::RectangleShape(1, PixelRect(0, 0, 40, 40),
                                   SwfFillStyle::Bitmap(SwfFillType::ClippedBitmapUnsmoothed, 5,
                                                        BitmapPixelsOf(20))),
              Place(1, 1)}},
            "lossless_" + std::to_string(static_cast<int>(format)));
        EXPECT_EQ(ColorAt(image, 5, 5), kRed);
        EXPECT_EQ(ColorAt(image, 35, 5), kGreen);
        EXPECT_EQ(ColorAt(image, 5, 35), kBlue);
        EXPECT_EQ(ColorAt(image, 35, 35), kRendererWhite);
    }
}

TEST(MovieRendererTest, ColourTransformsCombineDownTheTree) {
    SwfColorTransform redOffset;
    redOffset.redAddend = 100;
    SwfColorTransform halfAlpha;
    halfAlpha.alphaMultiplier = Fixed8{128};
    // The addend sits on the shape inside the sprite and the alpha multiplier on the sprite
    // itself, so the result is right only if both levels take part.
    const QImage image = FirstFrame(
        {{test::SolidRectangle(1, PixelRect(0, 0, 50, 50), {0, 0, 200, 255}),
          test::SpriteOfFrames(2, {{Place(1, 1, {}, redOffset)}}),
          Place(2, 1, test::Translation(10, 10), halfAlpha)}},
        "nested_color_transforms");
    // The child makes (100, 0, 200); the parent halves its alpha over white.
    EXPECT_TRUE(IsNear(ColorAt(image, 30, 30), 0xB17FE3, 2));
}

TEST(MovieRendererTest, MasksClipTheDepthsUpToTheirClipDepthAndNestedMasksIntersect) {
    const SwfTag leftHalf = test::SolidRectangle(1, PixelRect(0, 0, 100, 100), {0, 0, 0, 255});
    const SwfTag topHalf = test::SolidRectangle(2, PixelRect(0, 0, 200, 50), {0, 0, 0, 255});
    const SwfTag redPage = test::SolidRectangle(3, PixelRect(0, 0, 200, 100), kRedFill);
    const SwfTag bluePage = test::SolidRectangle(4, PixelRect(0, 0, 200, 100), kBlueFill);
    // PlaceMask takes the character, its depth and the clip depth. This mask stands at depth 1 and
    // clips depth 2, leaving the left 100 pixels of the red page.
    const QImage single = FirstFrame(
        {{leftHalf, redPage, test::PlaceMask(1, 1, 2), Place(3, 2), Place(3, 3, test::Translation(0, 90))}},
        "mask");
    EXPECT_EQ(ColorAt(single, 50, 50), kRed);
    EXPECT_EQ(ColorAt(single, 150, 50), kRendererWhite);
    EXPECT_EQ(ColorAt(single, 150, 95), kRed);  // depth 3 is past the mask's clip depth

    const SwfTag maskedSprite =
        test::SpriteOfFrames(5, {{test::PlaceMask(2, 1, 2), Place(4, 2)}});
    // The mask inside the sprite leaves the top half and the mask around the sprite the left half,
    // so blue remains where they overlap, in the top left quarter.
    const QImage nested = FirstFrame(
        {{leftHalf, topHalf, bluePage, maskedSprite, test::PlaceMask(1, 1, 2), Place(5, 2)}},
        "nested_mask");
    EXPECT_EQ(ColorAt(nested, 50, 25), kBlue);
    EXPECT_EQ(ColorAt(nested, 150, 25), kRendererWhite);
    // This pixel lies in the black outer mask but outside the inner one. White shows that a mask
    // shape is not painted itself.
    EXPECT_EQ(ColorAt(nested, 50, 75), kRendererWhite);
}

TEST(MovieRendererTest, ARotatedSpriteTurnsItsChildren) {
    const QImage image = FirstFrame(
        {{test::SolidRectangle(1, PixelRect(0, 0, 40, 10), kBlueFill),
          test::SpriteOfFrames(2, {{Place(1, 1)}}),
          Place(2, 1, test::Transform(1, 1, 90, 100, 20))}},
        "rotated_sprite");
    // The quarter turn sends (x, y) to (-y, x). The 40 × 10 bar becomes 10 wide and 40 high,
    // reaching left from x 100 and down from y 20.
    ExpectInk(image, kRendererWhite, 90, 20, 99, 59, 1);
    EXPECT_EQ(ColorAt(image, 95, 40), kBlue);
}

SwfTag DeviceFont(uint16_t id) {
    SwfFont font;
    // The font has a name and no glyphs, so its letters have to come from a font of the system.
    font.name = "Arial";
    return DefineFont2(id, font);
}

SwfTag Field(uint16_t id, const SwfRect& bounds, const std::string& text, SwfTextAlign align) {
    SwfEditText field;
    field.bounds = bounds;
    // Must be the id given to DeviceFont, which callers put into the same frame. The height of 400
    // twips is 20 pixels.
    field.fontId = 9;
    field.fontHeightTwips = 400;
    field.color = SwfRgba{0, 0, 0, 255};
    field.layout = SwfEditTextLayout{align, 0, 0, 0, 0};
    field.initialText = text;
    return DefineEditText(id, field);
}

TEST(MovieRendererTest, DeviceTextStaysInItsFieldAndPaddedTitlesStayCentred) {
    const SwfRect bounds = PixelRect(20, 20, 160, 40);
    const QImage plain = FirstFrame(
        {{DeviceFont(9), Field(1, bounds, "Hello", SwfTextAlign::Left), Place(1, 1)}}, "device_text");
    const test::InkBounds ink = test::InkOf(plain, kRendererWhite);
    ASSERT_FALSE(ink.Empty());
    // The letter shapes depend on the fonts installed, so the test asks for limits and not for
    // exact bounds.
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.right, 179);
    EXPECT_LE(ink.bottom, 59);
    EXPECT_GT(ink.Width(), 30);  // five letters of a 20-pixel font

    // Replaced placeholders are padded with blanks; the title must stay centred.
    const QImage padded = FirstFrame(
        {{DeviceFont(9), Field(1, bounds, "Title" + std::string(30, ' '), SwfTextAlign::Center),
          Place(1, 1)}},
        "centred_padded_text");
    const test::InkBounds title = test::InkOf(padded, kRendererWhite);
    ASSERT_FALSE(title.Empty());
    // The field runs from x 20 to 180, so its centre is 100. If the 30 blanks counted towards the
    // line's width, the title would sit left of it.
    EXPECT_NEAR((title.left + title.right) / 2.0, 100, 2);
}

TEST(MovieRendererTest, StaticTextDrawsTheFontsGlyphs) {
    const SwfFont font = test::BlockGlyphFont();
    // 20-pixel text: a glyph unit is 20/1024 of a pixel, so the glyph is 10 × 15 pixels;
    // the second glyph follows 312 twips (15.6 pixels) after the first.
    const SwfTextRecord record{9, {0, 128, 0, 255}, test::Px(20), test::Px(60), 400,
                               {{0, 312}, {0, 0}}};
    const QImage image = FirstFrame(
        {{DefineFont2(9, font), DefineText(1, PixelRect(0, 0, 200, 100), {}, {record}), Place(1, 1)}},
        "glyph_text");
    // The text starts at x 20 on a baseline at y 60, so the first glyph covers x 20 to 29 and y 45
    // to 59. The second begins at 35.6 and ends at 45.6.
    ExpectInk(image, kRendererWhite, 20, 45, 45, 59, 1);
    EXPECT_EQ(ColorAt(image, 24, 52), 0x008000u);
    EXPECT_EQ(ColorAt(image, 32, 52), kRendererWhite);  // between the glyphs
    EXPECT_EQ(ColorAt(image, 40, 52), 0x008000u);
}

// A 732 × 549 movie with the stage covered in green and a 20 × 20 marker at its centre.
std::unique_ptr<SwfPlayer> ShowStagePlayer() {
    // The movie's background is red and its stage green, so bands outside the stage can be told
    // from the stage itself. The marker's corner is half of what is left over: (732 - 20) / 2 =
    // 356 and (549 - 20) / 2 = 264.5.
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{SetBackgroundColor({255, 0, 0}),
          test::SolidRectangle(1, PixelRect(0, 0, 732, 549), {0, 255, 0, 255}),
          test::SolidRectangle(2, PixelRect(356, 264.5, 20, 20), kBlueFill), Place(1, 1), Place(2, 2)}},
        {.version = 6, .widthPixels = 732, .heightPixels = 549, .framesPerSecond = 15}));
    player->Advance();
    return player;
}

TEST(MovieRendererTest, TheStageIsLetterboxedInTheBackgroundColour) {
    auto player = ShowStagePlayer();
    const QImage image = test::RenderAt(*player, 800, 800, "letterbox");
    EXPECT_EQ(ColorAt(image, 400, 50), kRed);
    EXPECT_EQ(ColorAt(image, 400, 750), kRed);
    EXPECT_EQ(ColorAt(image, 10, 110), kGreen);
    // The width decides the scale, 800 / 732. The height becomes 549 × 800 / 732 = 600, which
    // leaves bands of 100 above and below.
    ExpectInk(image, kRed, 0, 100, 799, 699);

    player->SetBackgroundColor(0x123456);
    const QImage overridden = test::RenderAt(*player, 800, 800);
    EXPECT_EQ(ColorAt(overridden, 400, 50), 0x123456u);
}

TEST(MovieRendererTest, EachScaleModeShowsTheStageWhereItSays) {
    const struct {
        ScaleMode mode;
        int left, top, right, bottom;
    } cases[] = {
        {ScaleMode::ShowAll, 0, 100, 799, 699},
        {ScaleMode::NoBorder, 0, 0, 799, 799},
        {ScaleMode::ExactFit, 0, 0, 799, 799},
        {ScaleMode::NoScale, 34, 126, 765, 674},
    };
    auto player = ShowStagePlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        player->SetScaleMode(c.mode);
        ExpectInk(test::RenderAt(*player, 800, 800), kRed, c.left, c.top, c.right, c.bottom, 1);
    }
}

test::InkBounds MarkerOf(const SwfPlayer& player) {
    const QImage image = test::RenderAt(player, 732, 549);
    // Pixels of the marker become black and the rest white, as InkOf would otherwise count the
    // green stage too. A blended edge pixel is not exactly kBlue and drops out, so callers allow a
    // pixel of difference.
    QImage marker(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            marker.setPixel(x, y, ColorAt(image, x, y) == kBlue ? 0x000000 : 0xFFFFFF);
        }
    }
    return test::InkOf(marker, kRendererWhite);
}

TEST(MovieRendererTest, ZoomDoublesAboutTheCentreAndComesBack) {
    auto player = ShowStagePlayer();
    const test::InkBounds whole = MarkerOf(*player);
    EXPECT_NEAR(whole.Width(), 20, 1);
    // The number is the percentage of the present view that stays in view: 50 shows half as much,
    // twice as large, and 200 undoes it.
    player->Zoom(50);
    const test::InkBounds zoomed = MarkerOf(*player);
    EXPECT_NEAR(zoomed.Width(), 40, 1);
    EXPECT_NEAR(zoomed.Height(), 40, 1);
    EXPECT_NEAR((zoomed.left + zoomed.right) / 2.0, (whole.left + whole.right) / 2.0, 1);
    player->Zoom(200);
    EXPECT_NEAR(MarkerOf(*player).Width(), 20, 1);
    player->Zoom(200);  // never wider than the whole stage
    EXPECT_NEAR(MarkerOf(*player).Width(), 20, 1);
    // Two halvings leave a quarter of the stage in view. The huge step back must stop at the whole
    // stage and not go past it.
    player->Zoom(50);
    player->Zoom(50);
    player->Zoom(10000);
    EXPECT_NEAR(MarkerOf(*player).Width(), 20, 1);
}

TEST(MovieRendererTest, EqualPlayersDrawEqualFrames) {
    const SwfTag spinner = test::SpriteOfFrames(
        2, {{Place(1, 1)}, {test::Move(1, test::Transform(1, 1, 30, 5, 0))},
            {test::Move(1, test::Transform(1, 1, 60, 10, 0))}});
    const std::vector<uint8_t> movie = test::MovieOfFrames(
        {{test::SolidRectangle(1, PixelRect(-10, -5, 20, 10), kBlueFill), spinner,
          Place(2, 1, test::Translation(50, 50))},
         {test::Move(1, test::Translation(120, 40))}});
    auto first = test::PlayerOf(movie);
    auto second = test::PlayerOf(movie);
    // The root has two frames and the spinner three, so 50 steps take both through many loops.
    // After them each stands at index 1 (49 mod 2 and 49 mod 3), where a spinner out of step would
    // show another angle.
    for (int step = 0; step < 50; ++step) {
        first->Advance();
        second->Advance();
    }
    // QImage compares pixel contents, so one different pixel fails the test.
    EXPECT_EQ(test::RenderAt(*first, 200, 100), test::RenderAt(*second, 200, 100));
}

TEST(MovieRendererTest, AGotoDrawsWhatSteppingDraws) {
    const std::vector<uint8_t> movie = test::MovieOfFrames(
        {{test::SolidRectangle(1, PixelRect(0, 0, 20, 20), kBlueFill), Place(1, 1)},
         {test::Move(1, test::Translation(50, 10))},
         {test::Move(1, test::Transform(2, 1, 0, 100, 30))}});
    auto stepped = test::PlayerOf(movie);
    auto jumped = test::PlayerOf(movie);
    for (int step = 0; step < 3; ++step) {
        stepped->Advance();
    }
    // The jump is made by a player that has not been advanced, so it has to enter the movie and
    // apply the tags of the frames before the target on its way.
    jumped->GotoFrame(2);
    EXPECT_EQ(test::RenderAt(*jumped, 200, 100), test::RenderAt(*stepped, 200, 100));
    // Now the jump goes backwards. The stepped player gets to the same frame by looping, from
    // index 2 to 0 and then 1, so both must drop the scale that the third frame set.
    jumped->GotoFrame(1);
    stepped->Advance();
    stepped->Advance();
    EXPECT_EQ(test::RenderAt(*jumped, 200, 100), test::RenderAt(*stepped, 200, 100));
}

TEST(MovieRendererTest, TheEmptyMovieResourceRendersWhite) {
    std::vector<uint8_t> bytes;
    // The bytes come from the bundle, not from the tag builders. The assertion ends the test here
    // if the resource cannot be read, since the player could not be made from nothing.
    ASSERT_TRUE(ReadBundleResource(250, bytes));
    auto player = test::PlayerOf(bytes);
    player->Advance();
    const QImage image = test::RenderAt(*player, 64, 48);
    EXPECT_TRUE(test::InkOf(image, kRendererWhite).Empty());
}

TEST(MovieRendererTest, WithoutAMovieTheBackgroundShows) {
    // Nothing has been loaded and there is no stage size to scale by, but the renderer must still
    // fill the image with the colour set by the host.
    SwfPlayer player;
    player.SetBackgroundColor(0x336699);
    const QImage image = test::RenderAt(player, 20, 10);
    EXPECT_EQ(ColorAt(image, 5, 5), 0x336699u);
}

}  // namespace
}  // namespace tarveny
