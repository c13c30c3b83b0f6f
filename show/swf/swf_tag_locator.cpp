#include "show/swf/swf_tag_locator.h"

#include "core/swf/swf_records.h"
#include "show/swf/swf_tag_layout.h"

namespace tarveny {
namespace {

// A sprite's inner tags follow its id and frame count.
constexpr std::size_t kSpriteHeaderBytes = kSwfIdBytes + 2;

}  // namespace

std::optional<SwfTagExtent> ReadTagExtent(SwfBitReader& reader) {
    SwfTagExtent tag;
    tag.start = reader.Position();
    const SwfTagHeader header = ReadTagHeader(reader);
    if (reader.PastEnd() || header.length > reader.Remaining()) {
        return std::nullopt;
    }
    tag.code = header.code;
    tag.bodyStart = reader.Position();
    tag.end = tag.bodyStart + header.length;
    return tag;
}

SwfTagLocator::SwfTagLocator(std::span<const uint8_t> movie, std::size_t firstTag,
                             int maxSpriteDepth)
    : movie_(movie), maxSpriteDepth_(maxSpriteDepth) {
    levels_.push_back(Level{firstTag, movie.size(), std::nullopt});
}

std::optional<SwfTagLocator::Place> SwfTagLocator::Find(std::size_t position) {
    while (levels_.size() > 1 && position >= levels_.back().end) {
        levels_.pop_back();
    }
    for (;;) {
        Level& level = levels_.back();
        if (position < level.cursor) {
            // Inside the current sprite before its inner tags (or asked out of order).
            return level.sprite ? PlaceOf(*level.sprite) : std::nullopt;
        }
        SwfBitReader reader(movie_.first(level.end), level.cursor);
        const auto tag = ReadTagExtent(reader);
        if (!tag || tag->code == SwfTagCode::End) {
            return level.sprite ? PlaceOf(*level.sprite) : std::nullopt;
        }
        if (position >= tag->end) {
            level.cursor = tag->end;
            continue;
        }
        const bool entersSprite = tag->code == SwfTagCode::DefineSprite &&
                                  static_cast<int>(levels_.size()) <= maxSpriteDepth_ &&
                                  tag->BodyLength() >= kSpriteHeaderBytes &&
                                  position >= tag->bodyStart + kSpriteHeaderBytes;
        if (!entersSprite) {
            return PlaceOf(*tag);
        }
        levels_.push_back(Level{tag->bodyStart + kSpriteHeaderBytes, tag->end, *tag});
    }
}

std::optional<SwfTagLocator::Place> SwfTagLocator::PlaceOf(const SwfTagExtent& tag) const {
    Place place{tag, {}};
    for (const Level& level : levels_) {
        if (level.sprite && level.sprite->start != tag.start) {
            place.sprites.push_back(*level.sprite);
        }
    }
    return place;
}

}  // namespace tarveny
