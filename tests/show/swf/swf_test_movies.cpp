/*
 * Builds small SWF movies for the tests and finds the tags in finished ones. The builders put tags
 * into a movie or sprite timeline, close it with one ShowFrame and let the project's writer
 * produce the bytes. On the reading side, MovieTags and SpriteTags only work out where a timeline
 * starts, and both hand over to WalkTags, which records offsets from the start of the movie.
 * ExpectTagsNestWhole uses them to check nested sprites recursively.
 */
#include "tests/show/swf/swf_test_movies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/coders/zlib_stream.h"
#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_records.h"

namespace tarveny::test {

std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// Lowest byte first: 0x1234 in 2 bytes gives 34 12. At most 4 bytes may be asked for, since a
// shift by 32 or more is undefined for a 32-bit value.
std::vector<uint8_t> LittleEndian(uint32_t value, int bytes) {
    std::vector<uint8_t> result;
    for (int i = 0; i < bytes; ++i) {
        result.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return result;
}

std::vector<uint8_t> LongTagHeader(SwfTagCode code, uint32_t length) {
    // The low six bits set to 0x3F announce a separate 32-bit length. Code 39 gives 39 * 64 + 63 =
    // 2559, or 0x09FF, stored as FF 09.
    return Joined(
        {LittleEndian(static_cast<uint32_t>(code) << 6 | 0x3F, 2), LittleEndian(length, 4)});
}

std::vector<uint8_t> MovieOf(const std::vector<SwfTag>& tags, const SwfMovieSettings& settings,
                             SwfCompression compression) {
    SwfMovie movie(settings);
    for (const auto& tag : tags) {
        movie.Add(tag);
    }
    movie.ShowFrame();
    return movie.Finish(compression);
}

std::vector<uint8_t> MovieWithPayload(std::size_t payloadBytes) {
    std::vector<uint8_t> payload(payloadBytes);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        // The pattern repeats every 251 bytes. As 251 is prime, data shifted by a power of two
        // doesn't match itself: offset 256 holds 5, not 0.
        payload[i] = static_cast<uint8_t>(i % 251);
    }
    return MovieOf({SetBackgroundColor({255, 255, 255}),
                    SwfTag{SwfTagCode::Protect, payload, SwfTagHeaderForm::Long}});
}

std::vector<uint8_t> CompressedMovie(uint32_t lengthField, std::span<const uint8_t> body) {
    // The signature, version and length field stay uncompressed, and only the body is deflated.
    // The body must therefore start after the 8-byte file header.
    return Joined({Bytes("CWS\x06"), LittleEndian(lengthField, 4), *DeflateStream(body)});
}

SwfTag SpriteOf(uint16_t id, const std::vector<SwfTag>& tags) {
    SwfTimeline timeline;
    for (const auto& tag : tags) {
        timeline.Add(tag);
    }
    timeline.ShowFrame();
    return DefineSprite(id, timeline);
}

SwfTag EditTextWith(uint16_t id, const std::string& text) {
    SwfEditText edit;
    // The field measures 2000 by 400 twips, which is 100 by 20 pixels at 20 twips to the pixel.
    edit.bounds = SwfRect{Twips{0}, Twips{2000}, Twips{0}, Twips{400}};
    edit.variableName = "field" + std::to_string(id);
    edit.initialText = text;
    return DefineEditText(id, edit);
}

const Mp3Audio& TestMp3() {
    // The tone is encoded once, on first use, and later calls return the same object. It lasts a
    // quarter of a second: 22050 / 4 = 5512 samples of a 440 Hz sine.
    static const Mp3Audio audio = [] {
        constexpr int kRate = 22050;
        std::vector<int16_t> pcm(kRate / 4);
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate));
        }
        return SwfMp3Encoder({.sampleRate = kRate, .channels = Mp3Channels::Mono}).Encode(pcm);
    }();
    return audio;
}

SwfTag RawSound(uint16_t id) {
    SwfBitWriter body;
    body.WriteU16(id);
    body.WriteU8(0x02);  // format 0 (raw), 5512 Hz, 16-bit, mono
    // The sample count has to agree with the data below: 16 mono samples of 2 bytes each make 32
    // bytes.
    body.WriteU32(16);
    body.WriteBytes(std::vector<uint8_t>(32, 0x80));
    return SwfTag{SwfTagCode::DefineSound, body.TakeBytes(), SwfTagHeaderForm::Long};
}

namespace {

// Lists tags from the given position up to and including the first End tag, or to the end of the
// bytes if none comes. Bytes after End are not looked at.
std::vector<TagPlace> WalkTags(std::span<const uint8_t> bytes, std::size_t position) {
    std::vector<TagPlace> tags;
    SwfBitReader reader(bytes, position);
    while (!reader.AtEnd()) {
        TagPlace place;
        place.start = reader.Position();
        const SwfTagHeader header = ReadTagHeader(reader);
        place.code = header.code;
        place.bodyStart = reader.Position();
        place.end = place.bodyStart + header.length;
        // A tag that runs past the end fails the test and isn't added, so every listed place lies
        // inside the bytes. PastEnd covers a header that is itself cut off.
        if (reader.PastEnd() || place.end > bytes.size()) {
            ADD_FAILURE() << "a tag at " << place.start << " passes the end";
            break;
        }
        tags.push_back(place);
        if (place.code == SwfTagCode::End) {
            break;
        }
        reader.Seek(place.end);
    }
    return tags;
}

}  // namespace

std::vector<TagPlace> MovieTags(std::span<const uint8_t> movie) {
    SwfBitReader reader(movie, 8);
    // The frame rectangle varies in length, so it has to be read to find where the first tag
    // starts.
    ReadRect(reader);
    reader.ReadU16();  // frame rate
    reader.ReadU16();  // frame count
    return WalkTags(movie, reader.Position());
}

std::vector<TagPlace> SpriteTags(std::span<const uint8_t> movie, const TagPlace& sprite) {
    // The view ends with the sprite, so an inner tag that crosses its end is reported, yet offsets
    // still count from the start of the movie. The 4 bytes skipped are the sprite's id and frame
    // count.
    return WalkTags(movie.first(sprite.end), sprite.bodyStart + 4);
}

namespace {

void ExpectTimelineNestsWhole(std::span<const uint8_t> movie, const std::vector<TagPlace>& tags,
                              std::size_t containerEnd) {
    // Stops here on an empty list, because back() below needs at least one tag.
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags.back().code, SwfTagCode::End) << "the timeline before " << containerEnd;
    // The walk stops at the first End, so leftover bytes in the container show up as a difference
    // here.
    EXPECT_EQ(tags.back().end, containerEnd) << "the timeline before " << containerEnd;
    for (const TagPlace& tag : tags) {
        if (tag.code == SwfTagCode::DefineSprite) {
            ExpectTimelineNestsWhole(movie, SpriteTags(movie, tag), tag.end);
        }
    }
}

}  // namespace

void ExpectTagsNestWhole(std::span<const uint8_t> movie) {
    ExpectTimelineNestsWhole(movie, MovieTags(movie), movie.size());
}

TagPlace FirstTag(const std::vector<TagPlace>& tags, SwfTagCode code) {
    const auto found = std::find_if(tags.begin(), tags.end(),
                                    [code](const TagPlace& tag) { return tag.code == code; });
    if (found == tags.end()) {
        ADD_FAILURE() << "no tag of code " << static_cast<int>(code);
        // After the recorded failure the caller gets a place with all offsets 0, and the test goes
        // on running.
        return {};
    }
    return *found;
}

std::size_t FindText(std::span<const uint8_t> bytes, std::string_view text, std::size_t from) {
    // A start beyond the data is clamped to its end, where the search finds nothing and npos is
    // returned.
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size()));
    const auto found = std::search(start, bytes.end(), text.begin(), text.end());
    return found == bytes.end() ? std::string_view::npos
                                : static_cast<std::size_t>(found - bytes.begin());
}

// Doesn't check the range: offset + 1 must lie inside the bytes.
uint16_t U16At(std::span<const uint8_t> bytes, std::size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

uint32_t U32At(std::span<const uint8_t> bytes, std::size_t offset) {
    // The upper half is widened before the shift; as a promoted int, a value of 0x8000 or more
    // would not fit after moving up 16 bits.
    return static_cast<uint32_t>(U16At(bytes, offset)) |
           static_cast<uint32_t>(U16At(bytes, offset + 2)) << 16;
}

}  // namespace tarveny::test
