// The mouse in widget coordinates: a 732 × 549 stage letterboxed in an 800 × 800 widget,
// zoomed and not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "core/swf/swf_button_flags.h"
#include "flash/player/swf_player.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

using test::PixelRect;

constexpr int32_t kWidget = 800;
constexpr SwfMovieSettings kStage{.version = 6, .widthPixels = 732, .heightPixels = 549,
                                  .framesPerSecond = 12};

// Returns the finished bytes of one script, for a frame or for a button's action.
std::vector<uint8_t> MouseScript(const ActionBody& body) {
    ActionBuilder code;
    body(code);
    return code.Finish();
}

// Drives a player with a widget's mouse, given stage pixels.
class Mouse {
public:
    explicit Mouse(SwfPlayer& player) : player_(player) {}

    void MoveTo(double x, double y) { player_.MouseMove(Widget(x, y), kWidget, kWidget); }
    void Press(double x, double y) { player_.MouseDown(Widget(x, y), kWidget, kWidget); }
    void Release(double x, double y) { player_.MouseUp(Widget(x, y), kWidget, kWidget); }
    // The move comes first so that the player knows what lies under the pointer before the button
    // goes down, as with a real mouse.
    void Click(double x, double y) {
        MoveTo(x, y);
        Press(x, y);
        Release(x, y);
    }

private:
    // Asks the player for its view on every call, so a change of zoom is followed. Stage pixels
    // become twips by the factor 20. Unzoomed, the scale is 800 / 732 with a band of 100 above, so
    // stage point (366, 0) becomes widget point (400, 100).
    ViewPoint Widget(double x, double y) const {
        return player_.View(kWidget, kWidget).FromStage(x * 20, y * 20);
    }

    SwfPlayer& player_;
};

// Adds to whatever the log holds. In a version 6 movie an undefined variable joins a text as an
// empty one, so the button test need not set the log first.
std::vector<uint8_t> Appending(const char* text) {
    return MouseScript([text](ActionBuilder& code) { code.Set("log", as::Var("log") + text); });
}

TEST(SwfPlayerMouseTest, ButtonsRunTheirConditionActions) {
    const auto condition = [](SwfButtonCondition value) { return static_cast<uint16_t>(value); };
    // The same rectangle serves all four states, so the area that takes the mouse is exactly the
    // one drawn. Each transition writes its own word, which makes the log a record of their order.
    const SwfTag button = DefineButton2(
        3,
        {{static_cast<uint8_t>(SwfButtonState::Up | SwfButtonState::Over | SwfButtonState::Down |
                               SwfButtonState::HitTest),
          1, 1, {}, {}}},
        {{condition(SwfButtonCondition::IdleToOverUp), 0, Appending("over,")},
         {condition(SwfButtonCondition::OverUpToIdle), 0, Appending("out,")},
         {condition(SwfButtonCondition::OverUpToOverDown), 0, Appending("press,")},
         {condition(SwfButtonCondition::OverDownToOverUp), 0, Appending("release,")},
         {condition(SwfButtonCondition::OutDownToIdle), 0, Appending("outside,")}});
    // The points are given on the stage and pass through the view, so the log must be the same at
    // either zoom.
    for (const int32_t zoom : {10000, 50}) {
        auto player = test::PlayerOf(test::MovieOfFrames(
            {{test::SolidRectangle(1, PixelRect(0, 0, 100, 50), {0, 0, 255, 255}), button,
              test::Place(3, 1, test::Translation(320, 250))}},
            kStage));
        player->Zoom(zoom);
        player->Advance();
        Mouse mouse(*player);
        // The button covers x 320 to 420 and y 250 to 300, so (350, 270) lies inside it, while
        // (10, 10) and (600, 500) lie outside.
        mouse.Click(350, 270);
        mouse.MoveTo(10, 10);
        mouse.MoveTo(350, 270);
        mouse.Press(350, 270);
        mouse.MoveTo(600, 500);
        // The press began on the button but ends away from it, so "outside," is logged in place of
        // "release,". Leaving with the button held logs no "out," either.
        mouse.Release(600, 500);
        EXPECT_EQ(player->GetVariable("log"), "over,press,release,out,over,press,outside,")
            << "zoom " << zoom;
    }
}

// Three clips: "low" below, "high" over its right half, and "masked" on top, masked to
// its left half; each logs its name when pressed.
std::vector<uint8_t> OverlappingClips() {
    // Places the sprite that holds the 100 × 100 square. All three clips share it, so only depth,
    // position and mask tell them apart.
    const auto clip = [](const char* name, uint16_t depth, double x) {
        SwfPlaceObject place;
        place.depth = depth;
        place.characterId = 2;
        place.name = name;
        place.matrix = test::Translation(x, 0);
        return PlaceObject2(place);
    };
    return test::MovieOfFrames(
        {{test::SolidRectangle(1, PixelRect(0, 0, 100, 100), {255, 0, 0, 255}),
          test::SpriteOfFrames(2, {{test::Place(1, 1)}}),
          test::SolidRectangle(4, PixelRect(0, 300, 50, 100), {0, 0, 0, 255}), clip("low", 1, 0),
          clip("high", 2, 50), test::PlaceMask(4, 3, 4),
          [] {
              // Depth 4 lies just above the mask at depth 3 and is the last depth the mask
              // reaches. The mask is 50 wide, so only x 0 to 50 of this clip is left to see or
              // press.
              SwfPlaceObject place;
              place.depth = 4;
              place.characterId = 2;
              place.name = "masked";
              place.matrix = test::Translation(0, 300);
              return PlaceObject2(place);
          }(),
          DoAction(MouseScript([](ActionBuilder& code) {
              code.Set("log", "");
              for (const char* name : {"low", "high", "masked"}) {
                  // Runs with the pressed clip as "this", so the same body logs the right name for
                  // each. The log is reached through _root because it belongs to the main
                  // timeline.
                  code.SetMember(as::Var(name), "onPress", as::Function({}, [](ActionBuilder& body) {
                                     body.SetMember(as::Var("_root"), "log",
                                                    as::Path("_root.log") + as::This().Get("_name") + ",");
                                 }));
              }
          }))}},
        kStage);
}

TEST(SwfPlayerMouseTest, TheTopmostClipWinsAndMasksHideWhatTheyCut) {
    auto player = test::PlayerOf(OverlappingClips());
    player->Advance();
    Mouse mouse(*player);
    mouse.Click(25, 50);   // only low
    mouse.Click(75, 50);   // high over low
    mouse.Click(25, 350);  // masked, inside its mask
    mouse.Click(75, 350);  // masked, cut away: nothing
    mouse.Click(400, 50);  // nothing
    EXPECT_EQ(player->GetVariable("log"), "low,high,masked,");
}

// The decorate page's movie: pressing item i selects it and drags it within a rectangle;
// the release writes its position and where it was dropped.
TEST(SwfPlayerMouseTest, DraggingAnItemWithinItsRectangle) {
    SwfPlaceObject item;
    item.depth = 2;
    item.characterId = 2;
    item.name = "item1";
    item.matrix = test::Translation(100, 100);
    SwfPlaceObject target;
    // The target lies below the item, so the dragged clip passes over it and takes the press
    // wherever the two overlap.
    target.depth = 1;
    target.characterId = 2;
    target.name = "target";
    target.matrix = test::Translation(300, 100);
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{test::SolidRectangle(1, PixelRect(0, 0, 100, 100), {255, 0, 0, 255}),
          test::SpriteOfFrames(2, {{test::Place(1, 1)}}), PlaceObject2(target), PlaceObject2(item),
          DoAction(MouseScript([](ActionBuilder& code) {
              code.SetMember(as::Var("item1"), "onPress", as::Function({}, [](ActionBuilder& body) {
                                 body.SetMember(as::Var("_root"), "kvcsel", 1);
                                 // The first argument, false, keeps the point where the item was
                                 // grabbed instead of centring it under the pointer. The others
                                 // bound its position: left 0, top 0, right 300, bottom 400.
                                 body.Do(as::This().Call("startDrag", {false, 0, 0, 300, 400}));
                             }));
              code.SetMember(as::Var("item1"), "onRelease", as::Function({}, [](ActionBuilder& body) {
                                 // The drag ends before the position and the drop target are read,
                                 // so both describe where the item came to rest.
                                 body.Do(as::This().Call("stopDrag"));
                                 body.SetMember(as::Var("_root"), "pos1X", as::This().Get("_x"));
                                 body.SetMember(as::Var("_root"), "dropped", as::This().Get("_droptarget"));
                             }));
          }))}},
        kStage));
    player->Advance();
    Mouse mouse(*player);
    mouse.MoveTo(150, 150);
    mouse.Press(150, 150);
    EXPECT_EQ(player->GetVariable("kvcsel"), "1");
    mouse.MoveTo(250, 160);
    player->Advance();
    mouse.MoveTo(380, 170);  // the clip would pass the rectangle's right edge
    // The item was grabbed 50 pixels in from its corner, so the pointer at 380 asks for x = 330,
    // and the rectangle holds it at 300. The pointer itself is over the target, which covers x 300
    // to 400 and y 100 to 200.
    mouse.Release(380, 170);
    EXPECT_EQ(player->GetVariable("pos1X"), "300");
    EXPECT_EQ(player->GetVariable("dropped"), "/target");
    // With the drag over, moving the mouse must leave the item where it was dropped; its matrix
    // holds twips, hence 300 * 20.
    mouse.MoveTo(100, 300);
    EXPECT_EQ(player->Root()->ChildClipNamed("item1")->Owner()->Properties().matrix.translateX.value,
              300 * 20);
}

}  // namespace
}  // namespace tarveny
