#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Template movies filled as a show fills them, without a show document: the checks that
// play them need a few texts, decorations and a photo in place.
namespace tarveny::test {

// What goes into a template movie.
struct ShowFill {
    // Placeholder name → text.
    std::map<std::string, std::string> texts{};
    // Decoration name ("1 0") → sprite body (see SpriteBodyOf).
    std::map<std::string, std::vector<uint8_t>> decorations{};
    // JPEG bytes for photo slot 1; empty keeps the sample picture.
    std::vector<uint8_t> firstPhoto{};
};

// The movie rewritten with everything of the fill in place; each name must be found.
std::vector<uint8_t> Rewritten(std::vector<uint8_t> movie, ShowFill fill);

// The movie with these placeholders replaced in place.
std::vector<uint8_t> WithTexts(std::vector<uint8_t> movie, const std::map<std::string, std::string>& texts);

// A movie as the body of a decoration sprite, its ids moved past the template's.
std::vector<uint8_t> SpriteBodyOf(std::vector<uint8_t> movie);

// The first movie of a clip bundle of the library (below ClipArt) as a sprite body, its
// placeholders filled.
std::vector<uint8_t> ClipBody(const std::string& bundle, const std::map<std::string, std::string>& texts);

// The five placement texts of a decoration place ("010": photo 1, place 0).
std::map<std::string, std::string> Placement(const std::string& place, int x, int y, int m, int n, int r);

}  // namespace tarveny::test
