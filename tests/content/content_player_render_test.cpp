// The content check in our own player and renderer: what the editing pages see of a
// template movie.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "content/art/art_canvas.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "tests/content/content_check_support.h"
#include "tests/content/template_rewriting.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

constexpr int kStageWidth = 732;
constexpr int kStageHeight = 549;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kRed = 0xFF0000;

struct TemplateMovie {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<TemplateMovie> RenderedTemplateMovies() {
    std::vector<TemplateMovie> movies;
    for (const std::filesystem::path& path : test::FilesBelow(test::kTemplateMoviesDir, ".swf")) {
        movies.push_back({path.filename().string(), test::ReadTestFile(path)});
    }
    return movies;
}

// A clip that draws only right of its origin: a red bar from x 0 to 40 and y -20 to 20.
std::vector<uint8_t> RedBarMovie() {
    SwfShape bar;
    bar.SetStyles(0, bar.AddFillStyle(SwfFillStyle::Solid({255, 0, 0, 255})), 0);
    bar.AddRectangle({Twips::FromPixels(0), Twips::FromPixels(40), Twips::FromPixels(-20), Twips::FromPixels(20)});
    SwfMovie movie({.widthPixels = 100, .heightPixels = 100});
    movie.Add(DefineShape(1, bar, SwfShapeVersion::Shape3));
    SwfPlaceObject place;
    place.characterId = 1;
    movie.Add(PlaceObject2(place));
    movie.ShowFrame();
    return movie.Finish();
}

// The player in edit mode at a label of the root, a few frames on.
void EnterLabel(SwfPlayer& player, const char* label) {
    player.SetVariable("_root.movie", "5");
    player.Advance();
    player.Advance();
    player.TGotoLabel("_root", label);
    for (int frame = 0; frame < 3; ++frame) {
        player.Advance();
    }
}

bool IsNear(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(difference) > tolerance) {
            return false;
        }
    }
    return true;
}

uint32_t ColorAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// "printing" shows photo 1 full frame, still: with a magenta photo, the stage's centre is
// magenta and stays the same picture for 30 frames.
TEST(ContentPlayerRenderTest, PrintingShowsTheFirstPhotoAtTheCentreStill) {
    const std::vector<uint8_t> magenta = ArtCanvas(640, 480, ArtColor::Hex(kMagenta)).EncodeJpeg(95);
    for (const TemplateMovie& movie : RenderedTemplateMovies()) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(test::Rewritten(movie.bytes, {.firstPhoto = magenta})));
        EnterLabel(player, "printing");
        MovieRenderer renderer;
        const QImage first = renderer.RenderFrame(player, kStageWidth, kStageHeight);
        EXPECT_TRUE(IsNear(ColorAt(first, kStageWidth / 2, kStageHeight / 2), kMagenta, 24))
            << std::hex << ColorAt(first, kStageWidth / 2, kStageHeight / 2);
        for (int frame = 0; frame < 30; ++frame) {
            player.Advance();
        }
        EXPECT_TRUE(renderer.RenderFrame(player, kStageWidth, kStageHeight) == first);
    }
}

// SpriteInsert applies the host's scale: "-150" mirrors the clip about its origin and
// makes it half as large again.
TEST(ContentPlayerRenderTest, ANegativeScaleMirrorsTheClipAboutItsOrigin) {
    for (const TemplateMovie& movie : RenderedTemplateMovies()) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(test::Rewritten(
            movie.bytes, {.texts = test::Placement("010", 300, 200, 100, 100, 0),
                          .decorations = {{"1 0", test::SpriteBodyOf(RedBarMovie())}}})));
        EnterLabel(player, "SpriteInsert");
        MovieRenderer renderer;
        const QImage plain = renderer.RenderFrame(player, kStageWidth, kStageHeight);
        EXPECT_TRUE(IsNear(ColorAt(plain, 320, 200), kRed, 8));
        EXPECT_FALSE(IsNear(ColorAt(plain, 280, 200), kRed, 8));

        player.SetVariable("_root.scale0X", "-150");
        player.Advance();
        const QImage mirrored = renderer.RenderFrame(player, kStageWidth, kStageHeight);
        // The bar now runs from x 300 - 60 to 300.
        EXPECT_TRUE(IsNear(ColorAt(mirrored, 245, 200), kRed, 8));
        EXPECT_TRUE(IsNear(ColorAt(mirrored, 295, 200), kRed, 8));
        EXPECT_FALSE(IsNear(ColorAt(mirrored, 235, 200), kRed, 8));
        EXPECT_FALSE(IsNear(ColorAt(mirrored, 320, 200), kRed, 8));
        // The height is the clip's own.
        EXPECT_TRUE(IsNear(ColorAt(mirrored, 270, 215), kRed, 8));
        EXPECT_FALSE(IsNear(ColorAt(mirrored, 270, 225), kRed, 8));
        EXPECT_EQ(player.GetVariable("_root.pos0X"), "300");
    }
}

}  // namespace
}  // namespace tarveny
