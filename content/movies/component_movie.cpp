/*
 * Runs a component writer either on a whole movie's timeline or on a new sprite's. In both cases
 * the single frame is closed here after the writer returns, so writers must not call ShowFrame on
 * the body themselves.
 */
#include "content/movies/component_movie.h"

#include "authoring/swf/swf_movie.h"
#include "content/movies/component_protocol.h"

namespace tarveny {

std::vector<uint8_t> BuildComponentMovie(const ComponentWriter& writer) {
    SwfMovie movie({6, kStageWidth, kStageHeight, protocol::kDesignFramesPerSecond});
    MovieDictionary dictionary(movie);
    writer(dictionary, movie);
    movie.ShowFrame();
    return movie.Finish();
}

uint16_t DefineComponentSprite(MovieDictionary& dictionary, const ComponentWriter& writer) {
    SwfTimeline body;
    writer(dictionary, body);
    body.ShowFrame();
    return dictionary.Sprite(body);
}

}  // namespace tarveny
