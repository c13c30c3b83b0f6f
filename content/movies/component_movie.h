#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "authoring/swf/swf_timeline.h"
#include "content/movies/movie_dictionary.h"

namespace tarveny {

// The show's stage, which every template and component is drawn for.
inline constexpr int kStageWidth = 732;
inline constexpr int kStageHeight = 549;

// Writes one component: its characters into the dictionary and the tags of its single
// frame into the body, each character defined before it is placed. For a component movie
// both are the movie's own timeline; for a part built into a template the body becomes a
// sprite.
using ComponentWriter = std::function<void(MovieDictionary& dictionary, SwfTimeline& body)>;

// The component as a movie of its own: SWF 6 on the show's stage at the design rate.
std::vector<uint8_t> BuildComponentMovie(const ComponentWriter& writer);
// The component as a sprite of another movie; gives the sprite's id.
uint16_t DefineComponentSprite(MovieDictionary& dictionary, const ComponentWriter& writer);

}  // namespace tarveny
