#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/art/bubble_art.h"
#include "content/movies/movie_dictionary.h"

namespace tarveny {

struct BubbleDesign {
    art::BubbleStyle style = art::BubbleStyle::Speech;
    double width = 200;
    double height = 120;
    DeviceFont font = DeviceFont::ComicSans;
    int fontPixels = 20;
    std::string defaultText = "Hello!";
    uint32_t textColor = 0x000000;  // 0xRRGGBB
    uint32_t fillColor = 0xFFFFFF;
};

// The placeholders of a bubble movie, and their rooms. "textval" comes first: the show
// takes the movie's first text placeholder for the text. Its room holds the option digit,
// two colours of six digits and 182 characters of up to three bytes.
inline constexpr std::size_t kTextValueRoom = 600;
inline constexpr std::size_t kTypeRoom = 20;
inline constexpr std::size_t kDelayRoom = 20;

// The decoration movie of a speech bubble or text message: the bubble filled in the fill
// colour of "textval", its text in the text colour and alignment; with type & 2 it waits
// for a click, else it appears after the delay in seconds.
std::vector<uint8_t> BuildBubbleMovie(const BubbleDesign& design);

// The bubble as the thumbnail shows it, without its text.
VectorArt BubblePicture(const BubbleDesign& design);

}  // namespace tarveny
