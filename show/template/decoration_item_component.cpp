// The decoration's component movie: loading it from a bundle, putting the decoration's
// texts, colours and voice into it, turning it into a sprite body for the show's movie,
// and saving the decoration as a bundle of its own.
#include <algorithm>
#include <set>
#include <utility>

#include "core/clip_bundle/clip_bundle.h"
#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/text_checks.h"
#include "core/swf/swf_compression.h"
#include "show/swf/swf_replace_record.h"
#include "show/swf/swf_replacer.h"
#include "show/template/decoration_item.h"
#include "show/template/movie_color_text.h"

namespace tarveny {
namespace {

// Goes into the header of each bundle that SaveAsComponent writes.
constexpr int32_t kComponentBundleVersion = 7;

// Where a component movie's text placeholders and MP3 sounds lie, as a scan finds them;
// records go only to such places, whatever a stored position says.
struct ComponentPlaces {
    // Texts are known by their text position and sounds by their tag position, the same two values
    // that TakeMoviePlaces stores in the content, so a stored position can be looked up here
    // directly.
    std::set<int32_t> texts;
    std::set<int32_t> sounds;
};

// The replacer must already have the movie attached. The sets hold positions in exactly that
// movie, so they have to be built again for other bytes.
ComponentPlaces FindComponentPlaces(SwfReplacer& replacer) {
    std::vector<SwfTagRecord> records;
    replacer.ScanTags(records, {.texts = true, .sounds = true});
    ComponentPlaces places;
    for (const SwfTagRecord& record : records) {
        if (record.type == SwfRecordType::Text) {
            places.texts.insert(record.textPosition);
        } else if (record.type == SwfRecordType::Sound) {
            places.sounds.insert(record.tagPosition);
        }
    }
    return places;
}

// A name typed by the user reduced to one plain file name: its last part, never "." or "..".
// Empty when nothing is left.
std::string PlainComponentName(const std::string& text) {
    std::string name = GetFileName(text);
    // Either of these would name the folder itself or its parent instead of something inside it.
    return name == "." || name == ".." ? std::string() : name;
}

}  // namespace

// What loading a component resets before the bundle's values come in.
void DecorationItem::ApplyComponentDefaults(Content& content) {
    // Fields not listed here, such as the label, the voice and the marker positions, keep their
    // earlier values until the bundle or the movie replaces them.
    content.canFlip = true;
    content.x = 400;
    content.y = 300;
    content.scaleX = 100;
    content.scaleY = 100;
    content.rotation = 0;
    content.flipped = false;
    content.text = "Text";
    content.triggerMode = 0;
    content.delaySeconds = 0;
    content.loopSound = false;
    // TakeBundleEntry copies a colour only when its flag is set, so without flags the first colour
    // stays black and the second stays white.
    content.hasColor1 = false;
    content.color1 = 0;
    content.hasColor2 = false;
    content.color2 = 0xFFFFFF;
    content.hasTextOption = true;
    content.hasEditableText = true;
    content.hasMoreSettings = true;
    content.textOption = 1;
    content.componentMovie.clear();
}

// Runs after ApplyComponentDefaults, because what the entry leaves out must already hold its
// default. The kind set here decides in TakeMoviePlaces what is looked for in the movie.
void DecorationItem::TakeBundleEntry(Content& content, const ClipEntry& entry) {
    content.subKind = static_cast<DecorationSubKind>(entry.entryKind);
    content.hasColor1 = entry.hasColor1;
    if (entry.hasColor1) {
        content.color1 = entry.color1;
    }
    content.hasColor2 = entry.hasColor2;
    if (entry.hasColor2) {
        content.color2 = entry.color2;
    }
    content.hasTextOption = entry.alignmentAllowed;
    content.hasEditableText = entry.textEditable;
    content.hasMoreSettings = entry.moreSettings;
    content.canFlip = entry.canFlip;
    content.hasTextLabel = entry.hasInput;
    // An entry without an input leaves the text at the default "Text".
    if (entry.hasInput) {
        content.textLabel = entry.inputLabel;
        content.defaultText = entry.inputDefaultText;
        content.text = entry.inputDefaultText;
    }
}

// The placeholders and the MP3 sound of a bubble's or a sound's movie.
void DecorationItem::TakeMoviePlaces(Content& content) {
    // A movie that can't be attached ends the search without failing the load.
    SwfReplacer replacer;
    if (!replacer.AttachMovie(content.componentMovie)) {
        return;
    }
    if (content.subKind == DecorationSubKind::Bubble) {
        // This is a first choice for a bubble; the scan below replaces it when it meets a
        // placeholder named kTextValueMarkerName.
        if (const auto marker = replacer.FindTextMarker()) {
            content.textMarkerPosition = marker->textPosition;
        }
    }
    if (content.subKind != DecorationSubKind::Bubble && !HasSoundTrack(content.subKind)) {
        return;
    }
    // No placeholder lies at -1, so a marker that the scan does not find stays out of the sets of
    // FindComponentPlaces, and BuildComponentMovie writes nothing for it.
    content.typeMarkerPosition = -1;
    content.delayMarkerPosition = -1;
    std::vector<SwfTagRecord> records;
    replacer.ScanTags(records, {.texts = true, .sounds = true});
    for (SwfTagRecord& record : records) {
        if (record.type == SwfRecordType::Sound) {
            content.soundTagPosition = record.tagPosition;
            // The record is a local copy that is not used again, so its sound bytes are moved
            // instead of copied.
            content.sound = std::move(record.soundData);
        } else if (record.type != SwfRecordType::Text) {
            continue;
        } else if (EqualsNoCase(record.textName, kTypeMarkerName)) {
            content.typeMarkerPosition = record.textPosition;
        } else if (EqualsNoCase(record.textName, kDelayMarkerName)) {
            content.delayMarkerPosition = record.textPosition;
        } else if (EqualsNoCase(record.textName, kTextValueMarkerName)) {
            content.textMarkerPosition = record.textPosition;
        }
    }
}

// Builds the new content in a copy and swaps it in at the end, so a failed load leaves the
// decoration as it was and notifies nobody.
bool DecorationItem::LoadComponent(const std::string& path, int32_t variant) {
    const std::optional<ClipBundle> bundle = ClipBundle::Load(path);
    if (!bundle) {
        return false;
    }
    // A negative variant counts as 0. The bounds check follows, so a bundle without entries fails
    // even for variant 0.
    const auto index = static_cast<std::size_t>(std::max(variant, 0));
    if (index >= bundle->entries.size()) {
        return false;
    }
    Content loaded = content_;
    ApplyComponentDefaults(loaded);
    TakeBundleEntry(loaded, bundle->entries[index]);
    loaded.componentMovie = bundle->entries[index].movie;
    // The movie is kept uncompressed, so that the positions found by TakeMoviePlaces and the
    // records made later refer to the same bytes.
    if (IsCompressedSwf(loaded.componentMovie) && !UnCompressSWF(loaded.componentMovie)) {
        return false;
    }
    if (const std::optional<VoiceTrailer>& voice = bundle->voice) {
        loaded.voice = {voice->channels, voice->bytesPerSample, voice->sampleRate,
                        voice->sampleCount, voice->pcm};
        loaded.encodedSampleCount = voice->encodedSampleCount;
        loaded.soundQuality = voice->soundQuality;
        // The bundle carries the voice as PCM samples, so the MP3 is made here at the stored
        // quality. If encoding fails, the whole load fails.
        auto encoded = EncodeVoiceToMp3(loaded.voice, loaded.soundQuality);
        if (!encoded) {
            return false;
        }
        loaded.sound = std::move(encoded->mp3);
        loaded.encodedSampleCount = encoded->sampleCount;
    }
    // Needs the subKind and the uncompressed movie, so it comes after both are in place.
    TakeMoviePlaces(loaded);
    loaded.componentFile = path;
    content_ = std::move(loaded);
    NotifyChanged();
    return true;
}

// Gives the digit for the type placeholder. The previews use fixed values in place of the
// decoration's own settings; "2" equals trigger mode 1 without the added one, and "1" equals
// trigger mode 0 with it.
std::string DecorationItem::TypeText(ComponentMovieMode mode) const {
    switch (mode) {
        case ComponentMovieMode::ClickPreview:
            return "2";
        case ComponentMovieMode::ImmediatePreview:
            return "1";
        default:
            break;
    }
    // Twice the trigger mode, plus one for a sound played once.
    const int32_t once = HasSoundTrack(content_.subKind) && !content_.loopSound ? 1 : 0;
    // Trigger mode 1 with a sound that does not loop gives 1 * 2 + 1 = "3"; with a looping sound,
    // or for a bubble, it gives "2".
    return std::to_string(content_.triggerMode * 2 + once);
}

// The immediate preview starts without a wait; the click preview keeps the decoration's delay, as
// the show does.
std::string DecorationItem::DelayText(ComponentMovieMode mode) const {
    return mode == ComponentMovieMode::ImmediatePreview ? "0"
                                                        : std::to_string(content_.delaySeconds);
}

// Collects replacement records for the placeholders and the sound, then lets the replacer write
// them into a copy of the component movie. The stored movie stays untouched, so it can be built
// again in another mode.
bool DecorationItem::BuildComponentMovie(std::vector<uint8_t>& out, ComponentMovieMode mode) const {
    const Content& c = content_;
    if (c.subKind == DecorationSubKind::ClipArt) {
        // Clip art has nothing to fill in, so its movie goes out byte for byte.
        out = c.componentMovie;
        return true;
    }
    if (c.subKind != DecorationSubKind::Bubble && !HasSoundTrack(c.subKind)) {
        return false;
    }
    // From here on out is overwritten even when the method returns false, so a caller must go by
    // the result.
    out = c.componentMovie;
    SwfReplacer replacer;
    if (!replacer.AttachMovie(out)) {
        return false;
    }
    const ComponentPlaces places = FindComponentPlaces(replacer);
    const auto isText = [&](int32_t position) { return places.texts.contains(position); };
    std::vector<SwfReplaceRecord> records;
    const auto addText = [&](int32_t position, std::string text) {
        if (isText(position)) {
            records.push_back(SwfReplaceRecord::Text(position, std::move(text)));
        }
    };
    // A component being saved keeps its type and delay placeholders, so they can still be filled
    // when it is loaded into another decoration.
    const bool fillsMarkers = mode != ComponentMovieMode::Component;
    if (c.subKind == DecorationSubKind::Bubble) {
        // The values are joined without separators, which works because each colour takes exactly
        // six digits. Option 1, black, white and the text "Hi" give "1000000ffffffHi".
        addText(c.textMarkerPosition, std::to_string(c.textOption) + MovieColorText(c.color1) +
                                          MovieColorText(c.color2) + c.text);
        // A bubble gets these two values together or not at all, while a sound below gets
        // whichever placeholder its movie has.
        if (fillsMarkers && isText(c.typeMarkerPosition) && isText(c.delayMarkerPosition)) {
            addText(c.delayMarkerPosition, DelayText(mode));
            addText(c.typeMarkerPosition, TypeText(mode));
        }
    } else {
        // Other sound clips keep the sound that is already in their movie.
        if (c.subKind == DecorationSubKind::Voice && places.sounds.contains(c.soundTagPosition)) {
            const SwfSoundFormat format{SoundQualityRate(c.soundQuality), false, true};
            records.push_back(SwfReplaceRecord::Sound(
                c.soundTagPosition, format, static_cast<uint32_t>(std::max(c.encodedSampleCount, 0)),
                c.sound));
        }
        if (fillsMarkers) {
            addText(c.delayMarkerPosition, DelayText(mode));
            addText(c.typeMarkerPosition, TypeText(mode));
        }
    }
    // The records were added by meaning, not by place: the delay goes in before the type wherever
    // the two lie in the movie.
    SortReplaceRecordsByPosition(records);
    return replacer.ReplaceJpeg(records, {}, &out, {.withTexts = true, .keepFrameRate = true});
}

// Builds the movie, reads it as one sprite and renumbers its ids from nextId, so several
// decorations can share the show's movie without clashing ids. Returns nothing when any of these
// steps fails.
std::optional<std::vector<uint8_t>> DecorationItem::BuildSpriteBody(int32_t& nextId, bool preview) {
    std::vector<uint8_t> movie;
    if (!BuildComponentMovie(movie, preview ? ComponentMovieMode::ClickPreview
                                            : ComponentMovieMode::Show)) {
        return std::nullopt;
    }
    SwfReplacer reader;
    std::vector<SwfTagRecord> sprite;
    if (!reader.AttachMovie(movie) || !reader.ReadMovieAsSprite(sprite) || sprite.empty()) {
        return std::nullopt;
    }
    std::vector<uint8_t> body = std::move(sprite.front().spriteBody);
    SwfReplacer renumberer;
    int32_t maxId = 0;
    if (!renumberer.AttachMovie(body) || !renumberer.RenumberIds(nextId, maxId)) {
        return std::nullopt;
    }
    // The renumbering changes body in place, so the reader lets go of it before it is copied and
    // returned.
    renumberer.DetachMovie();
    builtSpriteBody_ = body;
    // The next sprite starts after the highest id used here: when that is 47, nextId becomes 48.
    nextId = maxId + 1;
    return body;
}

bool DecorationItem::SaveAsComponent(const std::vector<uint8_t>& thumbnail,
                                     const std::string& category, const std::string& title) const {
    // The reduced names build the path, so the bundle stays inside the clip-art folder; a category
    // "../Party" becomes "Party". The header below keeps both texts as typed.
    const std::string categoryName = PlainComponentName(category);
    const std::string fileTitle = PlainComponentName(title);
    ClipEntry entry;
    // The names are checked before the movie is built and before any folder is made, so an
    // unusable name leaves nothing on disk.
    if (categoryName.empty() || fileTitle.empty() ||
        !BuildComponentMovie(entry.movie, ComponentMovieMode::Component)) {
        return false;
    }
    ClipBundle bundle;
    bundle.header = {kComponentBundleVersion, title, category,
                     static_cast<ClipKind>(content_.subKind), ComponentKind::None};
    entry.color1 = 0;
    entry.color2 = 0;
    entry.alignmentAllowed = false;
    entry.textEditable = false;
    entry.moreSettings = true;
    entry.entryKind = ClipKind::RecordedVoice;
    entry.canFlip = false;
    entry.thumbnail = thumbnail;
    bundle.entries.push_back(std::move(entry));
    // Stores the PCM samples with their format, because LoadComponent makes the MP3 from them
    // again.
    if (content_.subKind == DecorationSubKind::Voice) {
        const VoiceRecording& voice = content_.voice;
        bundle.voice = VoiceTrailer{voice.channels,   voice.bytesPerSample,
                                    voice.sampleRate, voice.sampleCount,
                                    content_.encodedSampleCount, content_.soundQuality,
                                    voice.pcm};
    }
    const std::string folder = JoinPath(GetClipArtFolder(), categoryName);
    // The bundle is saved only when the folder could be made; either failure gives false.
    return CreateFolderPath(folder) && bundle.Save(JoinPath(folder, fileTitle + ".kvc"));
}

}  // namespace tarveny
