/*
 * Builds a two-layer sprite whose lower layer can be recoloured by a script. The colour layer is a
 * clip of its own because setRGB repaints everything inside its target; the shade sits outside and
 * keeps its colours.
 */
#include "content/movies/tinted_sprite.h"

#include "content/movies/stage_placement.h"

namespace tarveny {

uint16_t DefineTintedSprite(const art::TintedPiece& piece, ArtColor color, MovieDictionary& dictionary,
                            const VectorArt& onTop) {
    SwfTimeline tintBody;
    PlaceAt(tintBody, 1, dictionary.Shape(piece.FlatIn(color)));
    tintBody.ShowFrame();
    const uint16_t tintId = dictionary.Sprite(tintBody);
    VectorArt top = piece.shade;
    top.Add(onTop);
    const uint16_t topId = dictionary.Shape(top);
    SwfTimeline body;
    PlaceAt(body, 1, tintId, {}, "tint");
    PlaceAt(body, 2, topId);
    body.ShowFrame();
    return dictionary.Sprite(body);
}

}  // namespace tarveny
