/*
 * Checks that RenumberIds adds an offset to the character ids in a sprite body, in place, and
 * reports the highest resulting id. The main test is driven by a table: each case can build its
 * tag at any base, so the tag built at base 0 and renumbered by 25000 must equal, byte for byte,
 * the tag built at base 25000. Separate tests cover ids that overflow 16 bits, damaged bodies and
 * sprites nested too deeply. Renumber carries a body through attach, renumbering and detach for
 * them all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/swf/swf_bit_writer.h"
#include "core/swf/swf_records.h"
#include "show/swf/swf_replacer.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

// A sprite body as ReadMovieAsSprite gives it: frame count, the tags, ShowFrame, End.
std::vector<uint8_t> RenumberedBodyOf(const std::vector<SwfTag>& tags) {
    SwfTimeline timeline;
    for (const auto& tag : tags) {
        timeline.Add(tag);
    }
    // The frame has to be closed before FrameCount is read, so that it is counted in the first two
    // bytes of the body.
    timeline.ShowFrame();
    SwfBitWriter body;
    body.WriteU16(timeline.FrameCount());
    body.WriteBytes(timeline.EncodeTags());
    return body.TakeBytes();
}

// What one renumbering gave: the returned success, the highest id reported and the body as it was
// left, which is kept on failure too because a damaged body may be partly renumbered.
struct RenumberResult {
    bool succeeded = false;
    int32_t maxId = 0;
    std::vector<uint8_t> body;
};

// Takes the body by value because the replacer writes into the attached buffer, and the callers
// still need their original. Attaching is expected to succeed even for an empty body, so a refusal
// has to come from RenumberIds itself.
RenumberResult Renumber(std::vector<uint8_t> body, int32_t offset) {
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(body));
    RenumberResult result;
    // -1 cannot be an id, so a maxId that was left unset would be noticed.
    result.maxId = -1;
    result.succeeded = replacer.RenumberIds(offset, result.maxId);
    // Detached before the move, so that the replacer no longer refers to a buffer whose bytes have
    // gone elsewhere.
    replacer.DetachMovie();
    result.body = std::move(body);
    return result;
}

using TagMaker = std::function<SwfTag(uint16_t base)>;

// Builds a tag from a body written field by field. The tag header is not part of it; that is added
// when the timeline is encoded.
SwfTag Raw(SwfTagCode code, const std::function<void(SwfBitWriter&)>& write) {
    SwfBitWriter body;
    write(body);
    return SwfTag{code, body.TakeBytes()};
}

// A matrix with just a translation, in twips, 20 to a pixel. Matrices are packed in a variable
// number of bits, so ids that follow one are found only if it is read correctly.
SwfMatrix Moved(int32_t x, int32_t y) {
    SwfMatrix matrix;
    matrix.translateX = Twips{x};
    matrix.translateY = Twips{y};
    return matrix;
}

// Builds a shape whose bitmap ids can be reached only by parsing what lies before them: a gradient
// fill precedes the first, and line styles, straight edges and a curve precede the optional second
// one. A wrong length for any of these would lose an id or change other bytes.
SwfShape ShapeWithBitmaps(uint16_t firstBitmap, std::optional<uint16_t> newArrayBitmap) {
    SwfShape shape;
    const uint16_t gradient = shape.AddFillStyle(
        SwfFillStyle::Gradient(SwfFillType::LinearGradient, Moved(40, 40),
                               {{0, SwfRgba{255, 0, 0, 255}}, {255, SwfRgba{0, 0, 255, 255}}}));
    const uint16_t bitmap = shape.AddFillStyle(
        SwfFillStyle::Bitmap(SwfFillType::RepeatingBitmap, firstBitmap, Moved(20, 20)));
    const uint16_t line = shape.AddLineStyle({40, SwfRgba{1, 2, 3, 255}});
    shape.SetStyles(gradient, bitmap, line);
    shape.AddRectangle({Twips{0}, Twips{400}, Twips{0}, Twips{300}});
    shape.MoveTo(Twips{10}, Twips{10});
    shape.CurveTo(Twips{50}, Twips{90}, Twips{100}, Twips{10});
    if (newArrayBitmap) {
        // Starts a second style array in the middle of the shape records. Its bitmap id is not in
        // the style list at the head of the shape, so the renumbering has to walk the edges to
        // find it.
        shape.BeginNewStyles();
        const uint16_t next = shape.AddFillStyle(
            SwfFillStyle::Bitmap(SwfFillType::ClippedBitmapUnsmoothed, *newArrayBitmap, {}));
        shape.SetStyles(0, next, 0);
        shape.AddRectangle({Twips{500}, Twips{900}, Twips{0}, Twips{300}});
    }
    return shape;
}

// The matrix and the colour transform both have variable length, so a wrong reading of one record
// puts the next record's id in the wrong place. The depth also sets the translation, depth 3
// giving 60 twips, which makes the records differ.
SwfButtonRecord ButtonRecord(uint16_t characterId, uint16_t depth) {
    SwfButtonRecord record;
    record.states = static_cast<uint8_t>(SwfButtonState::Up);
    record.characterId = characterId;
    record.depth = depth;
    record.matrix = Moved(depth * 20, 0);
    record.colorTransform.redAddend = 10;
    return record;
}

// Action code holds no character ids, so it must come through renumbering unchanged wherever it
// follows ids, as in the buttons.
std::vector<uint8_t> Actions() {
    SwfActionAssembler actions;
    actions.Push({SwfPushValue::Integer(1), SwfPushValue::String("go")}).Stop().End();
    return actions.Assemble();
}

// One tag kind of the renumbering table: the tag made with its ids at base + 1, base + 2,
// ..., so that renumbering the tag made at base 0 by an offset must give the tag made at
// that offset. highestId is the largest id relative to base (0 for a tag without ids).
struct TagCase {
    const char* name;
    TagMaker make;
    uint16_t highestId;
};

// googletest finds this overload through the argument's namespace and then shows the case name in
// its output instead of the raw bytes of the struct.
void PrintTo(const TagCase& tagCase, std::ostream* out) {
    *out << tagCase.name;
}

std::vector<TagCase> TagCases() {
    // The lambdas below capture these by copy, since they are called after this function has
    // returned.
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(8, 8);
    const std::vector<uint32_t> pixels(4, 0x80FF0000);
    return {
        {"DefineShape",
         [](uint16_t base) {
             return DefineShape(base + 1, ShapeWithBitmaps(base + 2, std::nullopt),
                                SwfShapeVersion::Shape1);
         },
         2},
        {"DefineShape2WithANewStyleArray",
         [](uint16_t base) {
             return DefineShape(base + 1, ShapeWithBitmaps(base + 2, base + 3),
                                SwfShapeVersion::Shape2);
         },
         3},
        {"DefineShape3WithANewStyleArray",
         [](uint16_t base) {
             // The ids are swapped against the case before: the first bitmap has the higher one
             // and the new style array the lower. The reported maximum must therefore be a true
             // maximum and not the last id met.
             return DefineShape(base + 1, ShapeWithBitmaps(base + 3, base + 2),
                                SwfShapeVersion::Shape3);
         },
         3},
        {"PlaceObject",
         [](uint16_t base) {
             return Raw(SwfTagCode::PlaceObject, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 // The depth follows the id and is also a 16-bit value, but it must not be
                 // shifted.
                 w.WriteU16(1);
                 WriteMatrix(w, Moved(100, 100));
             });
         },
         1},
        {"RemoveObject",
         [](uint16_t base) {
             return Raw(SwfTagCode::RemoveObject, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 w.WriteU16(7);
             });
         },
         1},
        {"DefineBits",
         [jpeg](uint16_t base) {
             return Raw(SwfTagCode::DefineBits, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 w.WriteBytes(jpeg);
             });
         },
         1},
        {"DefineButtonWithThreeRecords",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineButton, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 for (uint16_t record = 2; record <= 4; ++record) {
                     // The state byte must not be zero, because a zero byte in this place ends the
                     // list of records, as the one written after the loop does.
                     w.WriteU8(0x0F);
                     w.WriteU16(base + record);
                     w.WriteU16(record);
                     WriteMatrix(w, Moved(record, 0));
                 }
                 w.WriteU8(0);
                 w.WriteBytes(Actions());
             });
         },
         4},
        {"DefineFont",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineFont, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 w.WriteU16(2);  // offset table: no glyphs
             });
         },
         1},
        {"DefineTextWithTwoFonts",
         [](uint16_t base) {
             SwfTextRecord first;
             first.fontId = base + 2;
             first.glyphs = {{0, 200}, {1, 180}};
             SwfTextRecord second = first;
             second.fontId = base + 3;
             second.y = Twips{300};
             return DefineText(base + 1, {Twips{0}, Twips{1000}, Twips{0}, Twips{600}}, {},
                               {first, second});
         },
         3},
        {"DefineText2WithTwoFonts",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineText2, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 WriteRect(w, {Twips{0}, Twips{1000}, Twips{0}, Twips{600}});
                 WriteMatrix(w, {});
                 // The glyph entries below are 3 + 9 = 12 bits each. Three of them take 36 bits,
                 // which FlushBits pads to 5 bytes; the next record starts on that byte boundary.
                 w.WriteU8(3);  // glyph bits
                 w.WriteU8(9);  // advance bits
                 // 0x80 marks a text record, 8 says that a font id follows, 4 a colour, and 2 and
                 // 1 the two offsets. These flags decide how many bytes lie between the font id
                 // and the glyph count. Text2 colours have four bytes.
                 w.WriteU8(0x8F);
                 w.WriteU16(base + 3);
                 WriteRgba(w, {10, 20, 30, 40});
                 w.WriteS16(5);
                 w.WriteS16(6);
                 w.WriteU16(240);
                 w.WriteU8(3);
                 for (uint32_t glyph = 0; glyph < 3; ++glyph) {
                     w.WriteUnsignedBits(3, glyph);
                     w.WriteSignedBits(9, 200);
                 }
                 w.FlushBits();
                 w.WriteU8(0x88);  // a second font, no colour, no offsets
                 w.WriteU16(base + 2);
                 w.WriteU16(120);
                 w.WriteU8(1);
                 w.WriteUnsignedBits(3, 5);
                 w.WriteSignedBits(9, -10);
                 w.FlushBits();
                 w.WriteU8(0);
             });
         },
         3},
        {"DefineFontInfo",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineFontInfo, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 // The length of the name, which has no terminating zero here, so it must match
                 // "Arial".
                 w.WriteU8(5);
                 w.WriteBytes(test::Bytes("Arial"));
                 w.WriteU8(0);
             });
         },
         1},
        {"DefineSound", [](uint16_t base) { return DefineSound(base + 1, test::TestMp3()); }, 1},
        {"StartSound",
         [](uint16_t base) {
             SwfSoundInfo info;
             info.loopCount = 3;
             return StartSound(base + 1, info);
         },
         1},
        {"DefineButtonSoundWithSilentStates",
         [](uint16_t base) {
             // A button has four sound slots. A zero id means an empty slot: it must stay zero
             // instead of becoming the offset, and no sound info follows it.
             return Raw(SwfTagCode::DefineButtonSound, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 w.WriteU16(0);  // no sound: no sound info either
                 w.WriteU16(base + 2);
                 w.WriteU8(0x0F);  // in-point, out-point, loops, envelope
                 w.WriteU32(10);
                 w.WriteU32(1000);
                 w.WriteU16(2);
                 // Two envelope points of 8 bytes each, which are the 16 bytes written next. A
                 // wrong size here would misplace the ids of the slots that follow.
                 w.WriteU8(2);
                 w.WriteBytes(std::vector<uint8_t>(16, 0x01));
                 w.WriteU16(base + 3);
                 w.WriteU8(0);
                 w.WriteU16(0);
             });
         },
         3},
        {"DefineBitsLossless",
         [pixels](uint16_t base) {
             return DefineBitsLossless(base + 1, {2, 2, pixels});
         },
         1},
        {"DefineBitsJpeg2", [jpeg](uint16_t base) { return DefineBitsJpeg2(base + 1, jpeg); }, 1},
        {"DefineButtonCxform",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineButtonCxform, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 SwfColorTransform transform;
                 transform.blueAddend = 20;
                 WriteColorTransform(w, transform, SwfAlpha::Without);
             });
         },
         1},
        {"PlaceObject2",
         [](uint16_t base) {
             SwfPlaceObject place;
             place.depth = 3;
             place.characterId = base + 1;
             place.matrix = Moved(300, 200);
             place.name = "clip";
             return PlaceObject2(place);
         },
         1},
        {"PlaceObject2Moving",
         [](uint16_t) {
             // Moving an object already on the stage needs no character id, so the matrix comes
             // right after the depth. Taking an id for granted here would shift bytes of the
             // matrix.
             SwfPlaceObject place;
             place.depth = 3;
             place.move = true;
             place.matrix = Moved(300, 200);
             return PlaceObject2(place);
         },
         0},
        {"DefineButton2WithFiveRecords",
         [](uint16_t base) {
             std::vector<SwfButtonRecord> records;
             for (uint16_t record = 2; record <= 6; ++record) {
                 records.push_back(ButtonRecord(base + record, record));
             }
             SwfButtonAction action;
             action.conditions = static_cast<uint16_t>(SwfButtonCondition::OverDownToOverUp);
             action.actions = Actions();
             return DefineButton2(base + 1, records, {action});
         },
         6},
        {"DefineBitsJpeg3",
         [jpeg](uint16_t base) {
             return Raw(SwfTagCode::DefineBitsJpeg3, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 // This length equals the JPEG's size, so no alpha data follows the picture.
                 w.WriteU32(static_cast<uint32_t>(jpeg.size()));
                 w.WriteBytes(jpeg);
             });
         },
         1},
        {"DefineBitsLossless2",
         [pixels](uint16_t base) {
             return DefineBitsLossless2(base + 1, {2, 2, pixels});
         },
         1},
        {"DefineEditTextWithFont",
         [](uint16_t base) {
             // The font id is an optional field behind the bit-packed bounds and the flags. The
             // next case leaves it out, and there the bytes in its place belong to other fields
             // and must stay.
             SwfEditText text;
             text.bounds = {Twips{0}, Twips{2000}, Twips{0}, Twips{400}};
             text.variableName = "v";
             text.fontId = base + 2;
             text.initialText = "some text";
             return DefineEditText(base + 1, text);
         },
         2},
        {"DefineEditTextWithoutFont",
         [](uint16_t base) {
             SwfEditText text;
             text.variableName = "v";
             text.initialText = "no font";
             return DefineEditText(base + 1, text);
         },
         1},
        {"DefineSpriteWithInnerDefinitions",
         [jpeg](uint16_t base) {
             // The placement names the picture defined just before it, so the two ids must shift
             // alike or the sprite would place a character that does not exist. The highest id,
             // base + 4, sits two levels down, so the maximum has to be carried out of nested
             // sprites.
             SwfPlaceObject place;
             place.characterId = base + 3;
             return test::SpriteOf(base + 1, {DefineBitsJpeg2(base + 3, jpeg), PlaceObject2(place),
                                              test::SpriteOf(base + 2, {StartSound(base + 4)})});
         },
         4},
        {"DefineMorphShapeFillsStay",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineMorphShape, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 // The tag's own id shifts; these six bytes after it must come out as they went
                 // in.
                 w.WriteBytes(std::vector<uint8_t>{0x40, 0x05, 0x00, 0x41, 0x06, 0x00});
             });
         },
         1},
        {"DefineFont2",
         [](uint16_t base) {
             SwfFont font;
             font.name = "Verdana";
             return DefineFont2(base + 1, font);
         },
         1},
        {"ExportAssets",
         [](uint16_t base) {
             // Names are zero-terminated and of different lengths, so the second id is found only
             // by walking past the first name. The casts are needed because base + 1 is an int,
             // which braces do not narrow silently.
             return ExportAssets({{static_cast<uint16_t>(base + 1), "first"},
                                  {static_cast<uint16_t>(base + 2), "second"}});
         },
         2},
        {"DefineVideoStream",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineVideoStream, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 w.WriteU16(10);   // frames
                 w.WriteU16(320);  // width
                 w.WriteU16(240);  // height
                 w.WriteU8(0);
                 w.WriteU8(2);  // codec
             });
         },
         1},
        {"VideoFrame",
         [](uint16_t base) {
             return Raw(SwfTagCode::VideoFrame, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 w.WriteU16(0);
                 w.WriteBytes(std::vector<uint8_t>{1, 2, 3});
             });
         },
         1},
        {"DefineFontInfo2",
         [](uint16_t base) {
             return Raw(SwfTagCode::DefineFontInfo2, [&](SwfBitWriter& w) {
                 w.WriteU16(base + 1);
                 w.WriteU8(1);
                 w.WriteU8('A');
                 w.WriteU8(0);
                 w.WriteU8(1);  // language
             });
         },
         1},
        {"DoActionStays", [](uint16_t) { return DoAction(Actions()); }, 0},
        {"SetBackgroundColorStays",
         [](uint16_t) {
             // The colour starts with the bytes 1, 0, which would read as id 1 if the tag were
             // taken for one that starts with an id.
             return SetBackgroundColor({1, 0, 2});
         },
         0},
    };
}

class RenumberTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(RenumberTagTest, ShiftsEveryIdOfTheTagAndNothingElse) {
    // 25000 is 0x61A8, so shifting a small id changes both of its bytes; an id written with just
    // one byte would not match.
    constexpr uint16_t kOffset = 25000;
    const TagCase& tagCase = GetParam();
    const RenumberResult result = Renumber(RenumberedBodyOf({tagCase.make(0)}), kOffset);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.body, RenumberedBodyOf({tagCase.make(kOffset)}));
    // A tag without ids has highestId 0 and so expects the offset itself, 25000; the button with
    // five records expects 25006.
    EXPECT_EQ(result.maxId, kOffset + tagCase.highestId);
}

INSTANTIATE_TEST_SUITE_P(Table, RenumberTagTest, ::testing::ValuesIn(TagCases()));

TEST(SwfReplacerRenumberTest, IdsOneToFiveAtOffset25000) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(8, 8);
    std::vector<SwfTag> tags;
    for (uint16_t id = 1; id <= 5; ++id) {
        tags.push_back(DefineBitsJpeg2(id, jpeg));
    }
    const RenumberResult result = Renumber(RenumberedBodyOf(tags), 25000);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.maxId, 25005);
    const auto places = test::MovieTags(test::MovieOf(tags));
    // The movie and the sprite body hold the same tags and differ in what precedes them. The
    // difference of their sizes therefore turns a tag position in the movie into one in the body.
    const std::size_t shift = test::MovieOf(tags).size() - result.body.size();
    for (uint16_t id = 1; id <= 5; ++id) {
        EXPECT_EQ(test::U16At(result.body, places[id - 1].bodyStart - shift), 25000 + id);
    }
}

TEST(SwfReplacerRenumberTest, AnIdPastTheLastIsWrittenWrappedAndReported) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(8, 8);
    // 65000 + 1000 is 66000, which wraps to 66000 - 65536 = 464. The wrapped id is still written
    // but makes the call fail, and the maximum counts just the id that fits, 1100.
    const RenumberResult result = Renumber(
        RenumberedBodyOf({DefineBitsJpeg2(100, jpeg), DefineBitsJpeg2(65000, jpeg)}), 1000);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.body,
              RenumberedBodyOf({DefineBitsJpeg2(1100, jpeg), DefineBitsJpeg2(464, jpeg)}));
    EXPECT_EQ(result.maxId, 1100);
}

// A damaged body renumbers what lies before the damage, writes nothing outside its tag
// and reports false.
TEST(SwfReplacerRenumberTest, DamagedBodiesAreReported) {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(8, 8);
    std::vector<uint8_t> pastTheEnd =
        RenumberedBodyOf({DefineBitsJpeg2(1, jpeg), DefineBitsJpeg2(2, jpeg)});
    // Removes the end of the body and the tail of the second picture, whose header then promises
    // more bytes than remain. The first picture is still renumbered, from 1 to 11.
    pastTheEnd.resize(pastTheEnd.size() - 20);
    const RenumberResult cut = Renumber(pastTheEnd, 10);
    EXPECT_FALSE(cut.succeeded);
    EXPECT_EQ(cut.maxId, 11);

    // PlaceObject2 that says it has a character but ends after its depth; the bytes after
    // it belong to the next tag and stay.
    const SwfTag shortPlace{SwfTagCode::PlaceObject2, {0x02, 0x01, 0x00}};
    const std::vector<uint8_t> body = RenumberedBodyOf({shortPlace, SetBackgroundColor({1, 2, 3})});
    const RenumberResult damaged = Renumber(body, 10);
    EXPECT_FALSE(damaged.succeeded);
    EXPECT_EQ(damaged.body, body);

    // Neither of these can hold even the two-byte frame count that starts a sprite body.
    for (const std::vector<uint8_t>& tiny : {std::vector<uint8_t>{}, std::vector<uint8_t>{1}}) {
        EXPECT_FALSE(Renumber(tiny, 10).succeeded);
    }
}

TEST(SwfReplacerRenumberTest, SpritesNestedTooDeeplyAreRefusedWithoutACrash) {
    SwfTag sprite = test::SpriteOf(1);
    // Wraps the first sprite 39 times, which makes 40 levels.
    for (uint16_t id = 2; id <= 40; ++id) {
        sprite = test::SpriteOf(id, {sprite});
    }
    EXPECT_FALSE(Renumber(RenumberedBodyOf({sprite}), 10).succeeded);

    std::vector<uint8_t> movie = test::MovieOf({sprite});
    SwfReplacer replacer;
    ASSERT_TRUE(replacer.AttachMovie(movie));
    std::vector<SwfTagRecord> records;
    // Scanning the same nesting is expected to succeed, unlike renumbering, which may not report
    // success with ids left unshifted.
    EXPECT_TRUE(replacer.ScanTags(records, {.pictures = true, .sprites = true}));
    replacer.DetachMovie();
}

}  // namespace
}  // namespace tarveny
