#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_tag.h"
#include "core/swf/swf_tag_code.h"
#include "show/swf/swf_replacer.h"

// Movies for the rewriter's tests, made with the project's SWF writer, and an independent
// tag walk over core/swf to find where the writer put things.
namespace tarveny::test {

// A scan that looks for everything and keeps every copy.
inline constexpr SwfScanOptions kScanEverything{.texts = true,
                                                .keepPictureBytes = true,
                                                .pictures = true,
                                                .sounds = true,
                                                .sprites = true,
                                                .spriteBodies = true};

std::vector<uint8_t> Bytes(std::string_view text);
std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts);
std::vector<uint8_t> LittleEndian(uint32_t value, int bytes);
// The long header of a tag, written by hand: code * 64 + 63, then the 32-bit length,
// which may say anything.
std::vector<uint8_t> LongTagHeader(SwfTagCode code, uint32_t length);

// A movie whose one frame holds the tags.
std::vector<uint8_t> MovieOf(const std::vector<SwfTag>& tags, const SwfMovieSettings& settings = {},
                             SwfCompression compression = SwfCompression::None);

// A movie whose body is mostly one large tag of repeating bytes, so it compresses well.
std::vector<uint8_t> MovieWithPayload(std::size_t payloadBytes);
// A "CWS" header (version 6, the given length field) before a zlib stream of the body.
std::vector<uint8_t> CompressedMovie(uint32_t lengthField, std::span<const uint8_t> body);

// A DefineSprite of one frame holding the tags.
SwfTag SpriteOf(uint16_t id, const std::vector<SwfTag>& tags = {});

// A DefineEditText whose initial text is `text` (usually a placeholder).
SwfTag EditTextWith(uint16_t id, const std::string& text);

// A DefineSound of a short MP3 tone.
const Mp3Audio& TestMp3();
// A DefineSound in another format than MP3 (uncompressed 8-bit samples).
SwfTag RawSound(uint16_t id);

// Where a tag lies.
struct TagPlace {
    SwfTagCode code = SwfTagCode::End;
    std::size_t start = 0;
    std::size_t bodyStart = 0;
    std::size_t end = 0;
};

// The tags of a plain movie's main timeline, End included.
std::vector<TagPlace> MovieTags(std::span<const uint8_t> movie);
// The tags of a DefineSprite's timeline, End included.
std::vector<TagPlace> SpriteTags(std::span<const uint8_t> movie, const TagPlace& sprite);
// Fails the test unless every timeline (the movie's and each sprite's, at any depth)
// holds whole tags only and ends with End exactly at the end of its container.
void ExpectTagsNestWhole(std::span<const uint8_t> movie);
// The first tag of a code in a list.
TagPlace FirstTag(const std::vector<TagPlace>& tags, SwfTagCode code);

// The offset of the first occurrence of text at or after `from`; npos when there is none.
std::size_t FindText(std::span<const uint8_t> bytes, std::string_view text, std::size_t from = 0);

// The little-endian 16- and 32-bit values at an offset.
uint16_t U16At(std::span<const uint8_t> bytes, std::size_t offset);
uint32_t U32At(std::span<const uint8_t> bytes, std::size_t offset);

}  // namespace tarveny::test
