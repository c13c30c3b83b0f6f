/*
 * Builds small SWF movies in memory with the authoring helpers, scans them through an attached
 * replacer, and compares the records with tag and text positions worked out from the same bytes.
 * Expected positions are absolute offsets into the movie, so a tag moved by a change to a movie
 * list moves its expectation too. The replacer carries sprite numbering and first-sound state from
 * one scan to the next, which is why most checks start from a freshly attached movie and a few
 * scan twice on purpose. The last part feeds damaged movies through a parameterized test that runs
 * each case with sprite reporting on and off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_stream.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "show/swf/swf_replacer.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using test::Bytes;
using test::FindText;
using test::FirstTag;
using test::MovieOf;
using test::MovieTags;
using test::SpriteOf;
using test::TagPlace;

// A replacer attached to its own copy of a movie.
class AttachedMovie {
public:
    // The parameter is moved from by the time the body runs, so the attach call has to use the
    // member. A refused attach fails the test without stopping it.
    explicit AttachedMovie(std::vector<uint8_t> movie) : movie_(std::move(movie)) {
        EXPECT_TRUE(replacer_.AttachMovie(movie_));
    }
    // Detaching in the destructor body happens while both members still exist.
    ~AttachedMovie() { replacer_.DetachMovie(); }

    SwfReplacer& Replacer() { return replacer_; }
    const std::vector<uint8_t>& Movie() const { return movie_; }

    // Each call returns a fresh list, but the replacer behind it is the same one, so two calls on
    // one object can give different names and counts. A failed scan is recorded as a test failure
    // and whatever was collected is still returned.
    std::vector<SwfTagRecord> Scan(const SwfScanOptions& options) {
        std::vector<SwfTagRecord> records;
        EXPECT_TRUE(replacer_.ScanTags(records, options));
        return records;
    }

private:
    // Declared before the replacer, so it is constructed first and destroyed last.
    std::vector<uint8_t> movie_;
    SwfReplacer replacer_;
};

// Also checks that each record is a sprite record, so a comparison of names alone cannot hide a
// record of another kind.
std::vector<std::string> SpriteNames(const std::vector<SwfTagRecord>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) {
        EXPECT_EQ(record.type, SwfRecordType::Sprite);
        names.push_back(record.spriteName);
    }
    return names;
}

SwfTag DeviceFont(uint16_t id) {
    SwfFont font;
    font.name = "Arial";
    return DefineFont2(id, font);
}

SwfTag Place(uint16_t characterId) {
    SwfPlaceObject place;
    place.characterId = characterId;
    return PlaceObject2(place);
}

SwfTag MarkedSprite(uint16_t id, std::string_view marker) {
    return SpriteOf(id, {SpriteMarkerTag(marker)});
}

// Cuts the expected sprite body out of the movie itself. Callers pass a skip of 2 to leave out the
// 16-bit character id, so the result starts at the sprite's frame count.
std::vector<uint8_t> ScannedBodyOf(const std::vector<uint8_t>& movie, const TagPlace& tag,
                                   std::size_t skip) {
    return std::vector<uint8_t>(movie.begin() + tag.bodyStart + skip, movie.begin() + tag.end);
}

// The movie mixes tags that give records with tags that must give none, such as lossless bitmaps,
// shapes, static text and the sound stream. The JPEG inside sprite 8 gives no record of its own
// either, because that sprite is reported whole.
TEST(SwfReplacerScanTest, AMovieWithEveryTagKindScansBackWhereItWasWritten) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(64, 48);
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, 3, {})),
                    0);
    // Shape coordinates are twips, 20 to a pixel: the 64 x 48 JPEG needs 64 * 20 = 1280 by 48 * 20
    // = 960.
    shape.AddRectangle({Twips{0}, Twips{1280}, Twips{0}, Twips{960}});
    SwfActionAssembler caption;
    // The same assembled actions go into the button and into the DoAction tag, so this placeholder
    // text occurs twice in the movie and the two records differ only in their positions.
    caption
        .Push({SwfPushValue::String("caption1"),
               SwfPushValue::String(KvTextPlaceholder("caption1", 30))})
        .SetVariable()
        .End();
    const std::vector<uint32_t> pixels(4, 0xFF336699);
    SwfShape gradient;
    // The gradient stop and the line colour have alpha below 255, which is why this shape is
    // written as Shape3 further down; Shape2 colours have no alpha.
    gradient.SetStyles(gradient.AddFillStyle(SwfFillStyle::Gradient(
                           SwfFillType::RadialGradient, {},
                           {{0, SwfRgba{255, 255, 255, 255}}, {255, SwfRgba{0, 0, 0, 0}}})),
                       0, gradient.AddLineStyle({20, SwfRgba{0, 0, 0, 128}}));
    gradient.AddRectangle({Twips{0}, Twips{200}, Twips{0}, Twips{200}});
    SwfTextRecord line;
    line.fontId = 1;
    line.glyphs = {{0, 100}};
    SwfButtonRecord face;
    face.states = static_cast<uint8_t>(SwfButtonState::Up);
    face.characterId = 5;
    SwfButtonAction click;
    click.conditions = static_cast<uint16_t>(SwfButtonCondition::OverDownToOverUp);
    click.actions = caption.Assemble();
    const SwfSoundStream stream(test::TestMp3(), 12);
    const std::vector<uint8_t> movie = MovieOf({
        SetBackgroundColor({255, 255, 255}),
        DeviceFont(1),
        test::EditTextWith(2, KvTextPlaceholder("title", 40)),
        test::EditTextWith(10, KvVarPlaceholder("color", 30)),
        DefineBitsJpeg2(3, jpeg),
        DefineBitsLossless(4, SwfArgbPixels{2, 2, pixels}),
        DefineBitsLossless2(12, SwfArgbPixels{2, 2, pixels}),
        DefineShape(5, shape, SwfShapeVersion::Shape2),
        DefineShape(13, gradient, SwfShapeVersion::Shape3),
        DefineText(14, {Twips{0}, Twips{200}, Twips{0}, Twips{200}}, {}, {line}),
        DefineButton2(15, {face}, {click}),
        DefineSound(6, test::TestMp3()),
        StartSound(6),
        stream.Head(),
        stream.Block(0),
        MarkedSprite(7, kSpriteStartMarker),
        SpriteOf(8, {DefineBitsJpeg2(11, jpeg)}),
        Place(5),
        FrameLabel("start"),
        DoAction(caption.Assemble()),
        RemoveObject2(1),
        ExportAssets({{8, "clip"}}),
    });
    const auto tags = MovieTags(movie);
    // Counts only tags of the given code, from 0. Asking for more than the movie holds throws from
    // at(), which ends the test instead of reading a wrong tag.
    const auto nth = [&tags](SwfTagCode code, std::size_t n) {
        std::vector<TagPlace> found;
        std::copy_if(tags.begin(), tags.end(), std::back_inserter(found),
                     [code](const TagPlace& tag) { return tag.code == code; });
        return found.at(n);
    };
    AttachedMovie attached(movie);
    const auto records = attached.Scan(test::kScanEverything);

    // The placeholder in the button's actions comes where the button stands.
    ASSERT_EQ(records.size(), 8u);
    const TagPlace title = nth(SwfTagCode::DefineEditText, 0);
    EXPECT_EQ(records[0].type, SwfRecordType::Text);
    EXPECT_EQ(records[0].textName, "title");
    EXPECT_EQ(records[0].textPosition, static_cast<int32_t>(FindText(movie, "**kvtext(title)")));
    EXPECT_EQ(records[0].textTagPosition, static_cast<int32_t>(title.start));
    // The length is the one given to the placeholder helper, 40, and not the length of the visible
    // name.
    EXPECT_EQ(records[0].textLength, 40);

    EXPECT_EQ(records[1].type, SwfRecordType::Variable);
    EXPECT_EQ(records[1].variableName, "color");
    EXPECT_EQ(records[1].variablePosition, static_cast<int32_t>(FindText(movie, "**kvvar(color)")));
    EXPECT_EQ(records[1].variableLength, 30);

    const TagPlace picture = FirstTag(tags, SwfTagCode::DefineBitsJpeg2);
    EXPECT_EQ(records[2].type, SwfRecordType::Picture);
    EXPECT_EQ(records[2].tagPosition, static_cast<int32_t>(picture.start));
    // A JPEG2 body is a 2-byte character id followed by the picture, so the picture starts at
    // bodyStart + 2 and its length is the tag body less those 2 bytes.
    EXPECT_EQ(records[2].pictureStart, static_cast<int32_t>(picture.bodyStart + 2));
    EXPECT_EQ(records[2].pictureLength, static_cast<int32_t>(jpeg.size()));
    EXPECT_EQ(records[2].pictureBytes, jpeg);

    const TagPlace button = FirstTag(tags, SwfTagCode::DefineButton2);
    EXPECT_EQ(records[3].type, SwfRecordType::Text);
    EXPECT_EQ(records[3].textName, "caption1");
    // Searching from the start of the movie finds the button's copy, because the button is written
    // before the DoAction tag.
    EXPECT_EQ(records[3].textPosition, static_cast<int32_t>(FindText(movie, "**kvtext(caption1)")));
    EXPECT_EQ(records[3].textTagPosition, static_cast<int32_t>(button.start));

    const TagPlace sound = FirstTag(tags, SwfTagCode::DefineSound);
    EXPECT_EQ(records[4].type, SwfRecordType::Sound);
    EXPECT_EQ(records[4].tagPosition, static_cast<int32_t>(sound.start));
    // The record holds just the MP3 bytes, without the sound tag's own header fields.
    EXPECT_EQ(records[4].soundData, test::TestMp3().bytes);

    const TagPlace marker = nth(SwfTagCode::DefineSprite, 0);
    // Sprite 7 carries the start marker and takes the first name, "1 0". Sprite 8 has no marker
    // and is named only because it follows, as "1 1".
    const TagPlace counted = nth(SwfTagCode::DefineSprite, 1);
    EXPECT_EQ(records[5].spriteName, "1 0");
    EXPECT_EQ(records[5].spritePosition, static_cast<int32_t>(marker.start));
    EXPECT_EQ(records[5].spriteId, 7);
    EXPECT_EQ(records[5].spriteBody, ScannedBodyOf(movie, marker, 2));
    EXPECT_EQ(records[6].spriteName, "1 1");
    EXPECT_EQ(records[6].spritePosition, static_cast<int32_t>(counted.start));
    EXPECT_EQ(records[6].spriteId, 8);
    EXPECT_EQ(records[6].spriteBody, ScannedBodyOf(movie, counted, 2));

    const TagPlace action = FirstTag(tags, SwfTagCode::DoAction);
    EXPECT_EQ(records[7].type, SwfRecordType::Text);
    EXPECT_EQ(records[7].textName, "caption1");
    // The search begins at the DoAction tag; from the movie's start it would stop at the button's
    // copy of the same text.
    EXPECT_EQ(records[7].textPosition,
              static_cast<int32_t>(FindText(movie, "**kvtext(caption1)", action.start)));
    EXPECT_EQ(records[7].textTagPosition, static_cast<int32_t>(action.start));
    EXPECT_EQ(records[7].textLength, 30);
}

// With sprites left out of the options, the scan goes into the sprite and reports the picture
// there. Its positions must count from the start of the movie, not from the start of the sprite
// body.
TEST(SwfReplacerScanTest, UnreportedSpritesAreEnteredWithTheirPicturesAtMoviePositions) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(16, 16);
    const std::vector<uint8_t> movie =
        MovieOf({SpriteOf(1, {DefineBitsJpeg2(2, jpeg)}), DefineBitsJpeg2(3, jpeg)});
    AttachedMovie attached(movie);
    const auto records = attached.Scan({.pictures = true});

    const auto tags = MovieTags(movie);
    const TagPlace inner = test::SpriteTags(movie, tags[0])[0];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].tagPosition, static_cast<int32_t>(inner.start));
    EXPECT_EQ(records[0].pictureStart, static_cast<int32_t>(inner.bodyStart + 2));
    // With no picture data choice in the options the record carries a decoded picture and no raw
    // bytes, unlike the scan with kScanEverything above.
    EXPECT_TRUE(records[0].pictureBytes.empty());
    ASSERT_TRUE(records[0].picture);
    EXPECT_EQ(records[0].picture->GetWidth(), 16);
    EXPECT_EQ(records[1].tagPosition, static_cast<int32_t>(tags[1].start));
}

// Both movies attach, and it is the scan that refuses them. A compressed movie leaves a message
// for the user, while data that is not SWF fails with an empty error text. The one list is passed
// to all the calls, so its being empty at the end shows that no refusal left a record behind.
TEST(SwfReplacerScanTest, CompressedAndForeignMoviesAreRefused) {
    AttachedMovie compressed(MovieOf({}, {}, SwfCompression::Zlib));
    std::vector<SwfTagRecord> records;
    EXPECT_FALSE(compressed.Replacer().ScanTags(records, test::kScanEverything));
    EXPECT_EQ(compressed.Replacer().GetErrorText(),
              "Cannot read compressed SWF. Please export this movie again uncompressed!");
    EXPECT_FALSE(compressed.Replacer().ReadMovieAsSprite(records));

    AttachedMovie foreign(Bytes("GIF89a and so on"));
    EXPECT_FALSE(foreign.Replacer().ScanTags(records, test::kScanEverything));
    EXPECT_EQ(foreign.Replacer().GetErrorText(), "");
    EXPECT_TRUE(records.empty());
}

// Names run through groups of five: the marker sprite is "1 0", the fifth sprite "1 4", the sixth
// "2 0". Ids 1 to 250 use up 50 groups of 5, ending at "50 4".
TEST(SwfReplacerScanTest, SpritesAfterTheStartMarkerAreNamedByGroupAndCounter) {
    std::vector<SwfTag> tags = {MarkedSprite(1, kSpriteStartMarker)};
    for (uint16_t id = 2; id <= 250; ++id) {
        tags.push_back(SpriteOf(id));
    }
    tags.push_back(MarkedSprite(251, SpriteNameMarker("own")));  // the 250th after the marker
    // This sprite comes after the 250 numbered names and has no name marker, so it must give no
    // record: 252 sprites, 251 names.
    tags.push_back(SpriteOf(252));
    AttachedMovie attached(MovieOf(tags));
    const auto names = SpriteNames(attached.Scan({.sprites = true}));

    std::vector<std::string> expected = {"1 0", "1 1", "1 2", "1 3", "1 4"};
    for (int group = 2; group <= 50; ++group) {
        for (int counter = 0; counter <= 4; ++counter) {
            expected.push_back(std::to_string(group) + " " + std::to_string(counter));
        }
    }
    expected.push_back("kvown");
    EXPECT_EQ(names, expected);
}

// Counters run from 5 to 9 within a group here, still five to a group. The seven sprites therefore
// fill "1 5" to "1 9" and carry on with "2 5" and "2 6".
TEST(SwfReplacerScanTest, SpritesAfterTheSecondStartMarkerCountFromFive) {
    std::vector<SwfTag> tags = {MarkedSprite(1, kSpriteStartMarkerB)};
    for (uint16_t id = 2; id <= 7; ++id) {
        tags.push_back(SpriteOf(id));
    }
    AttachedMovie attached(MovieOf(tags));
    EXPECT_EQ(SpriteNames(attached.Scan({.sprites = true})),
              (std::vector<std::string>{"1 5", "1 6", "1 7", "1 8", "1 9", "2 5", "2 6"}));
}

// Without a start marker no numbering begins. A sprite with a name marker is reported under "kv"
// plus its word, and the plain sprite is entered even though sprites are asked for, so its picture
// shows up as a record.
TEST(SwfReplacerScanTest, MarkerWordsNameTheirSpriteAndUnmarkedSpritesAreEntered) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(8, 8);
    AttachedMovie attached(MovieOf({
        MarkedSprite(1, SpriteNameMarker("bground")),
        SpriteOf(2, {DefineBitsJpeg2(3, jpeg)}),
    }));
    const auto records = attached.Scan({.pictures = true, .sprites = true});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].spriteName, "kvbground");
    // These options do not ask for sprite bodies, so the record names the sprite but carries no
    // bytes.
    EXPECT_TRUE(records[0].spriteBody.empty());
    EXPECT_EQ(records[1].type, SwfRecordType::Picture);
}

// The counter belongs to the replacer and outlives a scan. Meeting the start marker again does not
// reset it: the first scan stops at "1 2", so the marker sprite is "1 3" the second time and the
// third sprite rolls over to "2 0".
TEST(SwfReplacerScanTest, ASecondScanContinuesTheNumbering) {
    AttachedMovie attached(
        MovieOf({MarkedSprite(1, kSpriteStartMarker), SpriteOf(2), SpriteOf(3)}));
    EXPECT_EQ(SpriteNames(attached.Scan({.sprites = true})),
              (std::vector<std::string>{"1 0", "1 1", "1 2"}));
    EXPECT_EQ(SpriteNames(attached.Scan({.sprites = true})),
              (std::vector<std::string>{"1 3", "1 4", "2 0"}));
}

TEST(SwfReplacerScanTest, OnlyMp3SoundsAreReportedAndTheFirstOnlyWhenAsked) {
    const std::vector<uint8_t> movie = MovieOf(
        {test::RawSound(1), DefineSound(2, test::TestMp3()), DefineSound(3, test::TestMp3())});
    const auto tags = MovieTags(movie);

    AttachedMovie all(movie);
    const auto allSounds = all.Scan({.sounds = true});
    ASSERT_EQ(allSounds.size(), 2u);
    EXPECT_EQ(allSounds[0].tagPosition, static_cast<int32_t>(tags[1].start));
    EXPECT_EQ(allSounds[1].tagPosition, static_cast<int32_t>(tags[2].start));

    // A separate object, so that the sounds already reported above cannot affect this case.
    AttachedMovie first(movie);
    const auto firstSound = first.Scan({.sounds = true, .firstSoundOnly = true});
    ASSERT_EQ(firstSound.size(), 1u);
    EXPECT_EQ(firstSound[0].tagPosition, static_cast<int32_t>(tags[1].start));
    // The replacer remembers that it has given its first sound, so the same request gives nothing
    // on a second scan, although the scan itself succeeds.
    EXPECT_TRUE(first.Scan({.sounds = true, .firstSoundOnly = true}).empty());

    AttachedMovie raw(MovieOf({test::RawSound(1)}));
    EXPECT_TRUE(raw.Scan({.sounds = true}).empty());
}

// Reading single sprites by position must not advance the counter. Sprite 2 is read before any
// marker has been seen and so has an empty name, the marker sprite then gives "1 0", and the full
// scan afterwards still starts at "1 0".
TEST(SwfReplacerScanTest, ScanSpriteAtReadsOneSpriteWithoutTouchingTheNaming) {
    const std::vector<uint8_t> movie =
        MovieOf({MarkedSprite(1, kSpriteStartMarker), SpriteOf(2, {SetBackgroundColor({})})});
    const auto tags = MovieTags(movie);
    AttachedMovie attached(movie);

    std::vector<SwfTagRecord> records;
    ASSERT_TRUE(attached.Replacer().ScanSpriteAt(records, static_cast<int32_t>(tags[1].start)));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].spriteName, "");
    EXPECT_EQ(records[0].spriteId, 2);
    EXPECT_EQ(records[0].spriteBody, ScannedBodyOf(movie, tags[1], 2));

    // Records are appended to the caller's list, so this one lands at index 1.
    ASSERT_TRUE(attached.Replacer().ScanSpriteAt(records, static_cast<int32_t>(tags[0].start)));
    EXPECT_EQ(records[1].spriteName, "1 0");
    EXPECT_EQ(SpriteNames(attached.Scan({.sprites = true})),
              (std::vector<std::string>{"1 0", "1 1"}));

    // The position must be the exact start of a sprite tag. Tried here are the tag after both
    // sprites, a negative offset, the file signature and the end of the movie. The size check
    // after the loop shows that a refused call adds nothing.
    for (const int32_t position :
         {static_cast<int32_t>(tags[2].start), -1, 0, static_cast<int32_t>(movie.size())}) {
        EXPECT_FALSE(attached.Replacer().ScanSpriteAt(records, position)) << position;
    }
    EXPECT_EQ(records.size(), 2u);
}

TEST(SwfReplacerScanTest, ScanJpegAtReadsOnlyAJpeg2Tag) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(20, 10);
    std::vector<uint8_t> cut = jpeg;
    // Half a JPEG inside a well-formed tag: the tag's length is right and only the picture data is
    // incomplete.
    cut.resize(cut.size() / 2);
    const std::vector<uint8_t> movie = MovieOf(
        {SetBackgroundColor({}), DefineBitsJpeg2(1, jpeg), DefineBitsJpeg2(2, cut)});
    const auto tags = MovieTags(movie);
    AttachedMovie attached(movie);

    std::vector<SwfTagRecord> records;
    // A tag of another kind is refused without adding a record, which is why the list holds
    // exactly one after the next call.
    EXPECT_FALSE(attached.Replacer().ScanJpegAt(records, static_cast<int32_t>(tags[0].start),
                                                SwfPictureData::Bytes));
    ASSERT_TRUE(attached.Replacer().ScanJpegAt(records, static_cast<int32_t>(tags[1].start),
                                               SwfPictureData::Bytes));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].pictureBytes, jpeg);
    EXPECT_FALSE(records[0].picture);

    ASSERT_TRUE(attached.Replacer().ScanJpegAt(records, static_cast<int32_t>(tags[1].start),
                                               SwfPictureData::Decoded));
    // Decoded mode leaves the raw bytes out but still fills in their length, so the picture's
    // place in the movie stays known.
    EXPECT_TRUE(records[1].pictureBytes.empty());
    EXPECT_EQ(records[1].pictureLength, static_cast<int32_t>(jpeg.size()));
    ASSERT_TRUE(records[1].picture);
    EXPECT_EQ(records[1].picture->GetWidth(), 20);
    EXPECT_EQ(records[1].picture->GetHeight(), 10);

    // A picture that does not decode still gives its record, with an empty picture.
    ASSERT_TRUE(attached.Replacer().ScanJpegAt(records, static_cast<int32_t>(tags[2].start),
                                               SwfPictureData::Decoded));
    ASSERT_TRUE(records[2].picture);
    EXPECT_FALSE(records[2].picture->HasPixels());
}

// The variable placeholder in front must be passed over, and the search ends at "a" without going
// on to "b".
TEST(SwfReplacerScanTest, FindTextMarkerGivesTheFirstTextPlaceholder) {
    const std::vector<uint8_t> movie = MovieOf({test::EditTextWith(1, KvVarPlaceholder("v", 20)),
                                                test::EditTextWith(2, KvTextPlaceholder("a", 20)),
                                                test::EditTextWith(3, KvTextPlaceholder("b", 20))});
    AttachedMovie attached(movie);
    const auto marker = attached.Replacer().FindTextMarker();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->type, SwfRecordType::Text);
    EXPECT_EQ(marker->textName, "a");
    EXPECT_EQ(marker->textPosition, static_cast<int32_t>(FindText(movie, "**kvtext(a)")));
    EXPECT_EQ(marker->textLength, 20);

    AttachedMovie none(MovieOf({test::EditTextWith(1, "plain text")}));
    EXPECT_FALSE(none.Replacer().FindTextMarker());
    // Eight bytes stand in for the start of the header, and the placeholder then runs right up to
    // the last byte with nothing to end it, so it does not count as found.
    AttachedMovie unterminated(Bytes("FWS.....**kvtext(a)"));
    EXPECT_FALSE(unterminated.Replacer().FindTextMarker());
}

// Scanning a sprite body on its own must give the same records as scanning the movie it came from,
// apart from a constant offset. The body gets its own replacer, so its numbering starts over and
// the names match.
TEST(SwfReplacerScanTest, ABodyScanFindsWhatTheMovieScanFinds) {
    const std::vector<uint8_t> movie = MovieOf({test::EditTextWith(1, KvTextPlaceholder("t", 20)),
                                                MarkedSprite(2, kSpriteStartMarker), SpriteOf(3)});
    AttachedMovie whole(movie);
    const auto movieRecords = whole.Scan(test::kScanEverything);

    std::vector<SwfTagRecord> sprite;
    ASSERT_TRUE(whole.Replacer().ReadMovieAsSprite(sprite));
    AttachedMovie body(sprite[0].spriteBody);
    auto bodyOptions = test::kScanEverything;
    bodyOptions.bodyOnly = true;
    const auto bodyRecords = body.Scan(bodyOptions);

    // The body is the tail of the movie, so the size difference is the length of the header in
    // front of it, and adding that turns body positions into movie positions.
    const int32_t shift = static_cast<int32_t>(movie.size() - sprite[0].spriteBody.size());
    ASSERT_EQ(bodyRecords.size(), movieRecords.size());
    EXPECT_EQ(bodyRecords[0].textPosition + shift, movieRecords[0].textPosition);
    EXPECT_EQ(bodyRecords[1].spritePosition + shift, movieRecords[1].spritePosition);
    EXPECT_EQ(bodyRecords[2].spriteName, "1 1");
}

// Damaged movies: the scan still succeeds, with the records made before the damage, and
// no record is made from bytes outside the movie or outside the tag it stands for.
struct DamageCase {
    const char* name;
    std::vector<uint8_t> movie;
    // The number of records expected both when sprites are reported and when they are entered.
    std::size_t records;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of a dump of the struct's bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

// A movie header for raw tag bytes (a 600 x 400 stage, 12 fps, one frame).
std::vector<uint8_t> HeaderThen(const std::vector<uint8_t>& tags) {
    // The stage rectangle starts at 0x78, whose top five bits give 15-bit fields: 0 to 12000 and 0
    // to 8000 twips, or 600 x 400 pixels at 20 twips each. 0x00 0x0C is the 8.8 fixed-point frame
    // rate 12, and 0x01 0x00 the frame count. The header takes 21 bytes and its file length field
    // stays 0.
    return test::Joined({{'F',  'W',  'S',  6,    0,    0,    0,    0,    0x78, 0x00, 0x05,
                          0xDC, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x01, 0x00},
                         tags});
}

// The declared length is written as given and is not checked against the body, so a case can claim
// more bytes than it supplies.
std::vector<uint8_t> LongTag(SwfTagCode code, uint32_t length, const std::vector<uint8_t>& body) {
    return test::Joined({test::LongTagHeader(code, length), body});
}

std::vector<DamageCase> DamageCases() {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(8, 8);
    const std::vector<uint8_t> good =
        MovieOf({test::EditTextWith(1, KvTextPlaceholder("a", 20)), DefineBitsJpeg2(2, jpeg)});
    const auto tags = MovieTags(good);
    std::vector<uint8_t> lengthPastEnd = good;
    // Bytes 2 to 5 of a long tag are its little-endian length. 0xFF in the lowest and 0x7F in the
    // highest make it more than two billion while it stays positive as a signed 32-bit number.
    lengthPastEnd[tags[1].start + 2] = 0xFF;  // the JPEG2 tag's 32-bit length
    lengthPastEnd[tags[1].start + 5] = 0x7F;

    // The sprite's 14 bytes are 4 for id and frame count, 6 for the inner header and 4 of inner
    // body. The inner tag claims 40, so it runs 36 bytes into the Protect tag. That tag is long
    // enough to keep the claim inside the movie, so a check against the movie's end alone would
    // miss it.
    const std::vector<uint8_t> spriteOverrun = test::Joined({
        LongTag(SwfTagCode::DefineSprite, 14,
                test::Joined(
                    {{1, 0, 1, 0}, LongTag(SwfTagCode::DefineBitsJpeg2, 40, {3, 0, 0xFF, 0xD8})})),
        LongTag(SwfTagCode::Protect, 40, std::vector<uint8_t>(40, 0xE0)),
    });
    // The upper four bits of 0x2E are 2, the MP3 format, so the sound is not skipped for its
    // format. Id, flags and sample count take 7 bytes and MP3 data opens with a 2-byte seek field,
    // so 8 bytes end in the middle of that field.
    std::vector<uint8_t> shortSound = {1, 0, 0x2E};
    shortSound.resize(8, 0);
    // The two cases that expect one record keep the text field intact ahead of the damaged JPEG
    // tag. In UnterminatedPlaceholder the 11 characters fill the first DoAction body exactly and
    // the zero bytes come only after it, so a search for the end of the text has to stop at the
    // tag's end.
    return {
        {"LengthPastTheEnd", lengthPastEnd, 1},
        {"CutRect", std::vector<uint8_t>(good.begin(), good.begin() + 10), 0},
        {"CutBeforeTheFrameCount", std::vector<uint8_t>(good.begin(), good.begin() + 20), 0},
        {"CutInsideATag", std::vector<uint8_t>(good.begin(), good.begin() + tags[1].end - 1), 1},
        {"CutSpriteHeader", HeaderThen(LongTag(SwfTagCode::DefineSprite, 1, {7})), 0},
        {"InnerTagPastItsSprite", HeaderThen(spriteOverrun), 0},
        {"Jpeg2ShorterThanItsId", HeaderThen(LongTag(SwfTagCode::DefineBitsJpeg2, 1, {5})), 0},
        {"Jpeg2WithOnlyAnId", HeaderThen(LongTag(SwfTagCode::DefineBitsJpeg2, 3, {5, 0, 0xFF})), 0},
        {"ShortSoundBody", HeaderThen(LongTag(SwfTagCode::DefineSound, 8, shortSound)), 0},
        {"UnterminatedPlaceholder",
         HeaderThen(test::Joined({LongTag(SwfTagCode::DoAction, 11, Bytes("**kvtext(a)")),
                                  LongTag(SwfTagCode::DoAction, 1, {0})})),
         0},
        {"PlaceholderAtTheVeryEnd", HeaderThen(Bytes("**kvtext(")), 0},
    };
}

class SwfReplacerDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SwfReplacerDamageTest, ScansWithoutReadingOutsideTheMovie) {
    // Both settings must give the same count. A new movie is attached for each round, so no
    // numbering carries over.
    for (const bool sprites : {true, false}) {
        AttachedMovie attached(GetParam().movie);
        auto options = test::kScanEverything;
        options.sprites = sprites;
        const auto records = attached.Scan(options);
        EXPECT_EQ(records.size(), GetParam().records) << "sprites " << sprites;
        const auto size = static_cast<int32_t>(GetParam().movie.size());
        // The bounds are checked on every record whatever its type. Text and picture ranges may
        // end exactly at the movie's size but not beyond it.
        for (const auto& record : records) {
            EXPECT_LE(record.textPosition + record.textLength, size);
            EXPECT_LE(record.pictureStart + record.pictureLength, size);
        }
    }
}

// No name generator is given, so the tests are numbered by their place in the list, and a case
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SwfReplacerDamageTest, ::testing::ValuesIn(DamageCases()));

}  // namespace
}  // namespace tarveny
