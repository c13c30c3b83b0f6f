#include "flash/render/shape_layer_cache.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_shape.h"
#include "flash/render/movie_renderer.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/flash/render_probe.h"

namespace tarveny {
namespace {

using test::PixelRect;
using test::Place;

constexpr int kLayerStageWidth = 200;
constexpr int kLayerStageHeight = 100;
// What blending a layer in may change against drawing its shape directly: rounding of
// the premultiplied layer where half-transparent fills and edges overlap.
constexpr int kLayerTolerance = 2;

// A 40-sided polygon of radius 35 pixels around (0, 0), filled with a half-transparent
// gradient and outlined: more path elements than a shape needs to become a layer.
SwfTag ManySidedShape(uint16_t id) {
    SwfShape shape;
    SwfMatrix across;
    across.scaleX = across.scaleY = Fixed16::FromDouble(1400.0 / 32768);
    const std::vector<SwfGradientStop> stops{{0, {255, 200, 0, 128}}, {255, {0, 80, 255, 200}}};
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Gradient(SwfFillType::LinearGradient, across, stops)),
                    shape.AddLineStyle({40, {20, 20, 20, 255}}));
    constexpr int kSides = 40;
    for (int corner = 0; corner <= kSides; ++corner) {
        const double angle = 2 * std::numbers::pi * corner / kSides;
        const Twips x = test::Px(35 * std::cos(angle));
        const Twips y = test::Px(35 * std::sin(angle));
        if (corner == 0) {
            shape.MoveTo(x, y);
        } else {
            shape.LineTo(x, y);
        }
    }
    return DefineShape(id, shape, SwfShapeVersion::Shape3);
}

// A 4 × 4 bitmap of four colours, each pixel shown 8 pixels wide, filling a 32 × 32 square.
std::vector<SwfTag> PhotoSquare(uint16_t id, uint16_t bitmapId) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels.push_back(y < 2 ? (x < 2 ? 0xFFFF0000 : 0xFF00FF00) : (x < 2 ? 0xFF0000FF : 0xFFFFFF00));
        }
    }
    SwfMatrix matrix;
    matrix.scaleX = matrix.scaleY = Fixed16::FromDouble(8.0 * Twips::kPerPixel);
    return {DefineBitsLossless(bitmapId, {4, 4, pixels}),
            test::RectangleShape(id, PixelRect(0, 0, 32, 32),
                                 SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmapId, matrix))};
}

// The largest difference of any channel of any pixel.
int LargestDifference(const QImage& left, const QImage& right) {
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const uint32_t a = test::ColorAt(left, x, y);
            const uint32_t b = test::ColorAt(right, x, y);
            for (int shift = 0; shift <= 16; shift += 8) {
                largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                     static_cast<int>((b >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

// A player at each frame drawn by one renderer kept from frame to frame, beside the same
// frame drawn by a new renderer (which draws every shape directly).
class LayerFrames {
public:
    explicit LayerFrames(const std::vector<uint8_t>& movie)
        : kept_(test::PlayerOf(movie)), fresh_(test::PlayerOf(movie)),
          image_(kLayerStageWidth, kLayerStageHeight, QImage::Format_RGB32) {}

    // Advances both players and gives the largest difference between the two drawings.
    int NextFrameDifference() {
        kept_->Advance();
        fresh_->Advance();
        renderer_.Render(*kept_, image_);
        return LargestDifference(image_, test::RenderAt(*fresh_, kLayerStageWidth, kLayerStageHeight));
    }
    const QImage& Image() const { return image_; }

private:
    std::unique_ptr<SwfPlayer> kept_;
    std::unique_ptr<SwfPlayer> fresh_;
    MovieRenderer renderer_;
    QImage image_;
};

TEST(ShapeLayerCacheTest, StillShapesBlendedInAsLayersLookAsDrawnDirectly) {
    test::FrameTags scene{test::SolidRectangle(1, PixelRect(0, 0, 200, 100), {90, 160, 90, 255}),
                          ManySidedShape(2)};
    for (SwfTag& tag : PhotoSquare(3, 9)) {
        scene.push_back(std::move(tag));
    }
    // A radial gradient: a rectangle, but worked out pixel by pixel.
    SwfMatrix circle;
    circle.scaleX = circle.scaleY = Fixed16::FromDouble(600.0 / 32768);
    circle.translateX = test::Px(175);
    circle.translateY = test::Px(75);
    const std::vector<SwfGradientStop> whiteToBlue{{0, {255, 255, 255, 255}}, {255, {0, 0, 255, 160}}};
    scene.push_back(test::RectangleShape(
        4, PixelRect(150, 55, 50, 40), SwfFillStyle::Gradient(SwfFillType::RadialGradient, circle, whiteToBlue)));
    scene.push_back(Place(1, 1));
    scene.push_back(Place(2, 2, test::Translation(60, 50)));
    scene.push_back(Place(3, 3, test::Transform(1, 1, 20, 130, 30)));  // a turned photo
    scene.push_back(Place(4, 4));
    LayerFrames frames(test::MovieOfFrames({scene}));
    // Drawn directly, then made into layers, then blended in from the layers.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_LE(frames.NextFrameDifference(), kLayerTolerance);
    }
    // The polygon's middle: the stops' straight colours mixed half and half, 164 / 255 over
    // the green.
    EXPECT_TRUE(test::IsNear(test::ColorAt(frames.Image(), 60, 50), 0x729372, 3))
        << std::hex << test::ColorAt(frames.Image(), 60, 50);
    EXPECT_EQ(test::ColorAt(frames.Image(), 60, 14), 0x141414u);                      // its outline
    EXPECT_EQ(test::ColorAt(frames.Image(), 5, 95), 0x5AA05Au);                       // the background
}

TEST(ShapeLayerCacheTest, AShapeThatMovesIsDrawnWhereItIsNow) {
    const std::vector<uint8_t> movie = test::MovieOfFrames(
        {{test::SolidRectangle(1, PixelRect(0, 0, 200, 100), {90, 160, 90, 255}), ManySidedShape(2),
          Place(1, 1), Place(2, 2, test::Translation(50, 50))},
         {},
         {test::Move(2, test::Translation(140, 50))},
         {test::Move(2, test::Translation(141.5, 52.25))},
         {}});
    LayerFrames frames(movie);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_LE(frames.NextFrameDifference(), kLayerTolerance);
    }
    EXPECT_EQ(test::ColorAt(frames.Image(), 50, 50), 0x5AA05Au);  // nothing left where it stood
}

TEST(ShapeLayerCacheTest, EntriesLastWhileFramesDrawThem) {
    ShapeCharacter still;
    ShapeCharacter other;
    const DrawShapeCommand here{&still, {}, {}};
    const DrawShapeCommand moved{&still, {.tx = 20}, {}};
    ShapeLayerCache cache;
    cache.BeginFrame({100, 50});
    EXPECT_FALSE(cache.Note(here).drawnLastFrame);
    cache.Note(DrawShapeCommand{&other, {}, {}});
    cache.EndFrame();

    cache.BeginFrame({100, 50});
    EXPECT_TRUE(cache.Note(here).drawnLastFrame);
    EXPECT_FALSE(cache.Note(moved).drawnLastFrame);  // another transform, another entry
    cache.EndFrame();

    cache.BeginFrame({100, 50});
    cache.EndFrame();  // a frame that draws neither
    cache.BeginFrame({100, 50});
    EXPECT_FALSE(cache.Note(here).drawnLastFrame);
    EXPECT_FALSE(cache.Note(DrawShapeCommand{&other, {}, {}}).drawnLastFrame);
    cache.EndFrame();

    cache.BeginFrame({200, 50});  // a new size drops everything
    EXPECT_FALSE(cache.Note(here).drawnLastFrame);
}

TEST(ShapeLayerCacheTest, LayersTakeFourImagesWorthOfPixelsAtMost) {
    ShapeLayerCache cache;
    cache.BeginFrame({100, 50});
    EXPECT_TRUE(cache.Reserve(3 * 5000));
    EXPECT_FALSE(cache.Reserve(5001));
    EXPECT_TRUE(cache.Reserve(5000));
    EXPECT_FALSE(cache.Reserve(1));
    cache.BeginFrame({10, 10});  // the new size frees them
    EXPECT_TRUE(cache.Reserve(400));
}

}  // namespace
}  // namespace tarveny
