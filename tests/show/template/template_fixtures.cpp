/*
 * Builds the movies and templates the tests run on, and measures what was drawn or encoded. A
 * movie spec becomes a list of SWF tags and then movie bytes; those bytes are scanned for places,
 * and each place becomes the matching template item. The check at the end goes the other way,
 * scanning a template's movie again and comparing the places with the positions its items hold.
 * Positions are offsets into one particular movie, so a template must hold the same bytes that
 * were scanned.
 */
#include "tests/show/template/template_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_tags.h"
#include "core/picture/picture.h"
#include "show/swf/swf_replacer.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/text_item.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/drawing_probe.h"
#include "tests/support/test_jpeg.h"

namespace tarveny::test {
namespace {

// One length for all text and variable placeholders made here, so the movie's layout does not
// depend on how long a default text is.
constexpr std::size_t kPlaceholderRoom = 40;

// Expectations instead of assertions, since the function returns a value: after a failure the
// caller still gets whatever records were collected, possibly none.
std::vector<SwfTagRecord> ScanMovie(std::vector<uint8_t>& movie) {
    SwfReplacer replacer;
    std::vector<SwfTagRecord> records;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    EXPECT_TRUE(replacer.ScanTags(records, kScanEverything));
    return records;
}

// The slot number is shared by the whole scan and rises for pictures only, so names run "Photo
// Slot 1", "Photo Slot 2" whatever lies between them. The record is not const because a sprite's
// bytes are moved out of it.
std::unique_ptr<TemplateItem> ItemForPlace(SwfTagRecord& record, QuintaloeTemplate* owner,
                                           int& slotNumber) {
    switch (record.type) {
        case SwfRecordType::Picture: {
            auto slot = std::make_unique<PhotoSlot>(owner);
            Picture picture;
            // The slot's size comes from decoding the picture, as the record is only asked for the
            // JPEG bytes.
            EXPECT_TRUE(picture.LoadJpegFromMemory(record.pictureBytes));
            slot->SetTagPosition(record.tagPosition);
            slot->SetSlotSize(picture.GetWidth(), picture.GetHeight());
            slot->SetTemplatePicture(picture);
            slot->SetSlotName("Photo Slot " + std::to_string(slotNumber++));
            return slot;
        }
        case SwfRecordType::Text: {
            auto text = std::make_unique<TextItem>(owner);
            text->SetTextPosition(record.textPosition);
            text->SetTextLength(record.textLength);
            text->SetVariableName(record.textName);
            text->SetDefaultText("Default " + record.textName);
            text->SetPrompt("Type text here");
            // Called once the default text is set, so that it works with the new default.
            text->ResetText();
            return text;
        }
        case SwfRecordType::Variable: {
            auto list = std::make_unique<PictureListItem>(owner);
            // Variables have their own position and length fields in the record.
            // ItemsPointAtTheirPlaces compares with the same ones, so both must change together.
            list->SetTextPosition(record.variablePosition);
            list->SetTextLength(record.variableLength);
            list->SetVariableName(record.variableName);
            list->SetPrompt("Select an attribute here");
            return list;
        }
        case SwfRecordType::Sound: {
            auto music = std::make_unique<MusicSlot>(owner);
            music->SetTagPosition(record.tagPosition);
            return music;
        }
        case SwfRecordType::Sprite: {
            auto decoration = std::make_unique<DecorationItem>(owner);
            decoration->SetTagPosition(record.spritePosition);
            decoration->SetItemName(record.spriteName);
            decoration->SetSpriteBytes(std::move(record.spriteBody));
            return decoration;
        }
    }
    // Reached only for a record type outside the cases above. The caller skips a null item.
    return nullptr;
}

void AddTemplateFrame(SwfMovie& movie, const std::vector<SwfTag>& tags) {
    for (const SwfTag& tag : tags) {
        movie.Add(tag);
    }
    // Closes the frame after its last tag. What is added later belongs to the next one.
    movie.ShowFrame();
}

// A rectangle filled with a slot's picture, its centre at the stage's centre (a player
// draws bitmaps only through shapes).
SwfShape SlotPictureShapeAtCentre(uint16_t bitmapId, const TemplateMovieSpec::SlotSize& size,
                                  const SwfMovieSettings& settings) {
    // Whole-pixel centring: a picture 16 wide on a stage 400 wide starts at (400 - 16) / 2 = 192.
    // An odd difference is rounded down, which leaves the picture half a pixel left of the centre.
    const int32_t left = (settings.widthPixels - size.width) / 2;
    const int32_t top = (settings.heightPixels - size.height) / 2;
    SwfMatrix bitmapToShape;
    // Shapes are measured in twips, 20 to a pixel, while a bitmap fill counts one unit for each
    // bitmap pixel. Without this scale the picture would be drawn at a twentieth of its size.
    bitmapToShape.scaleX = Fixed16{Twips::kPerPixel * Fixed16::kOne};
    bitmapToShape.scaleY = Fixed16{Twips::kPerPixel * Fixed16::kOne};
    bitmapToShape.translateX = Twips::FromPixels(left);
    bitmapToShape.translateY = Twips::FromPixels(top);
    SwfShape shape;
    // The fill has to be chosen before the rectangle is added, because edges take the styles that
    // are current when they are drawn.
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmapId, bitmapToShape)), 0);
    shape.AddRectangle({Twips::FromPixels(left), Twips::FromPixels(left + size.width), Twips::FromPixels(top),
                        Twips::FromPixels(top + size.height)});
    return shape;
}

// Takes the id by reference so that the caller's next tag goes on after the last one used here,
// which is one id for each slot, or two when slots are placed.
void AddSlotPictures(const TemplateMovieSpec& spec, std::vector<SwfTag>& tags, uint16_t& id) {
    uint16_t depth = 1;
    for (const auto& size : spec.photoSlots) {
        // Without a colour the pictures are only defined and nothing appears on the stage.
        if (!spec.placedSlotColor) {
            tags.push_back(DefineBitsJpeg2(id++, MakeTestJpeg(size.width, size.height)));
            continue;
        }
        const auto picture = SolidPicture(size.width, size.height, *spec.placedSlotColor);
        const uint16_t bitmapId = id++;
        tags.push_back(DefineBitsJpeg2(bitmapId, picture->EncodeJpeg(95)));
        // Two placed slots take ids 1 and 2, then 3 and 4, at depths 1 and 2. The bitmap is
        // defined before the shape that fills with it, and the shape before it is placed. All are
        // centred on the same point, so a later slot covers an earlier one where they overlap.
        const uint16_t shapeId = id++;
        tags.push_back(DefineShape(shapeId, SlotPictureShapeAtCentre(bitmapId, size, spec.settings),
                                   SwfShapeVersion::Shape1));
        SwfPlaceObject place;
        place.depth = depth++;
        place.characterId = shapeId;
        tags.push_back(PlaceObject2(place));
    }
}

}  // namespace

std::vector<uint8_t> MakeTemplateMovie(const TemplateMovieSpec& spec) {
    std::vector<SwfTag> tags;
    uint16_t id = 1;
    // The order from here on fixes where things lie in the movie: pictures, texts, variables, the
    // sound, named sprites, numbered sprites. Tests that add a text to move the sound depend on
    // it.
    AddSlotPictures(spec, tags, id);
    for (const std::string& name : spec.texts) {
        tags.push_back(EditTextWith(id++, KvTextPlaceholder(name, kPlaceholderRoom)));
    }
    for (const std::string& name : spec.variables) {
        tags.push_back(EditTextWith(id++, KvVarPlaceholder(name, kPlaceholderRoom)));
    }
    if (spec.music) {
        tags.push_back(DefineSound(id++, TestMp3()));
    }
    for (const std::string& word : spec.decorations) {
        tags.push_back(SpriteOf(id++, {SpriteMarkerTag(SpriteNameMarker(word))}));
    }
    for (int number = 0; number < spec.numberedDecorations; ++number) {
        // Only the first numbered sprite carries the start marker; those after it are empty and
        // are known by following it.
        tags.push_back(number == 0 ? SpriteOf(id++, {SpriteMarkerTag(kSpriteStartMarker)})
                                   : SpriteOf(id++));
    }
    SwfMovie movie(spec.settings);
    // All definitions go into the first frame, so the later frames can place them. Ids inside
    // those later frames are the caller's to choose.
    AddTemplateFrame(movie, tags);
    for (const std::vector<SwfTag>& frame : spec.laterFrames) {
        AddTemplateFrame(movie, frame);
    }
    return movie.Finish();
}

std::unique_ptr<QuintaloeTemplate> MakeTemplateFromMovie(std::vector<uint8_t> movie,
                                                         TemplateOwner* owner) {
    auto made = std::make_unique<QuintaloeTemplate>(owner);
    // The template gets the same bytes that are scanned next, so the positions found are valid for
    // its own movie. The parameter is a copy because the scan wants a vector it may change.
    made->SetMovieBytes(movie);
    int slotNumber = 1;
    for (SwfTagRecord& record : ScanMovie(movie)) {
        if (auto item = ItemForPlace(record, made.get(), slotNumber)) {
            made->AddItem(std::move(item));
        }
    }
    made->SortItemsByPosition();
    return made;
}

std::unique_ptr<QuintaloeTemplate> MakeTemplate(const TemplateMovieSpec& spec,
                                                TemplateOwner* owner) {
    auto made = MakeTemplateFromMovie(MakeTemplateMovie(spec), owner);
    // MakeTemplateFromMovie leaves the size unset, as it has only bytes and no spec to take it
    // from.
    made->SetSize(spec.settings.widthPixels, spec.settings.heightPixels);
    return made;
}

std::vector<uint8_t> MakeComponentMovie(const std::vector<std::string>& texts, bool sound,
                                        const std::vector<SwfTag>& extraTags) {
    std::vector<SwfTag> tags;
    uint16_t id = 1;
    tags.push_back(DefineBitsJpeg2(id, MakeTestJpeg(16, 16)));
    SwfPlaceObject place;
    // The placement uses the id the picture was just given, and only then does the counter move
    // on, so both have 1 and the texts start at 2.
    place.characterId = id++;
    tags.push_back(PlaceObject2(place));
    for (const std::string& name : texts) {
        tags.push_back(EditTextWith(id++, KvTextPlaceholder(name, kPlaceholderRoom)));
    }
    if (sound) {
        tags.push_back(DefineSound(id++, TestMp3()));
    }
    // The caller's tags come last and must not reuse ids: with two texts and a sound, 1 to 4 are
    // taken.
    tags.insert(tags.end(), extraTags.begin(), extraTags.end());
    return MovieOf(tags, {.widthPixels = 200, .heightPixels = 150});
}

int JpegDcQuantizer(const std::vector<uint8_t>& jpeg) {
    // FF DB, a 16-bit length, the precision and table byte, then the 64 steps.
    for (std::size_t at = 0; at + 5 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDB) {
            return jpeg[at + 5];
        }
    }
    return -1;
}

int StandardDcQuantizer(int quality) {
    constexpr int kStandardLuminanceDc = 16;
    // The scaling used by the IJG library for its standard tables. Quality 25 gives scale 200 and
    // (3200 + 50) / 100 = 32, quality 95 gives scale 10 and (160 + 50) / 100 = 2, and quality 100
    // gives 0, which the clamp lifts to 1. Quality must be at least 1, or the division fails.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    return std::clamp((kStandardLuminanceDc * scale + 50) / 100, 1, 255);
}

std::unique_ptr<Picture> SolidPicture(int32_t width, int32_t height, uint32_t color) {
    auto picture = std::make_unique<Picture>();
    // Three bytes a pixel and no padding at the end of a row. The cast comes first so that the
    // product is computed in size_t and not in 32 bits.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t at = 0; at < pixels.size(); at += 3) {
        // The lowest byte of the colour is stored first: 0x336699 becomes 99, 66, 33.
        pixels[at] = static_cast<uint8_t>(color);
        pixels[at + 1] = static_cast<uint8_t>(color >> 8);
        pixels[at + 2] = static_cast<uint8_t>(color >> 16);
    }
    picture->SetPixels(std::move(pixels), width, height);
    return picture;
}

namespace {

template <typename Test>
int64_t CountPixelsWhere(const CDC& dc, const PixelRect& area, Test test) {
    int64_t count = 0;
    for (const uint32_t pixel : PixelsOf(dc, area)) {
        // Red is the lowest byte of a pixel, then green, then blue. The shift binds tighter than
        // the mask, so no brackets are needed.
        count += test(static_cast<int>(pixel & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                      static_cast<int>(pixel >> 16 & 0xFF))
                     ? 1
                     : 0;
    }
    return count;
}

}  // namespace

int64_t CountBlueInk(const CDC& dc, const PixelRect& area) {
    return CountPixelsWhere(dc, area, [](int red, int green, int blue) {
        // Blue has to lead both others by more than 40, so white and grey do not count, nor does a
        // faint tint: 100, 100, 140 is just short of it.
        return blue > red + 40 && blue > green + 40;
    });
}

int64_t CountDarkInk(const CDC& dc, const PixelRect& area) {
    return CountPixelsWhere(dc, area, [](int red, int green, int blue) {
        // Dark means that the strongest channel is below 160, and neutral that the channels lie
        // less than 40 apart. Black counts, while 0, 0, 120 does not. Blue ink needs a lead of
        // more than 40, so no pixel is counted by both functions.
        return std::max({red, green, blue}) < 160 && std::max({red, green, blue}) -
                                                             std::min({red, green, blue}) < 40;
    });
}

// Checks one direction only: each item, active or not, must lie on a place of its kind, but a
// place without an item is not reported.
bool ItemsPointAtTheirPlaces(QuintaloeTemplate& target) {
    std::vector<uint8_t> movie(target.GetMovieBytes().begin(), target.GetMovieBytes().end());
    std::set<int32_t> texts, variables, pictures, sounds, sprites;
    for (const SwfTagRecord& record : ScanMovie(movie)) {
        switch (record.type) {
            case SwfRecordType::Text:
                texts.insert(record.textPosition);
                break;
            case SwfRecordType::Variable:
                variables.insert(record.variablePosition);
                break;
            case SwfRecordType::Picture:
                pictures.insert(record.tagPosition);
                break;
            case SwfRecordType::Sound:
                sounds.insert(record.tagPosition);
                break;
            case SwfRecordType::Sprite:
                sprites.insert(record.spritePosition);
                break;
        }
    }
    // Indexed by the item kind's number, so the order must follow that enum: the slot's set first,
    // then text, variable, sound and sprite. A kind added there needs a set here too, or the
    // lookup runs past the end.
    const std::set<int32_t>* places[] = {&pictures, &texts, &variables, &sounds, &sprites};
    for (int32_t index = 0; index < target.GetItemCount(); ++index) {
        const TemplateItem* item = target.GetItem(index);
        if (!places[static_cast<int>(item->GetKind())]->contains(item->GetPosition())) {
            // Reports the first misplaced item with its position and stops, so the caller's failed
            // expectation comes with the detail.
            ADD_FAILURE() << "item " << index << " of kind " << static_cast<int>(item->GetKind())
                          << " points at " << item->GetPosition();
            return false;
        }
    }
    return true;
}

}  // namespace tarveny::test
