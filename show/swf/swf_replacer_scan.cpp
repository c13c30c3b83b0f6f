// Scanning: the tag walk that reports placeholders, pictures, MP3 sounds and sprites.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/swf/swf_compression.h"
#include "core/swf/swf_jpeg_stream.h"
#include "core/swf/swf_sound_format.h"
#include "show/swf/swf_movie_header.h"
#include "show/swf/swf_replacer.h"
#include "show/swf/swf_tag_layout.h"

namespace tarveny {
namespace {

// Every marker below begins with these four bytes, so the searches look for this common prefix
// first and then tell the markers apart by their longer forms.
constexpr std::string_view kMarkerStart = "**kv";
constexpr std::string_view kTextMarker = "**kvtext(";
constexpr std::string_view kVariableMarker = "**kvvar(";
constexpr std::string_view kStartMarker = "**kvstart";
constexpr std::string_view kSecondStartMarker = "**kvstartb";
// A marker word ends at the closing parenthesis or at the end of its string.
constexpr std::string_view kMarkerWordEnds(")\0", 2);

// When a picture tag holds no JFIF start, its data is taken to start after the four
// bytes of a JPEG table block.
constexpr std::size_t kTableBlockBytes = kSwfEmptyJpegTables.size();

// Counting after a start marker runs through groups 1 to 50.
constexpr int kLastSpriteGroup = 50;

// The view shares the movie's bytes without copying them, so it must not outlive them. Zero bytes
// stay part of it, because the length is given explicitly.
std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Bitmap and sound data never hold placeholders, and scanning them would be slow.
bool MayHoldPlaceholders(SwfTagCode code) {
    // A sprite tag falls under the default, so its whole body is searched, nested tags included.
    switch (code) {
        case SwfTagCode::DefineBits:
        case SwfTagCode::DefineSound:
        case SwfTagCode::DefineBitsLossless:
        case SwfTagCode::DefineBitsJpeg2:
        case SwfTagCode::DefineBitsJpeg3:
        case SwfTagCode::DefineBitsLossless2:
            return false;
        default:
            return true;
    }
}

struct Placeholder {
    std::string name;
    std::size_t length = 0;  // from the first asterisk up to, not including, the zero byte
};

// The placeholder whose marker of markerLength bytes starts at `position` of `area`;
// nothing when no zero byte follows it inside the area.
std::optional<Placeholder> ReadPlaceholder(std::string_view area, std::size_t position,
                                           std::size_t markerLength) {
    // Without a zero byte inside the area the string's length is unknown, and ApplyText could not
    // replace it, so no placeholder is reported.
    const std::size_t zero = area.find('\0', position);
    if (zero == std::string_view::npos) {
        return std::nullopt;
    }
    // For "**kvtext(title)" and a zero byte, the marker takes 9 bytes, the name is "title" and the
    // length is 15, the parenthesis included. If no parenthesis comes before the zero byte, the
    // name runs up to the zero byte.
    const std::size_t nameStart = position + markerLength;
    const std::size_t nameEnd = std::min(area.find(')', nameStart), zero);
    return Placeholder{std::string(area.substr(nameStart, nameEnd - nameStart)), zero - position};
}

std::string GroupName(int group, int counter) {
    return std::to_string(group) + " " + std::to_string(counter);
}

}  // namespace

// A compressed movie fails with a message in errorText_; data that is neither compressed nor plain
// SWF fails with errorText_ left empty.
bool SwfReplacer::CheckSignature() {
    errorText_.clear();
    if (IsCompressedSwf(movie_)) {
        errorText_ = "Cannot read compressed SWF. Please export this movie again uncompressed!";
        return false;
    }
    return IsPlainSwf(movie_);
}

// Returns the offset of the frame count, not its value. The four bytes required are the 16-bit
// frame rate and the 16-bit count: with the rate at offset 20, the count is at 22 and the first
// tag at 24, which is why callers add another 2.
std::optional<std::size_t> SwfReplacer::FindFrameCount() const {
    const auto frameRate = FindFrameRateOffset(movie_);
    if (!frameRate || movie_.size() - *frameRate < 4) {
        return std::nullopt;
    }
    return *frameRate + 2;
}

bool SwfReplacer::ScanTags(std::vector<SwfTagRecord>& records, const SwfScanOptions& options) {
    std::size_t firstTag = 0;
    // Here movie_ holds a sprite's body without its id, the form that MakeSpriteRecord and
    // ReadMovieAsSprite store. It starts with the two-byte frame count, which is skipped; a
    // shorter buffer gives an empty walk.
    if (options.bodyOnly) {
        errorText_.clear();
        firstTag = std::min<std::size_t>(2, movie_.size());
    } else {
        if (!CheckSignature()) {
            return false;
        }
        const auto frameCount = FindFrameCount();
        // A header cut short puts the first tag at the end of the movie, so the walk finds nothing
        // and the scan still returns true.
        firstTag = frameCount ? *frameCount + 2 : movie_.size();
    }
    SwfBitReader reader(movie_, firstTag);
    WalkTags(records, reader, WalkOptions{options, false}, 0);
    return true;
}

// Appends records in tag order and stops at an End tag or at the first tag that does not fit in
// the reader's range. Records found up to then are kept, and the caller is not told which of the
// two ended the walk.
void SwfReplacer::WalkTags(std::vector<SwfTagRecord>& records, SwfBitReader& reader,
                           const WalkOptions& options, int depth) {
    while (!reader.AtEnd()) {
        const auto tag = ReadTagExtent(reader);
        if (!tag) {
            return;
        }
        // This runs before the switch, so the placeholders of a sprite come before the records of
        // the tags inside it.
        if (options.scan.texts && MayHoldPlaceholders(tag->code)) {
            FindPlaceholders(records, *tag);
        }
        switch (tag->code) {
            case SwfTagCode::End:
                return;
            case SwfTagCode::DefineSound:
                // mp3Reported_ is a member shared by all nesting levels, so an MP3 found in the
                // outer walk also silences the walks inside sprites.
                if (options.scan.sounds && !(options.scan.firstSoundOnly && mp3Reported_)) {
                    ScanSound(records, *tag);
                }
                break;
            case SwfTagCode::DefineBitsJpeg2:
                if (options.scan.pictures) {
                    if (auto record = MakePictureRecord(*tag, options.scan.keepPictureBytes)) {
                        records.push_back(std::move(*record));
                    }
                }
                break;
            case SwfTagCode::DefineSprite:
                ScanSprite(records, *tag, options, depth);
                break;
            default:
                break;
        }
        // The next tag is found from the extent and not from where the reader stands, so the
        // branches above need not consume the body.
        reader.Seek(tag->end);
    }
}

void SwfReplacer::FindPlaceholders(std::vector<SwfTagRecord>& records, const Tag& tag) const {
    // The view starts at the movie's first byte, so the positions found are movie offsets, and it
    // ends with the tag, so a string that runs past the tag's end is not reported.
    const std::string_view area = AsText(movie_.first(tag.end));
    for (std::size_t i = area.find(kMarkerStart, tag.bodyStart); i != std::string_view::npos;
         i = area.find(kMarkerStart, i + 1)) {
        const std::string_view rest = area.substr(i);
        if (rest.starts_with(kTextMarker)) {
            if (auto placeholder = ReadPlaceholder(area, i, kTextMarker.size())) {
                SwfTagRecord record;
                record.type = SwfRecordType::Text;
                record.textName = std::move(placeholder->name);
                record.textPosition = static_cast<int32_t>(i);
                // For a placeholder inside a sprite this is the start of the outer sprite tag that
                // is being searched, not of the nested tag that holds the string.
                record.textTagPosition = static_cast<int32_t>(tag.start);
                record.textLength = static_cast<int32_t>(placeholder->length);
                records.push_back(std::move(record));
            }
        } else if (rest.starts_with(kVariableMarker)) {
            if (auto placeholder = ReadPlaceholder(area, i, kVariableMarker.size())) {
                SwfTagRecord record;
                record.type = SwfRecordType::Variable;
                record.variableName = std::move(placeholder->name);
                record.variablePosition = static_cast<int32_t>(i);
                record.variableLength = static_cast<int32_t>(placeholder->length);
                records.push_back(std::move(record));
            }
        }
    }
}

void SwfReplacer::ScanSound(std::vector<SwfTagRecord>& records, const Tag& tag) {
    // The flags byte and the data offset below both rely on the full nine-byte prefix being there.
    if (tag.BodyLength() < kSwfSoundPrefixBytes) {
        return;
    }
    SwfBitReader body(movie_.first(tag.end), tag.bodyStart);
    body.ReadU16();
    // The upper four bits of the flags byte hold the format: 0x2F shifted right by 4 gives 2,
    // which is MP3. Sounds in other formats return here without setting mp3Reported_, so a search
    // for the first sound goes on to the first MP3.
    if (body.ReadU8() >> 4 != kSwfSoundFormatMp3) {
        return;
    }
    SwfTagRecord record;
    record.type = SwfRecordType::Sound;
    record.tagPosition = static_cast<int32_t>(tag.start);
    record.soundData.assign(
        movie_.begin() + static_cast<std::ptrdiff_t>(tag.bodyStart + kSwfSoundPrefixBytes),
        movie_.begin() + static_cast<std::ptrdiff_t>(tag.end));
    records.push_back(std::move(record));
    mp3Reported_ = true;
}

// Finds where the JPEG starts inside the tag. With the body at 100 and the tag's end at 500, the
// id ends at 102; without a JFIF start the picture is taken to begin at 106 and to be 394 bytes
// long.
std::optional<SwfTagRecord> SwfReplacer::MakePictureRecord(const Tag& tag, bool keepBytes) const {
    if (tag.BodyLength() < kSwfIdBytes) {
        return std::nullopt;
    }
    const std::size_t idEnd = tag.bodyStart + kSwfIdBytes;
    const auto data = movie_.subspan(idEnd, tag.end - idEnd);
    const auto jfif = std::search(data.begin(), data.end(), kJfifStart.begin(), kJfifStart.end());
    const std::size_t start = jfif != data.end()
                                  ? idEnd + static_cast<std::size_t>(jfif - data.begin())
                                  : idEnd + kTableBlockBytes;
    // Only the fallback can get here, when the body has no bytes left after the id and the table
    // block.
    if (start >= tag.end) {
        return std::nullopt;
    }
    SwfTagRecord record;
    record.type = SwfRecordType::Picture;
    record.tagPosition = static_cast<int32_t>(tag.start);
    record.pictureStart = static_cast<int32_t>(start);
    record.pictureLength = static_cast<int32_t>(tag.end - start);
    const auto jpeg = movie_.subspan(start, tag.end - start);
    // The record carries either the raw JPEG bytes or a loaded Picture, not both.
    if (keepBytes) {
        record.pictureBytes.assign(jpeg.begin(), jpeg.end());
    } else {
        record.picture = std::make_unique<Picture>();
        record.picture->LoadJpegFromMemory(jpeg);
    }
    return record;
}

// A sprite that gets a name is reported as a whole and its inner tags are not walked; one without
// a name is entered to look for records inside it. With sprite reporting off no name is sought, so
// the sprite is entered.
void SwfReplacer::ScanSprite(std::vector<SwfTagRecord>& records, const Tag& tag,
                             const WalkOptions& options, int depth) {
    std::optional<std::string> name;
    if (options.scan.sprites) {
        // Counting comes before the markers: while it runs, each sprite reaching this point takes
        // the next number and its own markers are not read.
        name = options.namingOff ? std::string() : CountSprite();
        if (!name) {
            name = NameFromMarkers(tag, MarkerEffect::StartCounting);
        }
    }
    if (!name) {
        EnterSprite(records, tag, depth);
    } else if (auto record = MakeSpriteRecord(tag, std::move(*name), options.scan.spriteBodies)) {
        records.push_back(std::move(*record));
    }
}

// Sprites inside an entered sprite are walked with pictures, sounds and sprites on and
// the placeholders left to the outer walk, which already searched the whole sprite tag.
void SwfReplacer::EnterSprite(std::vector<SwfTagRecord>& records, const Tag& tag, int depth) {
    // SwfTagLocator is given the same limit by LocateRecords and enters just as many levels, so
    // tags reported from the deepest level can be located again.
    if (depth >= kMaxSpriteDepth) {
        return;
    }
    // Cutting the range at the sprite's end keeps inner tags from reaching beyond it, while
    // positions remain offsets in the whole movie.
    SwfBitReader reader(movie_.first(tag.end), tag.bodyStart);
    reader.ReadU16();  // sprite id
    reader.ReadU16();  // frame count
    if (reader.PastEnd()) {
        return;
    }
    SwfScanOptions inner;
    inner.pictures = true;
    inner.sounds = true;
    inner.sprites = true;
    inner.firstSoundOnly = true;
    WalkTags(records, reader, WalkOptions{inner, false}, depth + 1);
}

// Gives the next number in a running count, or nothing when no count runs. The two counts share
// spriteCounter_ and spriteGroup_ and differ in their range: after "1 0" come "1 1" to "1 4", then
// "2 0"; after "1 5" come "1 6" to "1 9", then "2 5".
std::optional<std::string> SwfReplacer::CountSprite() {
    if (countingAfterStart_) {
        if (++spriteCounter_ > 4) {
            spriteCounter_ = 0;
            ++spriteGroup_;
        }
        if (spriteGroup_ <= kLastSpriteGroup) {
            return GroupName(spriteGroup_, spriteCounter_);
        }
        // Reached by the sprite after "50 4", when the group becomes 51. That sprite gets no
        // number, so ScanSprite goes on to read its markers, which may start a new count.
        countingAfterStart_ = false;
    } else if (countingAfterSecondStart_) {
        if (++spriteCounter_ > 9) {
            spriteCounter_ = 5;
            ++spriteGroup_;
        }
        if (spriteGroup_ <= kLastSpriteGroup) {
            return GroupName(spriteGroup_, spriteCounter_);
        }
        countingAfterSecondStart_ = false;
    }
    return std::nullopt;
}

// Every marker of the tag counts, in order: a start marker names the sprite after its
// counting ("1 0" or "1 5"), any other "**kv" marker appends its word ("kvbground").
std::optional<std::string> SwfReplacer::NameFromMarkers(const Tag& tag, MarkerEffect effect) {
    // The search covers the whole tag, so markers in nested tags count for this sprite too.
    const std::string_view area = AsText(movie_.first(tag.end));
    std::optional<std::string> name;
    for (std::size_t i = area.find(kMarkerStart, tag.start); i != std::string_view::npos;
         i = area.find(kMarkerStart, i + 1)) {
        const std::string_view rest = area.substr(i);
        // The longer marker must be tested first, because "**kvstartb" also begins with
        // "**kvstart".
        if (rest.starts_with(kSecondStartMarker)) {
            if (effect == MarkerEffect::StartCounting) {
                countingAfterSecondStart_ = true;
                // The marked sprite itself takes "1 5", so CountSprite, which increments first,
                // gives "1 6" to the next one.
                spriteCounter_ = 5;
                spriteGroup_ = 1;
            }
            name = GroupName(1, 5);
        } else if (rest.starts_with(kStartMarker)) {
            if (effect == MarkerEffect::StartCounting) {
                countingAfterStart_ = true;
                spriteCounter_ = 0;
                spriteGroup_ = 1;
            }
            name = GroupName(1, 0);
        } else {
            // Dropping the two asterisks turns "**kvbground)" into "kvbground". A start marker
            // replaces the name built so far, while this branch extends it: a start marker
            // followed by this one gives "1 0kvbground".
            const std::string_view word = rest.substr(2);
            name = name.value_or("");
            name->append(word.substr(0, word.find_first_of(kMarkerWordEnds)));
        }
    }
    return name;
}

std::optional<SwfTagRecord> SwfReplacer::MakeSpriteRecord(const Tag& tag, std::string name,
                                                          bool keepBody) const {
    if (tag.BodyLength() < kSwfIdBytes) {
        return std::nullopt;
    }
    SwfBitReader body(movie_.first(tag.end), tag.bodyStart);
    SwfTagRecord record;
    record.type = SwfRecordType::Sprite;
    record.spritePosition = static_cast<int32_t>(tag.start);
    record.spriteName = std::move(name);
    // The id must be read before the body is taken: spriteBody then starts at the frame count, as
    // WriteReplacedTag needs when it writes an id followed by the body.
    record.spriteId = body.ReadU16();
    if (keepBody) {
        const auto rest = body.ReadBytes(body.Remaining());
        record.spriteBody.assign(rest.begin(), rest.end());
    }
    return record;
}

bool SwfReplacer::ScanSpriteAt(std::vector<SwfTagRecord>& records, int32_t tagPosition) {
    const auto tag = ReadTagAt(tagPosition);
    if (!tag || tag->code != SwfTagCode::DefineSprite) {
        return false;
    }
    // NameOnly leaves the counters alone, so a lookup does not disturb a running count. A sprite
    // that the scan named by counting gets only the name its own markers give, or an empty one.
    auto name = NameFromMarkers(*tag, MarkerEffect::NameOnly);
    auto record = MakeSpriteRecord(*tag, name.value_or(""), true);
    if (!record) {
        return false;
    }
    records.push_back(std::move(*record));
    return true;
}

bool SwfReplacer::ScanJpegAt(std::vector<SwfTagRecord>& records, int32_t tagPosition,
                             SwfPictureData data) {
    const auto tag = ReadTagAt(tagPosition);
    if (!tag || tag->code != SwfTagCode::DefineBitsJpeg2) {
        return false;
    }
    // Uses the same start and length rules as the scan, and nothing is appended unless the record
    // could be made.
    auto record = MakePictureRecord(*tag, data == SwfPictureData::Bytes);
    if (!record) {
        return false;
    }
    records.push_back(std::move(*record));
    return true;
}

// Searches the raw bytes from the very start, without walking tags, so no tag position is set.
// Only the first marker is tried; if no zero byte follows it, none can follow a later one either.
std::optional<SwfTagRecord> SwfReplacer::FindTextMarker() const {
    const std::string_view area = AsText(movie_);
    const std::size_t position = area.find(kTextMarker);
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    auto placeholder = ReadPlaceholder(area, position, kTextMarker.size());
    if (!placeholder) {
        return std::nullopt;
    }
    SwfTagRecord record;
    record.type = SwfRecordType::Text;
    record.textName = std::move(placeholder->name);
    record.textPosition = static_cast<int32_t>(position);
    record.textLength = static_cast<int32_t>(placeholder->length);
    return record;
}

bool SwfReplacer::ReadMovieAsSprite(std::vector<SwfTagRecord>& records) {
    if (!CheckSignature()) {
        return false;
    }
    const auto frameCount = FindFrameCount();
    if (!frameCount) {
        return false;
    }
    SwfTagRecord record;
    record.type = SwfRecordType::Sprite;
    // From the frame count onwards a movie is laid out like a sprite's body after its id, so file
    // header and frame rate are left out and the rest is taken unchanged.
    const auto body = movie_.subspan(*frameCount);
    record.spriteBody.assign(body.begin(), body.end());
    records.push_back(std::move(record));
    return true;
}

}  // namespace tarveny
