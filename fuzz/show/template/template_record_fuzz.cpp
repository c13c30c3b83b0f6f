// The template record reader on any bytes, as a downloaded template file reaches it once
// unscrambled, and as a show file holds it: the record with its items is read as a
// template file and as part of a show. A damaged record may only end in ArchiveError;
// an accepted one must write back and read again with the same header and items.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/archive/archive.h"
#include "core/picture/picture.h"
#include "fuzz/support/fuzz_support.h"
#include "show/swf/swf_replacer.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

using fuzz::Require;

// Builds seed records with the project's own writers and puts each input through a cycle of
// reading, writing and reading again. LLVMFuzzerInitialize hands MakeSeeds to InitializeTarget,
// which runs it only when seeds are wanted. The seed path goes from a small movie, through a scan
// that finds its places, to a template with one item for each place found, which is then stored in
// both record forms. Each fuzz input goes to CheckRecord once per form, and every check uses its
// own templates and archives, so the first reading leaves nothing behind in them for the second.
std::unique_ptr<Picture> SmallPicture(uint8_t shade) {
    auto picture = std::make_unique<Picture>();
    // Three bytes per pixel, so the buffer holds 16 * 12 * 3 = 576 bytes and must change together
    // with the two sizes.
    picture->SetPixels(std::vector<uint8_t>(16 * 12 * 3, shade), 16, 12);
    return picture;
}

// The variable name is derived from the id (id 2 gives "v2"), so fields with different ids never
// share a variable.
SwfTag TextField(uint16_t id, const std::string& placeholder) {
    SwfEditText text;
    text.variableName = "v" + std::to_string(id);
    text.initialText = placeholder;
    return DefineEditText(id, text);
}

SwfTag NamedSprite(uint16_t id, std::string_view word) {
    SwfTimeline timeline;
    // The marker goes in before ShowFrame, which closes the frame, so it belongs to the sprite's
    // single frame.
    timeline.Add(SpriteMarkerTag(SpriteNameMarker(word)));
    timeline.ShowFrame();
    return DefineSprite(id, timeline);
}

// Defines a picture, two text fields, a sound and a named sprite, so that the scan in SeedTemplate
// has a place of each kind to look for. The ids 1 to 5 share one number space within the movie and
// must stay distinct.
std::vector<uint8_t> TemplateMovie() {
    SwfMovie movie({.version = 6, .widthPixels = 400, .heightPixels = 300});
    movie.Add(DefineBitsJpeg2(1, *SmallPicture(90), 80));
    movie.Add(TextField(2, KvTextPlaceholder("title", 30)));
    movie.Add(TextField(3, KvVarPlaceholder("eyes", 20)));
    // 2205 samples at 11025 Hz are a fifth of a second for one channel, which keeps the seed
    // small.
    const std::vector<int16_t> silence(2205);
    movie.Add(DefineSound(4, SwfMp3Encoder({.sampleRate = 11025}).Encode(silence)));
    movie.Add(NamedSprite(5, "bground"));
    movie.ShowFrame();
    return movie.Finish();
}

// A template made from the movie's places, as the template creator makes one, with the
// user's content that a show adds.
std::unique_ptr<QuintaloeTemplate> SeedTemplate() {
    // The items below are built with this template's address. It lives on the heap, so the address
    // stays the same when the pointer is returned.
    auto made = std::make_unique<QuintaloeTemplate>();
    // The same bytes are stored in the template and scanned below, so the tag and text positions
    // found by the scan fit the movie that the template carries. Being declared before the
    // replacer, the bytes also outlive it.
    std::vector<uint8_t> movie = TemplateMovie();
    made->SetMovieBytes(movie);
    made->SetName("Seed");
    made->SetPath("Seeds/Seed.afc");
    made->SetIdSeed(1);
    made->GetPreviewPicture().CopyFrom(*SmallPicture(200), FrameCopy::CurrentOnly);
    SwfReplacer replacer;
    replacer.AttachMovie(movie);
    std::vector<SwfTagRecord> records;
    replacer.ScanTags(records, {.texts = true, .keepPictureBytes = true, .pictures = true,
                                .sounds = true, .sprites = true, .spriteBodies = true});
    // Taken by mutable reference because the sprite case moves the body out of its record.
    for (SwfTagRecord& record : records) {
        switch (record.type) {
            case SwfRecordType::Picture: {
                auto slot = std::make_unique<PhotoSlot>(made.get());
                slot->SetTagPosition(record.tagPosition);
                slot->SetSlotSize(16, 12);
                slot->SetOriginalPhoto(*SmallPicture(30));
                slot->SetEditedPhoto(*SmallPicture(60));
                // Ownership passes to the template here, so the slot must be filled in before this
                // call: the local pointer is empty afterwards. The other cases keep the same
                // order.
                made->AddItem(std::move(slot));
                break;
            }
            case SwfRecordType::Text: {
                auto text = std::make_unique<TextItem>(made.get());
                text->SetTextPosition(record.textPosition);
                text->SetTextLength(record.textLength);
                text->SetVariableName(record.textName);
                text->SetText("Holiday", false);
                made->AddItem(std::move(text));
                break;
            }
            case SwfRecordType::Variable: {
                auto list = std::make_unique<PictureListItem>(made.get());
                list->SetTextPosition(record.variablePosition);
                auto choice = std::make_unique<CaptionedPicture>();
                choice->GetPicture().CopyFrom(*SmallPicture(120), FrameCopy::CurrentOnly);
                list->AddChoice(std::move(choice));
                made->AddItem(std::move(list));
                break;
            }
            case SwfRecordType::Sound: {
                auto music = std::make_unique<MusicSlot>(made.get());
                music->SetTagPosition(record.tagPosition);
                made->AddItem(std::move(music));
                break;
            }
            case SwfRecordType::Sprite: {
                auto decoration = std::make_unique<DecorationItem>(made.get());
                decoration->SetTagPosition(record.spritePosition);
                decoration->SetItemName(record.spriteName);
                // The body is moved, not copied, which leaves it unspecified in the record;
                // nothing reads it after this.
                decoration->SetSpriteBytes(std::move(record.spriteBody));
                made->AddItem(std::move(decoration));
                break;
            }
        }
    }
    return made;
}

// Serialize works in both directions and the archive decides which, so the source cannot be const
// even though it is only written here. The form chosen by templateOnly must be the one used for
// reading the bytes again.
std::vector<uint8_t> Written(QuintaloeTemplate& source, bool templateOnly) {
    Archive archive = Archive::ForStoring();
    source.Serialize(archive, true, templateOnly);
    return archive.TakeStoredBytes();
}

fuzz::Seeds MakeSeeds() {
    auto seed = SeedTemplate();
    // InitializeTarget numbers the files by position, so seed-0 is the template file form and
    // seed-1 the show form.
    return {Written(*seed, true), Written(*seed, false)};
}

// A record may be refused in two ways, by a false result or by ArchiveError, and both end the
// check quietly. Any other exception leaves this function and ends the run as a finding.
void CheckRecord(std::span<const uint8_t> record, bool templateOnly) {
    QuintaloeTemplate read;
    Archive archive = Archive::ForLoadingView(record);
    try {
        if (!read.Serialize(archive, true, templateOnly)) {
            return;
        }
    } catch (const ArchiveError&) {
        return;
    }
    Require(read.GetItemCount() == read.CountActiveItems(), "every item read is active");
    // Written outside the try block on purpose of the check: once a record was accepted, an
    // ArchiveError while storing it is not excused.
    const std::vector<uint8_t> written = Written(read, templateOnly);
    QuintaloeTemplate again;
    Archive rereading = Archive::ForLoadingView(written);
    // Starts as false so that an ArchiveError in the second reading, swallowed below, still fails
    // the next Require.
    bool readAgain = false;
    try {
        readAgain = again.Serialize(rereading, true, templateOnly);
    } catch (const ArchiveError&) {
    }
    // AtEnd adds that the reader used up every byte the writer produced. The first reading has no
    // such condition, so an input with bytes left over can still be accepted.
    Require(readAgain && rereading.AtEnd(), "a written template reads back whole");
    Require(again.GetItemCount() == read.GetItemCount(), "the items come back");
    Require(again.GetName() == read.GetName() && again.GetPath() == read.GetPath() &&
                again.GetCardType() == read.GetCardType(),
            "the header comes back");
    Require(again.GetMovieBytes().size() == read.GetMovieBytes().size(), "the movie comes back");
}

}  // namespace
}  // namespace tarveny

// libFuzzer calls this once before the first input, so the profile is in place before any record
// is read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::MakeSeeds);
    return 0;
}

// An empty input gives an empty span and is checked like any other. Both forms read the same
// bytes, so one input exercises both paths.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> record(data, size);
    tarveny::CheckRecord(record, true);
    tarveny::CheckRecord(record, false);
    return 0;
}
