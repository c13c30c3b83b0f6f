/*
 * Fills template movies for tests by scanning them for named places and handing the positions
 * found to a SwfReplacer. Clip movies take a longer path: their placeholders are filled first,
 * then the movie is turned into a sprite body with new ids, which can go into a ShowFill as a
 * decoration. Failures are reported through EXPECT macros, which let the function run on, so
 * results that may be empty are tested before use.
 */
#include "tests/content/template_rewriting.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/clip_bundle/clip_bundle.h"
#include "show/swf/swf_replace_record.h"
#include "show/swf/swf_replacer.h"
#include "tests/content/content_check_support.h"

namespace tarveny::test {
namespace {

// Component ids start here, past every template's own.
constexpr int32_t kFirstDecorationId = 25000;

}  // namespace

std::vector<uint8_t> Rewritten(std::vector<uint8_t> movie, ShowFill fill) {
    SwfScanOptions options;
    options.texts = true;
    options.sprites = true;
    options.pictures = true;
    std::vector<SwfReplaceRecord> records;
    // Cleared by the first picture record even when there is no photo to put in, so later pictures
    // keep their contents.
    bool firstPicture = true;
    for (const SwfTagRecord& record : ScanMovie(movie, options)) {
        const auto text = fill.texts.find(record.textName);
        const auto body = fill.decorations.find(record.spriteName);
        if (record.type == SwfRecordType::Text && text != fill.texts.end()) {
            records.push_back(SwfReplaceRecord::Text(record.textPosition, text->second));
        } else if (record.type == SwfRecordType::Sprite && body != fill.decorations.end()) {
            // The body is moved out of the fill, so a name should belong to one sprite; a second
            // match would also raise the count checked below.
            records.push_back(SwfReplaceRecord::Sprite(record.spritePosition, std::move(body->second)));
        } else if (record.type == SwfRecordType::Picture && std::exchange(firstPicture, false) &&
                   !fill.firstPhoto.empty()) {
            records.push_back(SwfReplaceRecord::Picture(record.tagPosition, fill.firstPhoto));
        }
    }
    // Two texts, one decoration and a photo must give four records; a name that the movie lacks
    // leaves the count short.
    EXPECT_EQ(records.size(), fill.texts.size() + fill.decorations.size() + (fill.firstPhoto.empty() ? 0 : 1));
    SortReplaceRecordsByPosition(records);
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    std::vector<uint8_t> rewritten;
    SwfRewriteOptions rewrite;
    rewrite.withTexts = true;
    EXPECT_TRUE(replacer.ReplaceJpeg(records, "", &rewritten, rewrite));
    return rewritten;
}

// The movie is scanned once and the positions found serve for the whole loop, which works as long
// as a replacement in place doesn't move later bytes. Names that the movie lacks are passed over
// without a failure, unlike in Rewritten.
std::vector<uint8_t> WithTexts(std::vector<uint8_t> movie, const std::map<std::string, std::string>& texts) {
    SwfScanOptions options;
    options.texts = true;
    for (const SwfTagRecord& record : ScanMovie(movie, options)) {
        if (const auto text = texts.find(record.textName); text != texts.end()) {
            SwfReplacer replacer;
            EXPECT_TRUE(replacer.AttachMovie(movie));
            EXPECT_TRUE(replacer.ReplaceStringInPlace(text->second, record.textPosition)) << record.textName;
        }
    }
    return movie;
}

std::vector<uint8_t> SpriteBodyOf(std::vector<uint8_t> movie) {
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    std::vector<SwfTagRecord> whole;
    EXPECT_TRUE(replacer.ReadMovieAsSprite(whole));
    if (whole.empty()) {
        return {};
    }
    std::vector<uint8_t> body = std::move(whole.front().spriteBody);
    // A second replacer is attached to the body itself, so the new ids land in the bytes that are
    // returned.
    SwfReplacer renumbering;
    EXPECT_TRUE(renumbering.AttachMovie(body));
    int32_t largest = 0;
    EXPECT_TRUE(renumbering.RenumberIds(kFirstDecorationId, largest));
    return body;
}

std::vector<uint8_t> ClipBody(const std::string& bundle, const std::map<std::string, std::string>& texts) {
    std::string error;
    std::optional<ClipBundle> loaded = ClipBundle::Load(kContentDir + "/ClipArt/" + bundle, &error);
    EXPECT_TRUE(loaded.has_value() && !loaded->entries.empty()) << bundle << ": " << error;
    // The failed check above doesn't end the function, and without this return an empty optional
    // or an empty list would be accessed.
    if (!loaded || loaded->entries.empty()) {
        return {};
    }
    return SpriteBodyOf(WithTexts(loaded->entries.front().movie, texts));
}

// Place "010" with x 166 gives the entry "C_010x" with the text "166"; the map can serve as the
// texts of WithTexts or ClipBody.
std::map<std::string, std::string> Placement(const std::string& place, int x, int y, int m, int n, int r) {
    const std::string prefix = "C_" + place;
    return {{prefix + "x", std::to_string(x)},
            {prefix + "y", std::to_string(y)},
            {prefix + "m", std::to_string(m)},
            {prefix + "n", std::to_string(n)},
            {prefix + "r", std::to_string(r)}};
}

}  // namespace tarveny::test
