/*
 * Keeps a decoration in two halves, the definition that comes from the template and the user's
 * Content, with the rules by which they are copied, reset and edited. Simple edits pass through
 * Change, which tells the show only when a value differs. Sound takes more steps: an encoding
 * depends on both the voice and the sound quality, and one that fails leaves the old sound in
 * place.
 */
#include "show/template/decoration_item.h"

#include <algorithm>
#include <utility>

#include "core/files/path_names.h"
#include "core/text/text_checks.h"
#include "core/text/utf8.h"
#include "media/wav_readers.h"
#include "core/swf/swf_compression.h"

namespace tarveny {
namespace {

constexpr std::size_t kShortestCheckedMovie = 11;
constexpr std::size_t kBubbleNameCharacters = 14;
constexpr const char* kSpeechBubbleFolder = "Speech Bubble";

// The start of a bubble's text as a list name: its first characters ("..." when there are
// more), cut at its first line break and trimmed at the end; "Bubble" when nothing is left.
std::string BubbleDisplayName(const std::string& text) {
    const std::vector<std::string_view> characters = SplitUtf8Characters(text);
    std::string name;
    for (std::size_t index = 0; index < characters.size() && index < kBubbleNameCharacters;
         ++index) {
        name += characters[index];
    }
    if (characters.size() > kBubbleNameCharacters) {
        name += "...";
    }
    // The cut comes after the dots are added, so an early line break removes them too:
    // "Hi\r\nthere everyone" has 18 characters, becomes "Hi\r\nthere ever..." and ends as "Hi".
    // Without a break, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find("\r\n"));
    const std::size_t end = name.find_last_not_of("\r\n ");
    // When only breaks and blanks are left, the search gives npos and the name is emptied, which
    // leads to "Bubble".
    name.erase(end == std::string::npos ? 0 : end + 1);
    return name.empty() ? "Bubble" : name;
}

}  // namespace

DecorationItem::DecorationItem(QuintaloeTemplate* owner)
    : TemplateItem(TemplateItemKind::Decoration, owner) {
    Reset();
}

DecorationItem::DecorationItem(const DecorationItem& other, QuintaloeTemplate* owner)
    : TemplateItem(TemplateItemKind::Decoration, owner),
      tagPosition_(other.tagPosition_),
      spriteValue_(other.spriteValue_),
      itemName_(other.itemName_),
      spriteBody_(other.spriteBody_),
      builtSpriteBody_(other.builtSpriteBody_),
      content_(other.content_) {
    // The base is built anew for the new owner, so the name and the active flag are carried over
    // by hand.
    SetName(other.GetName());
    SetActive(other.IsActive());
    content_.componentMovie.clear();
}

std::unique_ptr<TemplateItem> DecorationItem::CopyFor(QuintaloeTemplate* owner) const {
    return std::make_unique<DecorationItem>(*this, owner);
}

void DecorationItem::Assign(const DecorationItem& other, AssignMode mode) {
    // In Everything mode, Reset would wipe the source before it could be copied.
    if (&other == this) {
        return;
    }
    if (mode == AssignMode::Everything) {
        Reset();
        SetActive(other.IsActive());
    }
    if (mode != AssignMode::Definition) {
        content_ = other.content_;
    }
    // The built sprite body is not copied in any mode; the target keeps the result of its own last
    // build.
    if (mode != AssignMode::UserContent) {
        tagPosition_ = other.tagPosition_;
        spriteValue_ = other.spriteValue_;
        itemName_ = other.itemName_;
        spriteBody_ = other.spriteBody_;
    }
}

void DecorationItem::Reset() {
    // Starting from a fresh Content sends a field back to its default unless it is carried over
    // below. So canFlip, the colour flags and hasTextLabel are reset, while the label's text
    // stays.
    Content reset;
    reset.subKind = content_.subKind;
    reset.textOption = content_.textOption;
    reset.hasTextOption = content_.hasTextOption;
    reset.hasEditableText = content_.hasEditableText;
    reset.hasMoreSettings = content_.hasMoreSettings;
    // The strings can be moved out because content_ is replaced as a whole right after.
    reset.textLabel = std::move(content_.textLabel);
    reset.defaultText = std::move(content_.defaultText);
    content_ = std::move(reset);
    SetActive(true);
    tagPosition_ = 0;
    itemName_.clear();
    spriteValue_ = 0;
}

void DecorationItem::ClearContent() {
    content_.sound.clear();
    content_.voice.pcm.clear();
    // A movie equal to the sprite body does not count in HasContent, so the decoration reads as
    // empty again.
    content_.componentMovie = spriteBody_;
    NotifyChanged();
}

bool DecorationItem::HasContent() const {
    const std::vector<uint8_t>& movie = content_.componentMovie;
    if (movie.empty()) {
        return false;
    }
    // Below 11 bytes the signature is not tested and the comparison decides alone: a 10-byte movie
    // is content unless it equals the sprite body.
    if (movie.size() >= kShortestCheckedMovie && !IsPlainSwf(movie)) {
        return false;
    }
    return movie != spriteBody_;
}

bool DecorationItem::EncodeVoiceMp3() {
    auto encoded = EncodeVoiceToMp3(content_.voice, content_.soundQuality);
    if (!encoded) {
        return false;
    }
    // The sound and its sample count come from one encoding and must change together. The show is
    // not told here; SetSoundQuality does that after its call.
    content_.sound = std::move(encoded->mp3);
    content_.encodedSampleCount = encoded->sampleCount;
    return true;
}

bool DecorationItem::LoadVoiceFile(const std::string& path) {
    WavHeader header;
    std::vector<uint8_t> data;
    // The sample count is kept as an int32_t, so 2147483648 frames or more are refused before the
    // cast below.
    if (!ReadWavFile(path, header, data) || header.frames > INT32_MAX) {
        return false;
    }
    VoiceRecording voice{header.channels, header.bytesPerSample, header.sampleRate,
                         static_cast<int32_t>(header.frames), std::move(data)};
    // EncodeVoiceMp3 would need the new voice stored in content_ first; encoding the local one
    // keeps the old voice and sound when this fails.
    auto encoded = EncodeVoiceToMp3(voice, content_.soundQuality);
    if (!encoded) {
        return false;
    }
    content_.voice = std::move(voice);
    content_.sound = std::move(encoded->mp3);
    content_.encodedSampleCount = encoded->sampleCount;
    NotifyChanged();
    return true;
}

std::string DecorationItem::GetDisplayName() const {
    const std::string& file = content_.componentFile;
    // The folder that directly holds the file decides: a bubble in "Speech Bubble" is listed by
    // its text, one in another folder by its file title.
    if (content_.subKind == DecorationSubKind::Bubble &&
        EqualsNoCase(GetFileName(GetFolderPath(file)), kSpeechBubbleFolder)) {
        return BubbleDisplayName(content_.text);
    }
    return RemoveExtension(GetFileName(file));
}

// Setters -------------------------------------------------------------------------------------

template <typename Value>
void DecorationItem::Change(Value& field, const Value& value) {
    // A NaN differs from itself, so setting a float to NaN tells the show each time.
    if (field != value) {
        field = value;
        NotifyChanged();
    }
}

void DecorationItem::SetLoopSound(bool loop) {
    Change(content_.loopSound, loop);
}

void DecorationItem::SetSoundQuality(int32_t quality) {
    if (quality == content_.soundQuality) {
        return;
    }
    // The quality is stored first because EncodeVoiceMp3 reads it from content_. With no voice to
    // encode, the new quality still holds and the sound stays as it was.
    content_.soundQuality = quality;
    EncodeVoiceMp3();
    NotifyChanged();
}

void DecorationItem::SetColor1(ColorRef color) {
    Change(content_.color1, color);
}

void DecorationItem::SetColor2(ColorRef color) {
    Change(content_.color2, color);
}

void DecorationItem::SetTriggerMode(int32_t mode) {
    Change(content_.triggerMode, mode);
}

void DecorationItem::SetDelaySeconds(int32_t seconds) {
    // The value is clamped before it is compared, so 250 becomes 100 and tells the show nothing if
    // the delay was already 100.
    Change(content_.delaySeconds, std::clamp(seconds, 0, kMaxDelaySeconds));
}

void DecorationItem::SetTextOption(int32_t option) {
    Change(content_.textOption, option);
}

void DecorationItem::SetText(const std::string& text) {
    Change(content_.text, text);
}

void DecorationItem::SetFlipped(bool flipped) {
    Change(content_.flipped, flipped);
}

void DecorationItem::SetRotation(float degrees) {
    Change(content_.rotation, degrees);
}

void DecorationItem::SetX(float x) {
    Change(content_.x, x);
}

void DecorationItem::SetY(float y) {
    Change(content_.y, y);
}

void DecorationItem::SetScaleX(float scale) {
    Change(content_.scaleX, scale);
}

void DecorationItem::SetScaleY(float scale) {
    Change(content_.scaleY, scale);
}

void DecorationItem::SetComponentFile(const std::string& path) {
    Change(content_.componentFile, path);
}

}  // namespace tarveny
