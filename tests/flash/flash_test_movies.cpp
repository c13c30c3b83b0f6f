/*
 * Builds small SWF movies in memory and runs them for the tests. The helpers at the bottom turn
 * pixels into twips and matrices, the next ones make single tags from them, and MovieOfFrames and
 * SpriteOfFrames string tags into frames through the same AddFrames. PlayerOf loads the finished
 * bytes, and RootVariablesAfter goes the whole way from action bytes to the variables they leave.
 */
#include "tests/flash/flash_test_movies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "authoring/swf/swf_control_tags.h"

namespace tarveny::test {

// Rounds to the nearest twip, so a fraction such as 0.29 pixels, 5.8 twips, becomes 6 and not 5.
Twips Px(double pixels) {
    return Twips{static_cast<int32_t>(std::lround(pixels * Twips::kPerPixel))};
}

SwfRect PixelRect(double left, double top, double width, double height) {
    // SwfRect takes both x edges first and then both y edges, unlike the arguments here.
    return SwfRect{Px(left), Px(left + width), Px(top), Px(top + height)};
}

SwfMatrix Translation(double xPixels, double yPixels) {
    SwfMatrix matrix;
    matrix.translateX = Px(xPixels);
    matrix.translateY = Px(yPixels);
    return matrix;
}

SwfMatrix Transform(double scaleX, double scaleY, double degrees, double xPixels, double yPixels) {
    const double radians = degrees * std::numbers::pi / 180;
    SwfMatrix matrix = Translation(xPixels, yPixels);
    // The two skew terms have opposite signs, which turns clockwise because y grows downwards.
    // With scales 2 and 1 and 90 degrees, scaleX and scaleY become 0, rotateSkew0 becomes 2 and
    // rotateSkew1 becomes -1: the point (1, 0) lands on (0, 2), below the origin.
    matrix.scaleX = Fixed16::FromDouble(scaleX * std::cos(radians));
    matrix.rotateSkew0 = Fixed16::FromDouble(scaleX * std::sin(radians));
    matrix.rotateSkew1 = Fixed16::FromDouble(-scaleY * std::sin(radians));
    matrix.scaleY = Fixed16::FromDouble(scaleY * std::cos(radians));
    return matrix;
}

SwfTag RectangleShape(uint16_t id, const SwfRect& rect, const SwfFillStyle& fill) {
    SwfShape shape;
    const uint16_t style = shape.AddFillStyle(fill);
    // The rectangle is drawn clockwise on screen, so its inside lies to the right of each edge,
    // the side of the second fill. The zeros mean no fill on the left and no line.
    shape.SetStyles(0, style, 0);
    shape.AddRectangle(rect);
    // Shape3 is the form whose colours carry alpha, which half-transparent fills need.
    return DefineShape(id, shape, SwfShapeVersion::Shape3);
}

SwfTag SolidRectangle(uint16_t id, const SwfRect& rect, SwfRgba color) {
    return RectangleShape(id, rect, SwfFillStyle::Solid(color));
}

SwfTag Place(uint16_t characterId, uint16_t depth, const SwfMatrix& matrix,
             const std::optional<SwfColorTransform>& color) {
    SwfPlaceObject place;
    place.depth = depth;
    place.characterId = characterId;
    place.matrix = matrix;
    place.colorTransform = color;
    return PlaceObject2(place);
}

SwfFont BlockGlyphFont() {
    SwfFont font;
    font.name = "Blocks";
    font.ascent = 800;
    font.descent = 224;
    SwfGlyph block;
    block.code = 'A';
    block.advance = 600;
    // Glyph shapes have no style list of their own; fill 1 simply marks the inside of the outline.
    block.shape.SetStyles(0, 1, 0);
    // The block stands on the baseline at y = 0 and reaches up to -768, as y grows downwards.
    block.shape.AddRectangle({Twips{0}, Twips{512}, Twips{-768}, Twips{0}});
    font.glyphs.push_back(block);
    return font;
}

SwfTag PlaceMask(uint16_t characterId, uint16_t depth, uint16_t clipDepth, const SwfMatrix& matrix) {
    SwfPlaceObject place;
    place.depth = depth;
    place.characterId = characterId;
    place.matrix = matrix;
    // The character is not drawn but masks the depths above its own, up to and including
    // clipDepth.
    place.clipDepth = clipDepth;
    return PlaceObject2(place);
}

SwfTag Move(uint16_t depth, const SwfMatrix& matrix) {
    SwfPlaceObject place;
    place.depth = depth;
    // With the move flag and no character id, the tag changes the object already at this depth
    // instead of placing a new one.
    place.move = true;
    place.matrix = matrix;
    return PlaceObject2(place);
}

namespace {

void AddFrames(SwfTimeline& timeline, const std::vector<FrameTags>& frames) {
    for (const FrameTags& frame : frames) {
        for (const SwfTag& tag : frame) {
            timeline.Add(tag);
        }
        // Each entry ends in a ShowFrame even when it has no tags, so {{}} gives a movie of one
        // empty frame.
        timeline.ShowFrame();
    }
}

}  // namespace

std::vector<uint8_t> MovieOfFrames(const std::vector<FrameTags>& frames,
                                   const SwfMovieSettings& settings) {
    SwfMovie movie(settings);
    AddFrames(movie, frames);
    return movie.Finish();
}

SwfTag SpriteOfFrames(uint16_t id, const std::vector<FrameTags>& frames) {
    SwfTimeline timeline;
    AddFrames(timeline, frames);
    return DefineSprite(id, timeline);
}

std::unique_ptr<SwfPlayer> PlayerOf(std::vector<uint8_t> movie,
                                    std::shared_ptr<const PlayerClock> clock) {
    auto player = std::make_unique<SwfPlayer>(std::move(clock));
    // ASSERT_TRUE cannot be used in a function that returns a value, so after a failed load the
    // caller still gets the player.
    EXPECT_TRUE(player->Load(std::move(movie)));
    return player;
}

std::vector<uint8_t> MovieRunning(const std::vector<uint8_t>& actions, uint8_t version) {
    return MovieOfFrames({{DoAction(actions)}}, {.version = version,
                                                 .widthPixels = 200,
                                                 .heightPixels = 100,
                                                 .framesPerSecond = 12});
}

std::map<std::string, std::string> RootVariablesAfter(const std::vector<uint8_t>& actions,
                                                      uint8_t version) {
    auto player = PlayerOf(MovieRunning(actions, version));
    // Set before the Advance that runs the actions, so that their trace output is dropped.
    player->SetTraceHandler([](std::string_view) {});
    player->Advance();
    std::map<std::string, std::string> variables;
    for (const std::string& name : player->Root()->Variables().Names()) {
        variables[name] = player->GetVariable(name);
    }
    return variables;
}

// Both handlers keep the address of this log, so it must neither move nor end while the player can
// still run scripts.
ScriptLog::ScriptLog(SwfPlayer& player) {
    player.SetTraceHandler([this](std::string_view text) { lines_.push_back("trace: " + std::string(text)); });
    player.SetFsCommandHandler([this](const std::string& command, const std::string& arguments) {
        lines_.push_back("fscommand: " + command + "(" + arguments + ")");
    });
}

}  // namespace tarveny::test
