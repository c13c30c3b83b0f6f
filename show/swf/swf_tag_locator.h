#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_tag_code.h"

namespace tarveny {

// Where a tag lies in a movie: positions of its header, its body and its end.
struct SwfTagExtent {
    SwfTagCode code = SwfTagCode::End;
    std::size_t start = 0;
    std::size_t bodyStart = 0;
    std::size_t end = 0;
    std::size_t BodyLength() const { return end - bodyStart; }
};

// The tag at the reader's position, leaving the reader at its body; nothing when its
// header or body passes the reader's end.
std::optional<SwfTagExtent> ReadTagExtent(SwfBitReader& reader);

// Finds where positions of a movie lie in its tree of tags: the innermost tag that holds a
// position, and the DefineSprite tags around that tag, outermost first. The tags are walked
// once, front to back, entering sprites (to maxSpriteDepth) on the way, so the positions
// must come in increasing order; a position before one asked for earlier is not found.
// A tag is found only where it lies whole inside its container, before that container's
// End tag.
class SwfTagLocator {
  public:
    struct Place {
        SwfTagExtent tag;
        std::vector<SwfTagExtent> sprites;
    };

    // The movie's tags start at firstTag.
    SwfTagLocator(std::span<const uint8_t> movie, std::size_t firstTag, int maxSpriteDepth);

    // Nothing for a position outside every tag (the file header, after the last tag).
    std::optional<Place> Find(std::size_t position);

  private:
    // The tags of the movie or of one sprite, walked up to `cursor`.
    struct Level {
        std::size_t cursor = 0;
        std::size_t end = 0;
        std::optional<SwfTagExtent> sprite;
    };

    std::optional<Place> PlaceOf(const SwfTagExtent& tag) const;

    std::span<const uint8_t> movie_;
    int maxSpriteDepth_;
    std::vector<Level> levels_;
};

}  // namespace tarveny
