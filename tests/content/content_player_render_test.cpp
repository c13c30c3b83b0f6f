// The content check in our own player and renderer: what the editing pages see of a
// template movie.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "content/art/art_canvas.h"
#include "content/movies/component_movie.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "tests/content/content_check_support.h"
#include "tests/content/template_rewriting.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kRed = 0xFF0000;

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

bool IsNearColor(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(difference) > tolerance) {
            return false;
        }
    }
    return true;
}

uint32_t StageColorAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// "printing" shows photo 1 full frame, still: with a magenta photo, the stage's centre is
// magenta and stays the same picture for 30 frames.
TEST(ContentPlayerRenderTest, PrintingShowsTheFirstPhotoAtTheCentreStill) {
    const std::vector<uint8_t> magenta = ArtCanvas(640, 480, ArtColor::Hex(kMagenta)).EncodeJpeg(95);
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(test::Rewritten(movie.bytes, {.firstPhoto = magenta})));
        EnterLabel(player, "printing");
        MovieRenderer renderer;
        const QImage first = renderer.RenderFrame(player, kStageWidth, kStageHeight);
        EXPECT_TRUE(IsNearColor(StageColorAt(first, kStageWidth / 2, kStageHeight / 2), kMagenta, 24))
            << std::hex << StageColorAt(first, kStageWidth / 2, kStageHeight / 2);
        for (int frame = 0; frame < 30; ++frame) {
            player.Advance();
        }
        EXPECT_TRUE(renderer.RenderFrame(player, kStageWidth, kStageHeight) == first);
    }
}

// SpriteInsert applies the host's scale: "-150" mirrors the clip about its origin and
// makes it half as large again.
TEST(ContentPlayerRenderTest, ANegativeScaleMirrorsTheClipAboutItsOrigin) {
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        SCOPED_TRACE(movie.name);
        SwfPlayer player;
        ASSERT_TRUE(player.Load(test::Rewritten(
            movie.bytes, {.texts = test::Placement("010", 300, 200, 100, 100, 0),
                          .decorations = {{"1 0", test::SpriteBodyOf(RedBarMovie())}}})));
        EnterLabel(player, "SpriteInsert");
        MovieRenderer renderer;
        const QImage plain = renderer.RenderFrame(player, kStageWidth, kStageHeight);
        EXPECT_TRUE(IsNearColor(StageColorAt(plain, 320, 200), kRed, 8));
        EXPECT_FALSE(IsNearColor(StageColorAt(plain, 280, 200), kRed, 8));

        player.SetVariable("_root.scale0X", "-150");
        player.Advance();
        const QImage mirrored = renderer.RenderFrame(player, kStageWidth, kStageHeight);
        // The bar now runs from x 300 - 60 to 300.
        EXPECT_TRUE(IsNearColor(StageColorAt(mirrored, 245, 200), kRed, 8));
        EXPECT_TRUE(IsNearColor(StageColorAt(mirrored, 295, 200), kRed, 8));
        EXPECT_FALSE(IsNearColor(StageColorAt(mirrored, 235, 200), kRed, 8));
        EXPECT_FALSE(IsNearColor(StageColorAt(mirrored, 320, 200), kRed, 8));
        // The height is the clip's own.
        EXPECT_TRUE(IsNearColor(StageColorAt(mirrored, 270, 215), kRed, 8));
        EXPECT_FALSE(IsNearColor(StageColorAt(mirrored, 270, 225), kRed, 8));
        EXPECT_EQ(player.GetVariable("_root.pos0X"), "300");
    }
}

// The columns of the stage where two renderings differ between the rows top and bottom:
// where the title's ink is. Empty (left > right) when they do not differ.
std::pair<int, int> DifferingColumns(const QImage& a, const QImage& b, int top, int bottom) {
    int left = a.width();
    int right = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!IsNearColor(StageColorAt(a, x, y), StageColorAt(b, x, y), 24)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// A title longer than the intro's line (31 characters: about 800 pixels at the title's
// size) is drawn smaller until it fits the line's 700 pixels, centred, never cut at both
// edges of the stage; a short one keeps its size.
TEST(ContentPlayerRenderTest, ALongTitleIsDrawnSmallerToFitTheIntro) {
    constexpr int kTitleTop = 150;
    constexpr int kTitleBottom = 260;
    constexpr int kLineLeft = kStageWidth / 2 - 350;
    constexpr int kLineRight = kStageWidth / 2 + 350;
    const auto introWith = [](const std::vector<uint8_t>& bytes, const std::string& title) {
        SwfPlayer player;
        EXPECT_TRUE(player.Load(test::Rewritten(bytes, {.texts = {{"title", title}}})));
        EnterLabel(player, "editIntro");
        for (int frame = 0; frame < 40; ++frame) {
            player.Advance();
        }
        MovieRenderer renderer;
        return renderer.RenderFrame(player, kStageWidth, kStageHeight);
    };
    int shown = 0;
    for (const test::ContentMovie& movie : test::TemplateMovieFiles()) {
        SCOPED_TRACE(movie.name);
        const QImage empty = introWith(movie.bytes, "");
        const auto [left, right] =
            DifferingColumns(introWith(movie.bytes, "Summer Holiday 2026 C\xC3\xB4te d'Azur"), empty, kTitleTop, kTitleBottom);
        if (left > right) {
            continue;  // an intro without a title
        }
        ++shown;
        EXPECT_GE(left, kLineLeft) << "the title's start is in its place";
        EXPECT_LE(right, kLineRight) << "the title's end is in its place";
        EXPECT_GT(right - left, 400) << "the title shows at a readable size";
        const auto [shortLeft, shortRight] = DifferingColumns(introWith(movie.bytes, "Rome"), empty, kTitleTop, kTitleBottom);
        EXPECT_GT(shortRight - shortLeft, 60) << "a short title keeps its size";
        EXPECT_NEAR((shortLeft + shortRight) / 2.0, kStageWidth / 2.0, 12) << "and is centred";
    }
    EXPECT_GT(shown, 0) << "some template shows its title in the intro";
}

}  // namespace
}  // namespace tarveny
