// The SWF reader and rewriter on any bytes, as a downloaded template reaches it: a
// compressed movie is inflated (up to kMaxSwfMovieBytes), the movie is scanned with every
// flag, read as a sprite body and renumbered, rewritten with the texts of its own
// placeholders, and rewritten with every picture, sound and sprite record the scan found
// replaced. Every record must lie inside the movie, a placeholder must end at a zero byte,
// renumbering must keep the body's size and give 16-bit ids, and a text rewrite must keep
// the movie's size. A rewrite of the records must scan back with the same records and
// keep the tree of tags that lie whole in their containers (codes and depths in order),
// and every output's file-length field must hold its length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_compression.h"
#include "core/swf/swf_records.h"
#include "fuzz/support/fuzz_support.h"
#include "show/swf/swf_replacer.h"

namespace tarveny {
namespace {

using fuzz::Require;

// A scan with every flag on, in its three forms.
constexpr SwfScanOptions kMovieScan{.texts = true,
                                    .keepPictureBytes = true,
                                    .pictures = true,
                                    .sounds = true,
                                    .sprites = true,
                                    .spriteBodies = true};
constexpr SwfScanOptions kEnteringScan{.texts = true,
                                       .keepPictureBytes = true,
                                       .pictures = true,
                                       .sounds = true,
                                       .firstSoundOnly = true};
constexpr SwfScanOptions kBodyScan{.texts = true,
                                   .keepPictureBytes = true,
                                   .pictures = true,
                                   .sounds = true,
                                   .sprites = true,
                                   .spriteBodies = true,
                                   .bodyOnly = true,
                                   .firstSoundOnly = true};

// Enough of a JPEG for the scanner, which looks for the JFIF start and never decodes.
const std::vector<uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',
                                    0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0xFF, 0xD9};

SwfTag Sprite(uint16_t id, const std::vector<SwfTag>& tags) {
    SwfTimeline timeline;
    for (const auto& tag : tags) {
        timeline.Add(tag);
    }
    timeline.ShowFrame();
    return DefineSprite(id, timeline);
}

SwfTag TextField(uint16_t id, const std::string& placeholder) {
    SwfEditText text;
    text.variableName = "v" + std::to_string(id);
    text.fontId = 1;
    text.initialText = placeholder;
    return DefineEditText(id, text);
}

SwfMovie TemplateMovie() {
    SwfMovie movie({.version = 6, .widthPixels = 400, .heightPixels = 300});
    SwfFont font;
    font.name = "Arial";
    movie.Add(DefineFont2(1, font));
    movie.Add(TextField(2, KvTextPlaceholder("title", 24)));
    movie.Add(TextField(3, KvVarPlaceholder("color", 20)));
    movie.Add(DefineBitsJpeg2(4, kJpeg));
    const std::vector<int16_t> silence(2205);
    movie.Add(DefineSound(5, SwfMp3Encoder({.sampleRate = 11025}).Encode(silence)));
    movie.Add(StartSound(5));
    movie.Add(Sprite(6, {SpriteMarkerTag(kSpriteStartMarker)}));
    movie.Add(Sprite(7, {DefineBitsJpeg2(8, kJpeg)}));
    movie.Add(Sprite(9, {SpriteMarkerTag(SpriteNameMarker("bground"))}));
    SwfPlaceObject place;
    place.characterId = 7;
    movie.Add(PlaceObject2(place));
    movie.Add(ExportAssets({{6, "start"}}));
    movie.ShowFrame();
    return movie;
}

fuzz::Seeds MakeSeeds() {
    const SwfMovie movie = TemplateMovie();
    const std::vector<uint8_t> emptyMovie = {0x46, 0x57, 0x53, 0x04, 0x21, 0x00, 0x00, 0x00, 0x78,
                                             0x00, 0x05, 0xDC, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00,
                                             0x0C, 0x01, 0x00, 0x43, 0x02, 0xFF, 0xFF, 0xFF, 0x40,
                                             0x06, 0x40, 0x00, 0x00, 0x00, 0x00};
    return {movie.Finish(), movie.Finish(SwfCompression::Zlib), emptyMovie};
}

void RequireInside(const SwfTagRecord& record, std::span<const uint8_t> movie) {
    const auto inside = [&](int64_t start, int64_t length) {
        return start >= 0 && length >= 0 && start + length <= static_cast<int64_t>(movie.size());
    };
    switch (record.type) {
        case SwfRecordType::Text:
            Require(inside(record.textPosition, record.textLength + 1) &&
                        movie[record.textPosition + record.textLength] == 0,
                    "a text placeholder ends at a zero byte inside the movie");
            break;
        case SwfRecordType::Variable:
            Require(inside(record.variablePosition, record.variableLength + 1) &&
                        movie[record.variablePosition + record.variableLength] == 0,
                    "a variable placeholder ends at a zero byte inside the movie");
            break;
        case SwfRecordType::Picture:
            // Pictures inside entered sprites come without their bytes.
            Require(
                inside(record.pictureStart, record.pictureLength) && record.pictureLength > 0 &&
                    (record.pictureBytes.empty() ||
                     record.pictureBytes.size() == static_cast<std::size_t>(record.pictureLength)),
                "a picture lies inside the movie");
            break;
        case SwfRecordType::Sound:
            Require(inside(record.tagPosition, static_cast<int64_t>(record.soundData.size())),
                    "a sound lies inside the movie");
            break;
        case SwfRecordType::Sprite:
            Require(inside(record.spritePosition, static_cast<int64_t>(record.spriteBody.size())),
                    "a sprite lies inside the movie");
            break;
        default:
            Require(false, "every record has a type");
    }
}

std::vector<SwfTagRecord> ScanAndCheck(SwfReplacer& replacer, const SwfScanOptions& options) {
    std::vector<SwfTagRecord> records;
    replacer.ScanTags(records, options);
    for (const auto& record : records) {
        RequireInside(record, replacer.GetMovieData());
    }
    return records;
}

void RenumberAsSprite(SwfReplacer& replacer) {
    std::vector<SwfTagRecord> sprite;
    if (!replacer.ReadMovieAsSprite(sprite)) {
        return;
    }
    std::vector<uint8_t> body = sprite.front().spriteBody;
    SwfReplacer renumberer;
    renumberer.AttachMovie(body);
    int32_t maxId = 0;
    renumberer.RenumberIds(25000, maxId);
    Require(body.size() == sprite.front().spriteBody.size(), "renumbering keeps the body's size");
    Require(maxId >= 25000 && maxId <= 65535,
            "the largest id is a 16-bit id at the offset or above");
    ScanAndCheck(renumberer, kBodyScan);
    renumberer.DetachMovie();
}

void RewriteTexts(SwfReplacer& replacer, const std::vector<SwfTagRecord>& scanned) {
    std::vector<SwfReplaceRecord> texts;
    for (const auto& record : scanned) {
        if (record.type == SwfRecordType::Text) {
            texts.push_back(
                SwfReplaceRecord::Text(record.textPosition, "Caf\xC3\xA9 \xE2\x82\xAC"));
        } else if (record.type == SwfRecordType::Variable) {
            texts.push_back(SwfReplaceRecord::Text(record.variablePosition, "0xFF00FF"));
        }
    }
    std::vector<uint8_t> output;
    if (!replacer.ReplaceJpeg(texts, "", &output, {.withTexts = true, .frameRate = 25.0f})) {
        return;
    }
    const auto movie = replacer.GetMovieData();
    Require(output.size() == movie.size(), "a text rewrite keeps the movie's size");
    Require(SwfBitReader(output, 4).ReadU32() == output.size(),
            "the file-length field holds the output's length");
}

// The tags that lie whole in their containers, walked as the scan walks them (up to each
// container's End, into sprites to the scan's depth): their depths and codes in order.
using TagTree = std::vector<std::pair<int, SwfTagCode>>;

void WalkTagTree(std::span<const uint8_t> movie, std::size_t position, std::size_t end, int depth,
                 TagTree& tree) {
    constexpr int kMaxDepth = 32;
    SwfBitReader reader(movie.first(end), position);
    while (!reader.AtEnd()) {
        const SwfTagHeader header = ReadTagHeader(reader);
        if (reader.PastEnd() || header.length > reader.Remaining() ||
            header.code == SwfTagCode::End) {
            return;
        }
        const std::size_t bodyStart = reader.Position();
        tree.emplace_back(depth, header.code);
        if (header.code == SwfTagCode::DefineSprite && header.length >= 4 && depth < kMaxDepth) {
            WalkTagTree(movie, bodyStart + 4, bodyStart + header.length, depth + 1, tree);
        }
        reader.Seek(bodyStart + header.length);
    }
}

TagTree TagTreeOf(std::span<const uint8_t> movie) {
    SwfBitReader reader(movie, 8);
    ReadRect(reader);
    reader.ReadU16();  // frame rate
    reader.ReadU16();  // frame count
    TagTree tree;
    if (!reader.PastEnd()) {
        WalkTagTree(movie, reader.Position(), movie.size(), 0, tree);
    }
    return tree;
}

std::vector<SwfRecordType> TypesOf(const std::vector<SwfTagRecord>& records) {
    std::vector<SwfRecordType> types;
    for (const auto& record : records) {
        types.push_back(record.type);
    }
    return types;
}

const Mp3Audio& NewSound() {
    static const Mp3Audio sound =
        SwfMp3Encoder({.sampleRate = 11025}).Encode(std::vector<int16_t>(3000));
    return sound;
}

// Every picture, sound and sprite record, with a new JPEG, a new MP3 and the sprite's own
// body, so that the records scan back as they were found.
std::vector<SwfReplaceRecord> ReplacementsOf(const std::vector<SwfTagRecord>& scanned) {
    const Mp3Audio& sound = NewSound();
    std::vector<SwfReplaceRecord> records;
    for (const auto& record : scanned) {
        if (record.type == SwfRecordType::Picture) {
            records.push_back(SwfReplaceRecord::Picture(record.tagPosition, kJpeg));
        } else if (record.type == SwfRecordType::Sound) {
            records.push_back(SwfReplaceRecord::Sound(
                record.tagPosition,
                {.sampleRate = sound.sampleRate, .stereo = false, .sixteenBit = true},
                sound.sampleCount, sound.bytes));
        } else if (record.type == SwfRecordType::Sprite) {
            records.push_back(SwfReplaceRecord::Sprite(record.spritePosition, record.spriteBody));
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    return records;
}

void RewriteRecords(SwfReplacer& replacer, const std::vector<SwfTagRecord>& scanned) {
    std::vector<uint8_t> output;
    if (!replacer.ReplaceJpeg(ReplacementsOf(scanned), "", &output, {})) {
        return;
    }
    Require(SwfBitReader(output, 4).ReadU32() == output.size(),
            "the file-length field holds the output's length");
    Require(TagTreeOf(output) == TagTreeOf(replacer.GetMovieData()),
            "the rewrite keeps every tag whole in its container");
    SwfReplacer rescan;
    rescan.AttachMovie(output);
    Require(TypesOf(ScanAndCheck(rescan, kMovieScan)) == TypesOf(scanned),
            "the rewrite scans back with the same records");
    rescan.DetachMovie();
}

void CheckMovie(std::span<const uint8_t> input) {
    std::vector<uint8_t> movie(input.begin(), input.end());
    if (UnCompressSWF(movie)) {
        Require(IsPlainSwf(movie) && movie.size() <= kMaxSwfMovieBytes,
                "an inflated movie is plain and within the limit");
    }
    SwfReplacer replacer;
    replacer.AttachMovie(movie);
    const auto records = ScanAndCheck(replacer, kMovieScan);
    ScanAndCheck(replacer, kEnteringScan);
    ScanAndCheck(replacer, kBodyScan);
    RenumberAsSprite(replacer);
    RewriteTexts(replacer, records);
    RewriteRecords(replacer, records);
    replacer.DetachMovie();
}

}  // namespace
}  // namespace tarveny

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    tarveny::CheckMovie(std::span<const uint8_t>(data, size));
    return 0;
}
