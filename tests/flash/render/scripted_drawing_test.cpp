// What scripts change in the picture: Color.setRGB, a bound text's ink, setMask.
#include <gtest/gtest.h>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/flash/render_probe.h"

namespace tarveny {
namespace {

using test::ColorAt;
using test::PixelRect;

constexpr uint32_t kDrawingWhite = 0xFFFFFF;

// The body runs against a fresh builder before this returns, so a lambda passed in may capture
// locals of its caller.
std::vector<uint8_t> Script(const ActionBody& body) {
    ActionBuilder code;
    body(code);
    return code.Finish();
}

// The clip always shows character 2, so the frame's tags must define a sprite with that id. The
// name is what a script uses to reach the clip through as::Var.
SwfTag NamedClip(const char* name, uint16_t depth, double x) {
    SwfPlaceObject place;
    place.depth = depth;
    place.characterId = 2;
    place.name = name;
    place.matrix = test::Translation(x, 0);
    return PlaceObject2(place);
}

// A red 40 × 40 square in a sprite, as "a" at x 0 and "b" at x 100.
test::FrameTags TwoClips() {
    // Definitions come before the placements that use them. Both clips show the same sprite, so a
    // colour change that reaches only one of them belongs to the clip, not to the shared
    // character.
    return {test::SolidRectangle(1, PixelRect(0, 0, 40, 40), {255, 0, 0, 255}),
            test::SpriteOfFrames(2, {{test::Place(1, 1)}}), NamedClip("a", 1, 0), NamedClip("b", 2, 100)};
}

// The script goes in as the last tag of the movie's only frame, after the clips it names have been
// placed. One Advance plays that frame, and the image is taken afterwards.
QImage AfterScript(test::FrameTags tags, const std::vector<uint8_t>& script, const std::string& name) {
    tags.push_back(DoAction(script));
    auto player = test::PlayerOf(test::MovieOfFrames({tags}));
    player->Advance();
    return test::RenderAt(*player, 200, 100, name);
}

TEST(ScriptedDrawingTest, SetRgbPaintsAClipInThatColour) {
    const QImage image = AfterScript(TwoClips(), Script([](ActionBuilder& code) {
                                         code.Set("tint", as::New("Color", {as::Var("a")}));
                                         code.Do(as::Var("tint").Call("setRGB", {0x3366CC}));
                                     }),
                                     "set_rgb");
    EXPECT_EQ(ColorAt(image, 20, 20), 0x3366CCu);
    EXPECT_EQ(ColorAt(image, 120, 20), 0xFF0000u);
}

TEST(ScriptedDrawingTest, SetMaskShowsOnlyWhatTheMaskCovers) {
    const QImage image = AfterScript(TwoClips(), Script([](ActionBuilder& code) {
                                         // Moving b from x 100 to 20 makes it cover 20 to 60,
                                         // while a covers 0 to 40. They overlap from 20 to 40, so
                                         // x 10 lies in a only, 30 in both and 50 in b only.
                                         code.SetMember(as::Var("b"), "_x", 20);
                                         code.Do(as::Var("a").Call("setMask", {as::Var("b")}));
                                     }),
                                     "set_mask");
    EXPECT_EQ(ColorAt(image, 10, 20), kDrawingWhite);  // a, outside b
    EXPECT_EQ(ColorAt(image, 30, 20), 0xFF0000u);  // a, inside b
    EXPECT_EQ(ColorAt(image, 50, 20), kDrawingWhite);  // b itself is not drawn
}

TEST(ScriptedDrawingTest, SwapDepthsChangesTheDrawingOrder) {
    // The blue clip c covers x 20 to 60 and overlaps a from 20 to 40, which is why both runs are
    // probed at x 30. Without the swap c at depth 3 hides a at depth 1; with it the two exchange
    // depths and red comes out on top.
    const auto swapped = [](bool swap) {
        test::FrameTags tags = TwoClips();
        tags.push_back(test::SolidRectangle(3, PixelRect(0, 0, 40, 40), {0, 0, 255, 255}));
        tags.push_back(test::SpriteOfFrames(4, {{test::Place(3, 1)}}));
        SwfPlaceObject blue;
        blue.depth = 3;
        blue.characterId = 4;
        blue.name = "c";
        blue.matrix = test::Translation(20, 0);
        tags.push_back(PlaceObject2(blue));
        return AfterScript(tags, Script([swap](ActionBuilder& code) {
                               if (swap) {
                                   code.Do(as::Var("c").Call("swapDepths", {as::Var("a")}));
                               }
                           }),
                           swap ? "swapped" : "unswapped");
    };
    EXPECT_EQ(ColorAt(swapped(false), 30, 20), 0x0000FFu);
    EXPECT_EQ(ColorAt(swapped(true), 30, 20), 0xFF0000u);
}

}  // namespace
}  // namespace tarveny
