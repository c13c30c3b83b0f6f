// Templates made from a designer's movie: the movie is scanned in movie order, and every
// place it reports becomes an item (CreateFromMovie) or updates the item of its kind with
// the same index (ReplaceMovie).

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <variant>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "media/mp3_info.h"
#include "show/document/movie_with_music.h"
#include "show/swf/swf_replacer.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

// Scans a movie file into its bytes plus a list of records, and turns those records into the items
// of a template. Creation and the sample empty the template first and append one item per record
// they use, while replacement scans before it changes anything and then pairs records with the
// items already there. The small Define helpers write just the values that tie an item to its
// place in the movie, so the creating and the replacing path share them. The movie bytes and the
// item positions have to come from the same scan, because the positions point into those bytes.
constexpr const char* kUnreadableMovie = "Unable to read this movie file!";
// At most this many photo slots start active in CreateFromMovie; later ones are still added, but
// inactive.
constexpr int32_t kMostActiveSlots = 50;
constexpr const char* kSampleFolder = "Sample";
constexpr int32_t kSampleMovieSizeKB = 100;
// The sample's slots carry a one-character name, the control character 24.
constexpr char kSampleSlotName = '\x18';

// The positions in the records refer to these bytes, not to a compressed file on disk, so the two
// are handed on together.
struct ScannedMovie {
    std::vector<uint8_t> movie;
    std::vector<SwfTagRecord> records;
};

// The movie file read (inflated when compressed) and scanned for texts, pictures (decoded),
// MP3 sounds and named sprites; the reason when it cannot be.
std::variant<ScannedMovie, std::string> ScanMovieFile(const std::string& path) {
    SwfReplacer replacer;
    if (!replacer.LoadFile(path)) {
        return std::string(kUnreadableMovie);
    }
    ScannedMovie scanned;
    SwfScanOptions options;
    options.texts = true;
    options.pictures = true;
    options.sounds = true;
    options.sprites = true;
    if (!replacer.ScanTags(scanned.records, options)) {
        return replacer.GetErrorText().empty() ? std::string(kUnreadableMovie)
                                               : replacer.GetErrorText();
    }
    // The bytes are copied because the replacer lives only until this function returns.
    const auto movie = replacer.GetMovieData();
    scanned.movie.assign(movie.begin(), movie.end());
    return scanned;
}

// Gives the starting text for the variable names listed here, compared with exact case; another
// name gets an empty text.
std::string DefaultTextFor(const std::string& name, const std::string& musicTitle,
                           const std::string& musicAuthor) {
    if (name == "stitle") {
        return musicTitle;
    }
    if (name == "musicby") {
        return musicAuthor;
    }
    if (name == "bCol") {
        return "0xFFFFFF";
    }
    if (name == "cCol") {
        return "0x000000";
    }
    if (name == "Colors") {
        return "000000,000000,000000,000000,000000,000000";
    }
    if (name == "Transition") {
        std::string numbers;
        // Builds "0,1,2" and so on up to "49"; the first number gets no comma before it.
        for (int i = 0; i < 50; ++i) {
            numbers += (i == 0 ? "" : ",") + std::to_string(i);
        }
        return numbers;
    }
    return {};
}

// Sets just the name and the place, so an item updated by ReplaceMovie is not given a new prompt
// or default text here.
void DefineText(TextItem& text, const SwfTagRecord& record) {
    text.SetVariableName(record.textName);
    text.SetTextPosition(record.textPosition);
    text.SetTextLength(record.textLength);
}

// The slot at the picture's tag, of the picture's size with the picture as its photo;
// true when the picture decoded.
bool PlacePhotoSlot(PhotoSlot& slot, const SwfTagRecord& record) {
    // The position is set before the picture is checked, so a slot whose picture did not decode
    // still points at its tag; its size and photo are then left alone.
    slot.SetTagPosition(record.tagPosition);
    if (record.picture == nullptr || !record.picture->HasPixels()) {
        return false;
    }
    slot.SetSlotSize(record.picture->GetWidth(), record.picture->GetHeight());
    slot.SetOriginalPhoto(*record.picture);
    return true;
}

// Adds the template picture to what PlacePhotoSlot sets; CreateSampleTemplate calls PlacePhotoSlot
// directly and so does without it.
void DefinePhotoSlot(PhotoSlot& slot, const SwfTagRecord& record) {
    if (PlacePhotoSlot(slot, record)) {
        slot.SetTemplatePicture(*record.picture);
    }
}

void DefinePictureList(PictureListItem& list, const SwfTagRecord& record) {
    list.SetVariableName(record.variableName);
    list.SetTextLength(record.variableLength);
    list.SetTextPosition(record.variablePosition);
}

void DefineDecoration(DecorationItem& decoration, const SwfTagRecord& record) {
    decoration.SetItemName(record.spriteName);
    decoration.SetTagPosition(record.spritePosition);
}

// ReplaceMovie uses the result as an index into arrays of five counters, so the kinds must have
// the values 0 to 4, and a further kind needs larger arrays.
TemplateItemKind KindOf(SwfRecordType type) {
    switch (type) {
        case SwfRecordType::Text:
            return TemplateItemKind::Text;
        case SwfRecordType::Picture:
            return TemplateItemKind::PhotoSlot;
        case SwfRecordType::Variable:
            return TemplateItemKind::PictureList;
        case SwfRecordType::Sound:
            return TemplateItemKind::MusicSlot;
        case SwfRecordType::Sprite:
            break;
    }
    return TemplateItemKind::Decoration;
}

// Counts the index down on items of the kind only. With index 1 and the kinds Text, PhotoSlot,
// Text, the first text lowers it to 0 and the third item is returned. With too few items of the
// kind the result is nullptr, which makes ReplaceMovie add one.
TemplateItem* ItemOfKindAt(const QuintaloeTemplate& target, TemplateItemKind kind,
                           int32_t index) {
    for (int32_t at = 0; at < target.GetItemCount(); ++at) {
        TemplateItem* item = target.GetItem(at);
        if (item->GetKind() == kind && index-- == 0) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace

// Keeps the earlier values when the sound cannot be measured; with several sounds in a movie, the
// last one measured counts.
void QuintaloeTemplate::MeasureMusic(std::span<const uint8_t> mp3) {
    Mp3Info info;
    if (GetMp3Info(mp3, info)) {
        musicChannels_ = info.channels;
        // Limits the count to what the 32-bit field holds: 3,000,000,000 samples are stored as
        // 2,147,483,647.
        musicSampleCount_ = static_cast<int32_t>(
            std::min<int64_t>(info.totalSamples, std::numeric_limits<int32_t>::max()));
        musicSampleRate_ = info.sampleRate;
        musicAudioLength_ = static_cast<int32_t>(
            std::min<int64_t>(info.audioBytes, std::numeric_limits<int32_t>::max()));
    }
}

// The reset comes before the scan, so after a failure the old items are gone and the header holds
// the defaults set here, with an empty movie.
std::string QuintaloeTemplate::CreateFromMovie(const std::string& moviePath) {
    Reset();
    name_ = "Unknown";
    SetSize(400, 300);
    SetSettings(true, 10, 12, true, 0.2f, 20.0f);
    cardType_ = 3;
    // Whole kilobytes of the designer's own file, rounded down: 2500 bytes give 2. Music joined in
    // below is not counted.
    movieSizeKB_ = static_cast<int32_t>(GetFileLength(moviePath) / 1024);
    path_ = "Birthday/Unknown.afc";
    preview_.CreateBlank(125, 105);

    const std::string musicPath = RemoveExtension(moviePath) + ".ap3";
    const std::string usedPath = BuildMovieWithMusic(moviePath, musicPath, musicTitle_, musicAuthor_);
    auto scanned = ScanMovieFile(usedPath);
    // A path other than the designer's means a separate file was built for the scan; it is no
    // longer needed, since the result holds its own copy of the bytes. The comparison keeps the
    // designer's file from being deleted, and the error code keeps a failed removal from throwing.
    if (usedPath != moviePath) {
        std::error_code error;
        std::filesystem::remove(usedPath, error);
    }
    if (auto* reason = std::get_if<std::string>(&scanned)) {
        return *reason;
    }
    auto& [movie, records] = std::get<ScannedMovie>(scanned);
    movie_ = std::move(movie);

    bool fiftyCaptions = false;
    int32_t slotNumber = 0;
    int32_t activeSlots = 0;
    for (const SwfTagRecord& record : records) {
        switch (record.type) {
            case SwfRecordType::Text: {
                auto text = std::make_unique<TextItem>(this);
                DefineText(*text, record);
                fiftyCaptions = fiftyCaptions || record.textName == "caption50";
                text->SetDefaultText(DefaultTextFor(record.textName, musicTitle_, musicAuthor_));
                text->SetPrompt("Type text here");
                text->ResetText();
                AddItem(std::move(text));
                break;
            }
            case SwfRecordType::Picture: {
                auto slot = std::make_unique<PhotoSlot>(this);
                DefinePhotoSlot(*slot, record);
                slot->SetSlotName("Photo Slot " + std::to_string(++slotNumber));
                // Slots become active only after a text named "caption50" has been met. With 60
                // pictures after it, the first 50 are active and the last 10 are not; a picture
                // before it stays inactive and uses up none of the 50.
                const bool active = fiftyCaptions && activeSlots < kMostActiveSlots;
                activeSlots += active ? 1 : 0;
                slot->SetActive(active);
                AddItem(std::move(slot));
                break;
            }
            case SwfRecordType::Variable: {
                auto list = std::make_unique<PictureListItem>(this);
                DefinePictureList(*list, record);
                list->SetPrompt("Select an attribute here");
                list->SetDefaultChoice(0);
                AddItem(std::move(list));
                break;
            }
            case SwfRecordType::Sound: {
                auto music = std::make_unique<MusicSlot>(this);
                music->SetTagPosition(record.tagPosition);
                MeasureMusic(record.soundData);
                AddItem(std::move(music));
                break;
            }
            case SwfRecordType::Sprite: {
                auto decoration = std::make_unique<DecorationItem>(this);
                DefineDecoration(*decoration, record);
                AddItem(std::move(decoration));
                break;
            }
        }
    }
    if (CountPhotoSlots() == 0) {
        cardType_ = 2;
    }
    return {};
}

bool QuintaloeTemplate::CreateSampleTemplate() {
    const std::string folder = JoinPath(GetProgramFolder(), kSampleFolder);
    Reset();
    name_ = "Sample";
    SetSize(400, 300);
    SetSettings(true, 10, 12, true, 0.2f, 20.0f);
    movieSizeKB_ = kSampleMovieSizeKB;
    cardType_ = 3;
    path_ = "Default/Birthday/Sample.afc";
    preview_.CreateBlank(125, 105);
    // The result is not checked, so a sample picture that does not load does not stop the sample
    // from being made.
    LoadPreviewPicture(JoinPath(folder, "Sample.jpg"));

    auto scanned = ScanMovieFile(JoinPath(folder, "Sample.swf"));
    if (std::holds_alternative<std::string>(scanned)) {
        Reset();
        return false;
    }
    auto& [movie, records] = std::get<ScannedMovie>(scanned);
    movie_ = std::move(movie);
    int32_t faceNumber = 0;
    for (const SwfTagRecord& record : records) {
        if (record.type == SwfRecordType::Picture) {
            auto slot = std::make_unique<PhotoSlot>(this);
            // A picture that did not decode still gets its slot and its face number; only size and
            // photo are missing.
            PlacePhotoSlot(*slot, record);
            slot->SetSlotName("Face " + std::to_string(++faceNumber));
            slot->SetName(std::string(1, kSampleSlotName));
            AddItem(std::move(slot));
        }
    }
    return SaveToFile(JoinPath(folder, "Sample.aft"));
}

// Pairs by kind and index, not by name: the third text of the new movie updates the third text
// item, whatever it was called. Nothing is changed until the scan has succeeded, and no later step
// returns a reason.
std::string QuintaloeTemplate::ReplaceMovie(const std::string& moviePath) {
    auto scanned = ScanMovieFile(moviePath);
    if (auto* reason = std::get_if<std::string>(&scanned)) {
        return *reason;
    }
    auto& [movie, records] = std::get<ScannedMovie>(scanned);
    movieSizeKB_ = static_cast<int32_t>(GetFileLength(moviePath) / 1024);
    movie_ = std::move(movie);

    std::array<int32_t, 5> counters{};
    for (const SwfTagRecord& record : records) {
        const TemplateItemKind kind = KindOf(record.type);
        const int32_t index = counters[static_cast<std::size_t>(kind)]++;
        TemplateItem* item = ItemOfKindAt(*this, kind, index);
        // The index equals the number of items of this kind so far, so appending at the end of the
        // list gives the new item exactly that index among its kind.
        if (item == nullptr) {
            switch (kind) {
                case TemplateItemKind::PhotoSlot:
                    item = AddItem(std::make_unique<PhotoSlot>(this));
                    break;
                case TemplateItemKind::Text:
                    item = AddItem(std::make_unique<TextItem>(this));
                    break;
                case TemplateItemKind::PictureList:
                    item = AddItem(std::make_unique<PictureListItem>(this));
                    break;
                case TemplateItemKind::MusicSlot:
                    item = AddItem(std::make_unique<MusicSlot>(this));
                    break;
                case TemplateItemKind::Decoration:
                    item = AddItem(std::make_unique<DecorationItem>(this));
                    break;
            }
        }
        switch (kind) {
            case TemplateItemKind::PhotoSlot:
                DefinePhotoSlot(static_cast<PhotoSlot&>(*item), record);
                break;
            case TemplateItemKind::Text:
                DefineText(static_cast<TextItem&>(*item), record);
                break;
            case TemplateItemKind::PictureList:
                DefinePictureList(static_cast<PictureListItem&>(*item), record);
                break;
            case TemplateItemKind::MusicSlot:
                static_cast<MusicSlot&>(*item).SetTagPosition(record.tagPosition);
                MeasureMusic(record.soundData);
                break;
            case TemplateItemKind::Decoration:
                DefineDecoration(static_cast<DecorationItem&>(*item), record);
                break;
        }
    }
    // By now the counters hold the number of records of each kind. Removal must come before
    // sorting: surplus items still carry positions of the old movie, and sorting first could move
    // them ahead of updated items, which would then be deleted instead.
    RemoveItemsOfKindFrom(counters);
    SortItemsByPosition();
    return {};
}

// Counts the items of each kind from the front of the list. With keep 2, the counts seen are 0, 1,
// 2, so the third item and later ones go. The list owns its items, so pointers to removed ones
// become invalid.
void QuintaloeTemplate::RemoveItemsOfKindFrom(const std::array<int32_t, 5>& keep) {
    std::array<int32_t, 5> seen{};
    std::erase_if(items_, [&](const std::unique_ptr<TemplateItem>& item) {
        const auto kind = static_cast<std::size_t>(item->GetKind());
        return seen[kind]++ >= keep[kind];
    });
    // The cursors are indexes into the list, which has just become shorter.
    ResetCursors();
}

}  // namespace tarveny
