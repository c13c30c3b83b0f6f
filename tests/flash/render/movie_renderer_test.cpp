#include "flash/render/movie_renderer.h"

#include <gtest/gtest.h>

#include "authoring/swf/swf_control_tags.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/flash/render_probe.h"

namespace tarveny {
namespace {

using test::ColorAt;
using test::PixelRect;

constexpr uint32_t kWhite = 0xFFFFFF;

TEST(MovieRendererTest, SolidRectangleFillsItsTwipsAndNothingElse) {
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{test::SolidRectangle(1, PixelRect(20, 10, 60, 30), {200, 30, 40, 255}), test::Place(1, 1)}}));
    player->Advance();
    const QImage image = test::RenderAt(*player, 200, 100, "solid_rectangle");
    EXPECT_EQ(ColorAt(image, 50, 25), 0xC81E28u);
    EXPECT_EQ(ColorAt(image, 10, 5), kWhite);
    const test::InkBounds ink = test::InkOf(image, kWhite);
    EXPECT_EQ(ink.left, 20);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.right, 79);
    EXPECT_EQ(ink.bottom, 39);
}

}  // namespace
}  // namespace tarveny
