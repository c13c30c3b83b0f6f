/*
 * Finds the tag that holds a given movie offset, together with the sprites around it. Find walks
 * tag headers forward and keeps a stack of levels, one for the movie and one for each sprite
 * entered, each with its own cursor. Cursors do not move back, so offsets must be asked in
 * ascending order; in return a series of lookups passes over the tags once. ReadTagExtent serves
 * walks that use a reader.
 */
#include "show/swf/swf_tag_locator.h"

#include "core/swf/swf_records.h"
#include "show/swf/swf_tag_layout.h"

namespace tarveny {
namespace {

// A sprite's inner tags follow its id and frame count.
constexpr std::size_t kSpriteHeaderBytes = kSwfIdBytes + 2;
// The short length that says a 32-bit length follows.
constexpr std::size_t kLocatorLongLengthMark = 0x3F;

// ReadTagExtent on the bytes from `start`, without a reader: the walk reads every header.
std::optional<SwfTagExtent> TagAt(std::span<const uint8_t> bytes, std::size_t start) {
    if (start > bytes.size() || bytes.size() - start < 2) {
        return std::nullopt;
    }
    // The bytes 4A 05 give 0x054A: code 21 in the upper ten bits and length 10 in the lower six.
    const auto value = static_cast<uint16_t>(bytes[start] | bytes[start + 1] << 8);
    SwfTagExtent tag;
    tag.start = start;
    tag.code = static_cast<SwfTagCode>(value >> 6);
    tag.bodyStart = start + 2;
    std::size_t length = value & kLocatorLongLengthMark;
    if (length == kLocatorLongLengthMark) {
        if (bytes.size() - tag.bodyStart < 4) {
            return std::nullopt;
        }
        const uint8_t* field = &bytes[tag.bodyStart];
        length = static_cast<std::size_t>(field[0]) | static_cast<std::size_t>(field[1]) << 8 |
                 static_cast<std::size_t>(field[2]) << 16 |
                 static_cast<std::size_t>(field[3]) << 24;
        tag.bodyStart += 4;
    }
    // Comparing with the bytes left, instead of adding first, keeps a huge length from
    // overflowing.
    if (length > bytes.size() - tag.bodyStart) {
        return std::nullopt;
    }
    tag.end = tag.bodyStart + length;
    return tag;
}

}  // namespace

std::optional<SwfTagExtent> ReadTagExtent(SwfBitReader& reader) {
    SwfTagExtent tag;
    tag.start = reader.Position();
    const SwfTagHeader header = ReadTagHeader(reader);
    // Leaves the reader at the body's start; the caller must seek to the tag's end.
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
    // The movie's own level is never removed, so back() below is valid.
    while (levels_.size() > 1 && position >= levels_.back().end) {
        levels_.pop_back();
    }
    for (;;) {
        Level& level = levels_.back();
        if (position < level.cursor) {
            // Inside the current sprite before its inner tags (or asked out of order).
            return level.sprite ? PlaceOf(*level.sprite) : std::nullopt;
        }
        const auto tag = TagAt(movie_.first(level.end), level.cursor);
        if (!tag || tag->code == SwfTagCode::End) {
            return level.sprite ? PlaceOf(*level.sprite) : std::nullopt;
        }
        if (position >= tag->end) {
            level.cursor = tag->end;
            continue;
        }
        // The parent's cursor stays on the sprite's own tag until an offset past its end is asked
        // for.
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

// Lists the enclosing sprites from the outermost inwards, the ascending order that LocateRecords
// relies on. A sprite that is itself the answer is left out of its own list.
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
