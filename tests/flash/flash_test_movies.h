#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_text_tags.h"
#include "flash/player/swf_player.h"

// Movies for the player's tests, made at test time with the project's SWF writer.
// Positions and sizes are given in pixels of the stage and written as twips.
namespace tarveny::test {

Twips Px(double pixels);
SwfRect PixelRect(double left, double top, double width, double height);
SwfMatrix Translation(double xPixels, double yPixels);
// Scales, then rotates (degrees, clockwise on screen), then moves.
SwfMatrix Transform(double scaleX, double scaleY, double degrees, double xPixels, double yPixels);

// DefineShape3 of one rectangle filled with a style.
SwfTag RectangleShape(uint16_t id, const SwfRect& rect, const SwfFillStyle& fill);
SwfTag SolidRectangle(uint16_t id, const SwfRect& rect, SwfRgba color);

// PlaceObject2 of a new character, and of changes to what stands at a depth.
SwfTag Place(uint16_t characterId, uint16_t depth, const SwfMatrix& matrix = {},
             const std::optional<SwfColorTransform>& color = std::nullopt);
SwfTag PlaceMask(uint16_t characterId, uint16_t depth, uint16_t clipDepth,
                 const SwfMatrix& matrix = {});
SwfTag Move(uint16_t depth, const SwfMatrix& matrix);

// An embedded font of one glyph: code 'A', a 512 × 768 block on the 1024 em square,
// advancing 600 units.
SwfFont BlockGlyphFont();

using FrameTags = std::vector<SwfTag>;

// A movie whose frames hold the tags given for each; the default stage is 200 × 100
// pixels at 12 frames a second.
std::vector<uint8_t> MovieOfFrames(const std::vector<FrameTags>& frames,
                                   const SwfMovieSettings& settings = {.version = 6,
                                                                       .widthPixels = 200,
                                                                       .heightPixels = 100,
                                                                       .framesPerSecond = 12});
SwfTag SpriteOfFrames(uint16_t id, const std::vector<FrameTags>& frames);

// A player with the movie loaded (the test fails when it does not load).
std::unique_ptr<SwfPlayer> PlayerOf(std::vector<uint8_t> movie,
                                    std::shared_ptr<const PlayerClock> clock = nullptr);

// A movie of one frame that runs the actions (assembled, ending with End), with the
// movie's version.
std::vector<uint8_t> MovieRunning(const std::vector<uint8_t>& actions, uint8_t version = 6);
// Runs one action block as the DoAction of a small movie of that version (one Advance)
// and gives the root's variables as the host reads them.
std::map<std::string, std::string> RootVariablesAfter(const std::vector<uint8_t>& actions,
                                                      uint8_t version = 6);

// The trace lines and FSCommands of a player, in order, as text: "trace: ..." and
// "fscommand: command(arguments)".
class ScriptLog {
public:
    explicit ScriptLog(SwfPlayer& player);
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace tarveny::test
