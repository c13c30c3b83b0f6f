/*
 * Builds a new SWF from a template's movie by gathering replace records, each naming the byte
 * position of a picture, text, sound or sprite and its new content. The show builds walk the
 * template's item list; the photo and preview builds put one photo and its decorations in the
 * places of the movie's first photo. Both ways end in Rewrite, which sorts the records and applies
 * them in one go, leaving the template's movie bytes as they are. Records and kept picture bytes
 * pile up in the object and no build empties them, so each build needs a new object.
 */
#include "show/template/template_movie_build.h"

#include <charconv>
#include <exception>
#include <optional>
#include <utility>

#include "core/parallel/parallel_rows.h"
#include "core/swf/swf_compression.h"
#include "core/text/number_text.h"
#include "platform/ascii_case.h"
#include "show/swf/swf_place_check.h"
#include "show/swf/swf_replacer.h"
#include "show/template/captioned_picture.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/template_owner.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

// The order is tied to the case numbers in PlacementValue: letter 2, for example, is "m" here and
// the signed horizontal scale there.
constexpr const char* kPlacementLetters[] = {"x", "y", "m", "n", "r"};

// A photo decoration's name, "photo index" ("12 3"): photo number from 1, index 0 to 9.
struct DecorationPlace {
    int32_t photoNumber = 0;
    int32_t index = 0;
};

// The whole text must be one number: "12a" stops before the end and gives nothing, as do an empty
// text, a leading blank or plus sign, and a value too large for int32. A minus sign is accepted.
std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first blank, so "1 2 3" fails because "2 3" is not one number, and a name ending
// in the blank fails on its empty second half. The ranges of the two numbers are not checked here.
std::optional<DecorationPlace> ParseDecorationPlace(const std::string& name) {
    const auto blank = name.find(' ');
    if (blank == std::string::npos) {
        return std::nullopt;
    }
    const auto photo = ParseWholeNumber(std::string_view(name).substr(0, blank));
    const auto index = ParseWholeNumber(std::string_view(name).substr(blank + 1));
    if (!photo || !index) {
        return std::nullopt;
    }
    return DecorationPlace{*photo, *index};
}

// "C_" + photo number as two digits at least + index + letter.
std::string PlacementTextName(int32_t photoNumber, int32_t index, const char* letter) {
    std::string number = std::to_string(photoNumber);
    // Photo 3, index 4, letter "x" gives "C_034x"; photo 12 gives "C_124x". The number is padded
    // but not cut, so photo 100 gives "C_1004x".
    if (number.size() < 2) {
        number.insert(0, "0");
    }
    return "C_" + number + std::to_string(index) + letter;
}

float PlacementValue(const DecorationItem& decoration, int letter) {
    switch (letter) {
        case 0:
            return decoration.GetX();
        case 1:
            return decoration.GetY();
        case 2:
            // A flip has no text of its own: it travels as the sign of the scale, so 0.5 flipped
            // is written as -0.5.
            return decoration.IsFlipped() ? -decoration.GetScaleX() : decoration.GetScaleX();
        case 3:
            return decoration.GetScaleN();
        default:
            return decoration.GetRotation();
    }
}

// Narrower than the test in AddDecoration, which turns away only kind 0.
bool MovieUsesBackgroundComponent(int32_t backgroundKind) {
    return backgroundKind >= 1 && backgroundKind <= 3;
}

}  // namespace

// The document is taken once, here, and may be null; a template moved to another document
// afterwards needs a new build object.
TemplateMovieBuild::TemplateMovieBuild(QuintaloeTemplate& target)
    : template_(target), document_(target.GetDocument()) {}

// False means that the movie is not plain, the progress callback asked to stop, or the rewriting
// failed; out keeps its old content in all three cases. Without withItems the movie is still
// rewritten, with the frame rate as the only setting taken from the options.
bool TemplateMovieBuild::BuildShowMovie(std::vector<uint8_t>& out,
                                        const MovieBuildOptions& options,
                                        const ProgressCallback& progress) {
    if (!IsPlainSwf(template_.movie_)) {
        return false;
    }
    if (options.withItems && !AddItemRecords(options, progress, false)) {
        return false;
    }
    return Rewrite(out, options.frameRate);
}

bool TemplateMovieBuild::BuildCreatorPreview(std::vector<uint8_t>& out,
                                             const MovieBuildOptions& options) {
    if (!IsPlainSwf(template_.movie_)) {
        return false;
    }
    if (options.withItems) {
        MovieBuildOptions creator = options;
        creator.previewMode = false;
        // The result can be ignored: only a progress callback can make AddItemRecords return
        // false, and none is passed. The last argument brings in slots without a photo and leaves
        // out the decorations' placement texts.
        AddItemRecords(creator, nullptr, true);
    }
    return Rewrite(out, -1.0f);
}

bool TemplateMovieBuild::AddItemRecords(const MovieBuildOptions& options,
                                        const ProgressCallback& progress, bool creatorPreview) {
    const int32_t count = template_.GetItemCount();
    for (int32_t k = 0; k < count; ++k) {
        // Progress is asked before each item, so it can stop the build between items but not
        // within one. The third of four items reports 0.5, and 1.0 is never reported. In preview
        // mode the call carries no news and serves only as the chance to stop.
        if (progress) {
            const bool goOn = options.previewMode
                                  ? progress(0.0, std::string())
                                  : progress(static_cast<float>(k) / static_cast<float>(count),
                                             options.label + " show...");
            if (!goOn) {
                return false;
            }
        }
        TemplateItem* item = template_.GetItem(k);
        switch (item->GetKind()) {
            case TemplateItemKind::PhotoSlot:
                if (options.withPhotos) {
                    AddPhotoSlot(k, options, creatorPreview);
                }
                break;
            case TemplateItemKind::Text:
                AddText(static_cast<const TextItem&>(*item), options.previewMode);
                break;
            case TemplateItemKind::PictureList:
                AddPictureList(static_cast<const PictureListItem&>(*item));
                break;
            case TemplateItemKind::MusicSlot:
                if (options.withMusic) {
                    AddMusic(static_cast<const MusicSlot&>(*item).GetTagPosition());
                }
                break;
            case TemplateItemKind::Decoration:
                AddDecoration(static_cast<DecorationItem&>(*item), !creatorPreview);
                break;
        }
    }
    return true;
}

// Takes the item's number, not the slot, because renderedAhead_ is keyed by it. Calls must come in
// rising item order with the same options, since one call may render pictures that later calls
// pick up.
void TemplateMovieBuild::AddPhotoSlot(int32_t k, const MovieBuildOptions& options,
                                      bool evenWithoutPhoto) {
    const auto& slot = static_cast<const PhotoSlot&>(*template_.GetItem(k));
    if (!AddsPicture(slot, evenWithoutPhoto)) {
        return;
    }
    // The batch starts at item k and applies the same AddsPicture test that slot k has just
    // passed, so k is its first entry and extract finds it. Extracting also drops the entry, so a
    // picture is not held twice.
    if (!renderedAhead_.contains(k)) {
        RenderPhotoSlotsAhead(k, options, evenWithoutPhoto);
    }
    AddJpeg(slot.GetTagPosition(), std::move(renderedAhead_.extract(k).mapped()));
}

bool TemplateMovieBuild::AddsPicture(const PhotoSlot& slot, bool evenWithoutPhoto) const {
    return (evenWithoutPhoto || slot.HasPhoto()) &&
           IsTagAt(template_.movie_, slot.GetTagPosition(), SwfTagCode::DefineBitsJpeg2);
}

// The slots' renderings do not depend on each other: each decodes, resamples and encodes
// its own photo, so several run at once on the worker pool (the calling thread among
// them) while the records stay in item order.
void TemplateMovieBuild::RenderPhotoSlotsAhead(int32_t k, const MovieBuildOptions& options,
                                               bool evenWithoutPhoto) {
    std::vector<PhotoSlot*> slots;
    std::vector<int32_t> items;
    // One slot per thread limits how many finished pictures wait in memory. With four threads and
    // usable slots at items 0, 2, 3, 5 and 7, the call for item 0 renders 0, 2, 3 and 5, and the
    // call for item 7 starts the next batch.
    const auto batchSize = static_cast<std::size_t>(ParallelRows::GetThreadCount());
    for (int32_t item = k; item < template_.GetItemCount() && slots.size() < batchSize; ++item) {
        TemplateItem* candidate = template_.GetItem(item);
        if (candidate->GetKind() != TemplateItemKind::PhotoSlot) {
            continue;
        }
        auto& slot = static_cast<PhotoSlot&>(*candidate);
        if (AddsPicture(slot, evenWithoutPhoto)) {
            // A photo chosen but not yet prepared by the pages is loaded now, not left out;
            // here, since loading tells the document.
            slot.LoadPhotoIfNeeded();
            slots.push_back(&slot);
            items.push_back(item);
        }
    }
    // Both lists get their full size before the threads start, and each band writes only its own
    // element, so no lock is needed.
    std::vector<std::vector<uint8_t>> renderings(slots.size());
    std::vector<std::exception_ptr> failures(slots.size());
    ParallelRows::RunBands(static_cast<int32_t>(slots.size()), [&](int32_t i) {
        const auto index = static_cast<std::size_t>(i);
        try {
            renderings[index] = RenderPhotoSlot(*slots[index], options);
        } catch (...) {
            failures[index] = std::current_exception();  // rethrown on the calling thread
        }
    });
    // Going through the slots in item order makes the outcome independent of thread timing: if
    // several slots failed, the exception of the first one is the one thrown.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (failures[i]) {
            std::rethrow_exception(failures[i]);
        }
        renderedAhead_.emplace(items[i], std::move(renderings[i]));
    }
}

// Runs on several threads at once, so it must only read the build's state. Card types 3 and 4 crop
// without enlarging, type 0 zooms and may enlarge, and the others zoom without enlarging. The card
// type is the template's own, while AddText goes by the document's.
std::vector<uint8_t> TemplateMovieBuild::RenderPhotoSlot(PhotoSlot& slot,
                                                         const MovieBuildOptions& options) const {
    const int32_t cardType = template_.GetCardType();
    const RenderArea area = cardType == 3 || cardType == 4 ? RenderArea::Crop : RenderArea::Zoom;
    const RenderEnlarge enlarge = cardType == 0 ? RenderEnlarge::Yes : RenderEnlarge::No;
    const int32_t quality =
        options.useDefaultQuality ? PhotoSlot::kPhotoQualityIndex : options.qualityIndex;
    return slot.RenderForMovie(area, enlarge, quality);
}

void TemplateMovieBuild::AddJpeg(int32_t tagPosition, std::vector<uint8_t> jpeg) {
    // An empty rendering would remove the template's picture: it keeps its own instead.
    if (jpeg.empty()) {
        return;
    }
    // The bytes move into the build object before the record is made from them, so that they are
    // still there when Rewrite uses the records.
    const auto& kept = keptBytes_.emplace_back(std::move(jpeg));
    records_.push_back(SwfReplaceRecord::Picture(tagPosition, kept));
}

void TemplateMovieBuild::AddText(const TextItem& text, bool previewMode) {
    // Without a document the type becomes -1 and the item's own text is used, so document_ cannot
    // be null below the early return.
    const int32_t cardType = document_ != nullptr ? document_->GetCardType() : -1;
    if (cardType != 3 && cardType != 4) {
        AddTextAt(text, text.GetText());
        return;
    }
    const std::string& name = text.GetVariableName();
    // Names beginning with "c_" are the placement texts, which AddPlacementTexts fills from the
    // decorations; a record made here would be a second one for the same place.
    if (name.size() >= 2 && ToLowerAscii(name.substr(0, 2)) == "c_") {
        return;
    }
    if (EqualsNoCase(name, "bCol") && LeavesOutBackgroundColour()) {
        return;
    }
    // An empty value from the document still counts and blanks the text; only a missing value
    // falls back to the item's own text.
    auto value = document_->GetFlashVariableText(name, previewMode);
    AddTextAt(text, value ? std::move(*value) : text.GetText());
}

// True when the background component is in use and has content but no first colour. The callers
// then write no "bCol", and the movie keeps the value it has.
bool TemplateMovieBuild::LeavesOutBackgroundColour() const {
    if (document_ == nullptr || !MovieUsesBackgroundComponent(document_->GetBackgroundKind())) {
        return false;
    }
    const DecorationItem* background =
        template_.FindDecorationByName(QuintaloeTemplate::kBackgroundComponent);
    return background != nullptr && background->HasContent() && !background->HasColor1();
}

// A position that holds no placeholder is passed over silently, and the movie keeps what is there.
void TemplateMovieBuild::AddTextAt(const TextItem& text, std::string value) {
    if (IsPlaceholderAt(template_.movie_, text.GetTextPosition())) {
        records_.push_back(SwfReplaceRecord::Text(text.GetTextPosition(), std::move(value)));
    }
}

void TemplateMovieBuild::AddTextNamed(const std::string& name, std::string value) {
    if (const TextItem* text = template_.FindTextItem(name)) {
        AddTextAt(*text, std::move(value));
    }
}

void TemplateMovieBuild::AddPictureList(const PictureListItem& list) {
    const CaptionedPicture* choice = list.GetChoice(list.GetSelectedIndex());
    if (choice != nullptr && IsPlaceholderAt(template_.movie_, list.GetTextPosition())) {
        records_.push_back(SwfReplaceRecord::Text(list.GetTextPosition(), choice->GetValue()));
    }
}

void TemplateMovieBuild::AddMusic(int32_t tagPosition) {
    if (document_ == nullptr ||
        !IsTagAt(template_.movie_, tagPosition, SwfTagCode::DefineSound)) {
        return;
    }
    const MovieMusic music = document_->GetMovieMusic();
    // Without music no record is made, so the movie's own sound stays instead of being replaced by
    // an empty one.
    if (music.mp3Bytes.empty()) {
        return;
    }
    // Only exactly two channels are marked as stereo; any other count goes out as mono.
    const SwfSoundFormat format{
        .sampleRate = music.sampleRate, .stereo = music.channels == 2, .sixteenBit = true};
    records_.push_back(SwfReplaceRecord::Sound(tagPosition, format,
                                               static_cast<uint32_t>(music.sampleCount),
                                               music.mp3Bytes));
}

void TemplateMovieBuild::AddDecoration(DecorationItem& decoration, bool withPlacement) {
    const bool background =
        decoration.GetItemName() == QuintaloeTemplate::kBackgroundComponent;
    // Without a document, or with background kind 0, the show has no background component, even if
    // the item still holds content.
    if (background && (document_ == nullptr || document_->GetBackgroundKind() == 0)) {
        return;
    }
    if (!decoration.HasContent()) {
        return;
    }
    AddSprite(decoration, decoration.GetTagPosition(), false);
    // Components belong to no photo, so they have no "C_" texts; other decorations get them only
    // if their name parses as photo and index.
    if (!withPlacement || QuintaloeTemplate::IsComponentItem(decoration)) {
        return;
    }
    if (const auto place = ParseDecorationPlace(decoration.GetItemName())) {
        AddPlacementTexts(decoration, place->photoNumber, place->index);
    }
}

// Returns whether a record was added. BuildOnePhotoMovie relies on this to write placement texts
// only for a sprite that really went in.
bool TemplateMovieBuild::AddSprite(DecorationItem& decoration, int32_t tagPosition,
                                   bool preview) {
    if (!IsTagAt(template_.movie_, tagPosition, SwfTagCode::DefineSprite)) {
        return false;
    }
    auto body = decoration.BuildSpriteBody(nextId_, preview);
    if (!body) {
        return false;
    }
    records_.push_back(SwfReplaceRecord::Sprite(tagPosition, std::move(*body)));
    return true;
}

void TemplateMovieBuild::AddPlacementTexts(const DecorationItem& decoration,
                                           int32_t photoNumber, int32_t index) {
    for (int letter = 0; letter < 5; ++letter) {
        AddTextNamed(PlacementTextName(photoNumber, index, kPlacementLetters[letter]),
                     FloatToText(PlacementValue(decoration, letter)));
    }
}

bool TemplateMovieBuild::BuildPhotoMovie(std::vector<uint8_t>& out, int32_t photo) {
    return BuildOnePhotoMovie(out, photo, PhotoMovieKind::Photo, false);
}

bool TemplateMovieBuild::BuildPreviewMovie(std::vector<uint8_t>& out, int32_t photo,
                                           bool captionPlaceholder) {
    return BuildOnePhotoMovie(out, photo, PhotoMovieKind::Preview, captionPlaceholder);
}

// The photo number counts from 0 here but from 1 in names: photo 2 uses "caption3" and the
// decorations "3 0", "3 1" and so on. The plain photo kind leaves out decorations with a sound
// track and the texts marked previewOnly.
bool TemplateMovieBuild::BuildOnePhotoMovie(std::vector<uint8_t>& out, int32_t photo,
                                            PhotoMovieKind kind, bool captionPlaceholder) {
    if (!IsPlainSwf(template_.movie_)) {
        return false;
    }
    const bool preview = kind == PhotoMovieKind::Preview;
    PhotoSlot* firstSlot = template_.GetPhotoSlot(0);
    TextItem* firstText = template_.GetTextItem(0);
    PhotoSlot* slot = template_.GetPhotoSlot(photo);
    TextItem* caption = template_.FindTextItem("caption" + std::to_string(photo + 1));
    // Picture and caption go in together or not at all: if a slot, a text or the picture tag is
    // missing, the movie keeps both of its own.
    if (firstSlot != nullptr && firstText != nullptr && slot != nullptr && caption != nullptr &&
        IsTagAt(template_.movie_, firstSlot->GetTagPosition(), SwfTagCode::DefineBitsJpeg2)) {
        AddJpeg(firstSlot->GetTagPosition(),
                slot->RenderForMovie(RenderArea::Crop, RenderEnlarge::No,
                                     PhotoSlot::kPhotoQualityIndex));
        std::string captionText = caption->GetText();
        if (preview && captionPlaceholder && captionText.empty()) {
            captionText = "Your show caption";
        }
        AddTextAt(*firstText, std::move(captionText));
    }

    // The photo's decorations take the places of photo 1's decorations.
    for (DecorationItem* decoration : template_.GetDecorations()) {
        const auto place = ParseDecorationPlace(decoration->GetItemName());
        if (QuintaloeTemplate::IsComponentItem(*decoration) || !place ||
            place->photoNumber != photo + 1 || !decoration->HasContent() ||
            (!preview && HasSoundTrack(decoration->GetSubKind()))) {
            continue;
        }
        // The content comes from the photo's decoration, the place from photo 1's decoration of
        // the same index: for photo 2, "3 4" is drawn at the tag of "1 4" and its placement goes
        // into "C_014x" and the rest. Without a "1 4" it is left out.
        const DecorationItem* target =
            template_.FindDecorationByName("1 " + std::to_string(place->index));
        if (target != nullptr && AddSprite(*decoration, target->GetTagPosition(), true)) {
            AddPlacementTexts(*decoration, 1, place->index);
        }
    }

    if (document_ != nullptr) {
        // The show's own texts, empty ones too: the intro and credits of a preview show
        // what the show will show, never stand-in names.
        struct ShowText {
            const char* name;
            bool previewOnly;
        };
        constexpr ShowText kShowTexts[] = {
            {"title", false}, {"directby", false}, {"starring", true}, {"musicby", true}, {"stitle", true}};
        for (const ShowText& text : kShowTexts) {
            if (text.previewOnly && !preview) {
                continue;
            }
            AddTextNamed(text.name, document_->GetFlashVariableText(text.name, preview).value_or(""));
        }
    }

    // Both lists hold the same seven names, with "kvbutton" and "kvfont" swapped. This changes
    // only the order in which the sprites are built, since Rewrite sorts the records by position.
    if (preview) {
        AddComponents({"kvlayout", "kvbground", "kvbutton", "kvfont", "kvpframe", "kvintro",
                       "kvcredit"});
    } else {
        AddComponents({"kvlayout", "kvbground", "kvfont", "kvbutton", "kvpframe", "kvintro",
                       "kvcredit"});
    }

    if (document_ != nullptr) {
        // The texts are stored without telling the show: previewing changes nothing of it.
        std::string transition = std::to_string(document_->GetPhotoTransition(photo));
        // The photo's transition is repeated to a list of 50: transition 7 gives "7,7,7" and so
        // on, the first entry plus 49 from the loop.
        std::string transitions = transition;
        for (int i = 1; i < 50; ++i) {
            transitions += "," + transition;
        }
        const std::pair<const char*, std::optional<std::string>> colourTexts[] = {
            {"cCol", document_->GetFlashVariableText("cCol", preview)},
            {"bCol", LeavesOutBackgroundColour()
                         ? std::nullopt
                         : document_->GetFlashVariableText("bCol", preview)},
            {"Colors", document_->GetFlashVariableText("Colors", preview)},
            {"Transition", transitions}};
        for (const auto& [name, value] : colourTexts) {
            TextItem* text = template_.FindTextItem(name);
            if (text != nullptr && value) {
                // The item keeps this text after the build, so a later read of it returns the
                // value of the photo last previewed.
                text->SetText(*value, false);
                AddTextAt(*text, *value);
            }
        }
    }
    return Rewrite(out, -1.0f);
}

// A component that is missing, has no content or does not stand at a sprite tag is skipped, and
// the rest still go in.
void TemplateMovieBuild::AddComponents(const std::vector<const char*>& names) {
    for (const char* name : names) {
        DecorationItem* component = template_.FindDecorationByName(name);
        if (component == nullptr || !component->HasContent()) {
            continue;
        }
        if (std::string_view(name) == QuintaloeTemplate::kBackgroundComponent &&
            (document_ == nullptr ||
             !MovieUsesBackgroundComponent(document_->GetBackgroundKind()))) {
            continue;
        }
        AddSprite(*component, component->GetTagPosition(), true);
    }
}

// The records arrive in the order they were gathered, not in movie order, so they are sorted
// before the replacer gets them. The result is built in a separate buffer and moved to out only on
// success, which is why a failed build leaves the caller's bytes unchanged.
bool TemplateMovieBuild::Rewrite(std::vector<uint8_t>& out, float frameRate) {
    SortReplaceRecordsByPosition(records_);
    SwfReplacer replacer;
    if (!replacer.AttachMovie(template_.movie_)) {
        return false;
    }
    std::vector<uint8_t> built;
    SwfRewriteOptions rewrite;
    rewrite.withTexts = true;
    rewrite.frameRate = frameRate;
    if (!replacer.ReplaceJpeg(records_, std::string(), &built, rewrite)) {
        return false;
    }
    out = std::move(built);
    return true;
}

}  // namespace tarveny
