#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/color/color_ref.h"
#include "show/template/template_item.h"
#include "show/template/voice_encoding.h"

namespace tarveny {

struct ClipEntry;

// What a decoration's component movie is.
enum class DecorationSubKind : int32_t {
    ClipArt = 0,
    Bubble = 1,     // a speech bubble or a message text
    SoundClip = 2,
    Voice = 3,      // a recorded voice
};

// Sound clips and voices carry an MP3 sound (and voices the PCM it is made from).
constexpr bool HasSoundTrack(DecorationSubKind kind) {
    return kind == DecorationSubKind::SoundClip || kind == DecorationSubKind::Voice;
}

// How BuildComponentMovie fills the "type" and "delay" placeholders of bubbles and sounds.
enum class ComponentMovieMode {
    Show = 1,          // the decoration's own trigger, loop and delay
    ClickPreview,      // type "2": shown or played on a click
    ImmediatePreview,  // type "1", delay "0": at once
    Component,         // both placeholders left as they are, for saving as a component
};

// Item kind 4: a DefineSprite of the template movie that the show replaces by a component
// movie: one of a custom show's components ("kvintro", "kvcredit", "kvbutton", "kvpframe",
// "kvlayout", "kvbground", "kvfont") or one of the ten decorations of a photo ("%d %d":
// photo number from 1, decoration 0 to 9) holding clip-art, a bubble, a text, a sound
// clip or a recorded voice.
//
// The definition (tag position, sprite value, decoration name, the template's sprite
// body) comes from the template; the content (component movie, placement, texts, colours,
// sound and voice) is the user's.
class DecorationItem : public TemplateItem {
public:
    // The placeholder names a component movie may carry, compared without case.
    static constexpr const char* kTypeMarkerName = "type";
    static constexpr const char* kDelayMarkerName = "delay";
    static constexpr const char* kTextValueMarkerName = "textval";
    static constexpr int32_t kMaxDelaySeconds = 100;

    explicit DecorationItem(QuintaloeTemplate* owner);
    // A decoration of the owner's template with every field of the other but its
    // component movie, which starts empty.
    DecorationItem(const DecorationItem& other, QuintaloeTemplate* owner);

    enum class AssignMode {
        UserContent = 1,  // everything but the definition and the active flag
        Everything,
        Definition,       // tag position, sprite value, decoration name and sprite body
    };
    void Assign(const DecorationItem& other, AssignMode mode);
    // Default placement, texts, colours, sound and voice; no content and no definition.
    // The sub-kind, the text option, the capability flags, the text label, the
    // component's default text and both sprite bodies stay.
    void Reset();
    // Empties the sound and the voice; the component movie becomes the template's sprite
    // body again. Tells the show.
    void ClearContent();
    // True when the component movie is not empty, begins with "FWS" when longer than 10
    // bytes, and differs from the sprite body.
    bool HasContent() const;

    // Components -------------------------------------------------------------------------

    // Loads entry `variant` of a component bundle file (".kvc" or ".qvc"; a negative
    // variant takes entry 0): its kind, colours, capabilities and movie (inflated when
    // compressed), the bundle's voice encoded as the sound, and the movie's placeholders
    // and MP3 sound. The decoration changes, and the show is told, only when everything
    // was read: false for a file that cannot be read, a variant past the entries, a movie
    // that cannot be inflated or a voice that cannot be encoded.
    bool LoadComponent(const std::string& path, int32_t variant);
    // Writes the decoration as a component bundle (version 7, one entry, the movie built
    // for a component, the voice) to "<clip-art folder>/<category>/<title>.kvc", category
    // and title each reduced to a plain name. False, with no file written and an old one
    // kept, when a name reduces to nothing, the movie cannot be built or the file cannot
    // be written.
    bool SaveAsComponent(const std::vector<uint8_t>& thumbnail, const std::string& category,
                         const std::string& title) const;
    // The component movie with the decoration's texts, colours and voice put into its
    // placeholders and sound, into out. False for an unknown sub-kind or when the rewrite
    // fails; out is then unspecified.
    bool BuildComponentMovie(std::vector<uint8_t>& out, ComponentMovieMode mode) const;
    // The built component movie as a sprite body whose character ids are shifted by
    // nextId; nextId moves past the largest id. Nothing (nextId unchanged) when the movie
    // cannot be built or read as a sprite, or an id would pass 65535.
    std::optional<std::vector<uint8_t>> BuildSpriteBody(int32_t& nextId, bool preview);
    // The result of the last BuildSpriteBody.
    const std::vector<uint8_t>& GetBuiltSpriteBody() const { return builtSpriteBody_; }

    // Sound and voice ----------------------------------------------------------------------

    // Encodes the voice as the sound. False, the sound unchanged, when there is no voice
    // or it cannot be encoded.
    bool EncodeVoiceMp3();
    // Reads a WAV file as the voice and encodes it; tells the show. False, nothing
    // changed, when the file cannot be read or encoded.
    bool LoadVoiceFile(const std::string& path);

    // The name shown in the decorate page's list: the component file's title, or for a
    // bubble from the "Speech Bubble" folder the start of its text ("Bubble" when empty).
    std::string GetDisplayName() const;

    // Fields (a setter that changes a value tells the show; "plain" setters do not) -------

    DecorationSubKind GetSubKind() const { return content_.subKind; }
    bool CanFlip() const { return content_.canFlip; }
    void SetCanFlip(bool canFlip) { content_.canFlip = canFlip; }  // plain
    bool IsLoopSound() const { return content_.loopSound; }
    void SetLoopSound(bool loop);
    // The byte position of the MP3 DefineSound in the component movie.
    int32_t GetSoundTagPosition() const { return content_.soundTagPosition; }
    const std::vector<uint8_t>& GetSoundBytes() const { return content_.sound; }
    const VoiceRecording& GetVoice() const { return content_.voice; }
    const std::vector<uint8_t>& GetVoicePcm() const { return content_.voice.pcm; }
    int32_t GetVoiceChannels() const { return content_.voice.channels; }
    int32_t GetVoiceBytesPerSample() const { return content_.voice.bytesPerSample; }
    int32_t GetVoiceSampleRate() const { return content_.voice.sampleRate; }
    int32_t GetVoiceSampleCount() const { return content_.voice.sampleCount; }
    int32_t GetEncodedSampleCount() const { return content_.encodedSampleCount; }
    // 0 11025 Hz, 1 22050 Hz, 2 44100 Hz. Setting another quality encodes the voice again.
    int32_t GetSoundQuality() const { return content_.soundQuality; }
    void SetSoundQuality(int32_t quality);
    bool HasColor1() const { return content_.hasColor1; }
    ColorRef GetColor1() const { return content_.color1; }
    void SetColor1(ColorRef color);
    bool HasColor2() const { return content_.hasColor2; }
    ColorRef GetColor2() const { return content_.color2; }
    void SetColor2(ColorRef color);
    // Positions of the placeholders in the component movie; -1 when it has none.
    int32_t GetTypeMarkerPos() const { return content_.typeMarkerPosition; }
    int32_t GetDelayMarkerPos() const { return content_.delayMarkerPosition; }
    int32_t GetTextMarkerPos() const { return content_.textMarkerPosition; }
    // 0 after the photo shows up, 1 when its button is clicked.
    int32_t GetTriggerMode() const { return content_.triggerMode; }
    void SetTriggerMode(int32_t mode);
    int32_t GetDelaySeconds() const { return content_.delaySeconds; }
    // Held to 0..100 first.
    void SetDelaySeconds(int32_t seconds);
    // 0, 1 or 2, handed to bubble and text movies.
    int32_t GetTextOption() const { return content_.textOption; }
    void SetTextOption(int32_t option);
    const std::string& GetText() const { return content_.text; }
    void SetText(const std::string& text);
    bool HasTextOption() const { return content_.hasTextOption; }
    bool HasEditableText() const { return content_.hasEditableText; }
    bool HasMoreSettings() const { return content_.hasMoreSettings; }
    bool HasTextLabel() const { return content_.hasTextLabel; }
    void SetHasTextLabel(bool has) { content_.hasTextLabel = has; }  // plain
    const std::string& GetTextLabel() const { return content_.textLabel; }
    void SetTextLabel(std::string label) { content_.textLabel = std::move(label); }  // plain
    const std::string& GetComponentDefaultText() const { return content_.defaultText; }
    void SetComponentDefaultText(std::string text) {  // plain
        content_.defaultText = std::move(text);
    }
    bool IsFlipped() const { return content_.flipped; }
    void SetFlipped(bool flipped);
    float GetRotation() const { return content_.rotation; }
    void SetRotation(float degrees);
    float GetX() const { return content_.x; }
    void SetX(float x);
    float GetY() const { return content_.y; }
    void SetY(float y);
    // Percentages.
    float GetScaleX() const { return content_.scaleX; }
    void SetScaleX(float scale);
    float GetScaleN() const { return content_.scaleY; }
    void SetScaleY(float scale);
    // The byte position of the DefineSprite in the template movie.
    int32_t GetTagPosition() const { return tagPosition_; }
    void SetTagPosition(int32_t position) { tagPosition_ = position; }  // plain
    int32_t GetSpriteValue() const { return spriteValue_; }
    void SetSpriteValue(int32_t value) { spriteValue_ = value; }  // plain
    const std::vector<uint8_t>& GetComponentMovieBytes() const { return content_.componentMovie; }
    // The body of the template's own DefineSprite: frame count and inner tags.
    const std::vector<uint8_t>& GetSpriteBytes() const { return spriteBody_; }
    void SetSpriteBytes(std::vector<uint8_t> body) { spriteBody_ = std::move(body); }  // plain
    const std::string& GetComponentFile() const { return content_.componentFile; }
    void SetComponentFile(const std::string& path);
    // "kvbground" and the other component names, or "%d %d" for a photo's decorations.
    const std::string& GetItemName() const { return itemName_; }
    void SetItemName(std::string name) { itemName_ = std::move(name); }  // plain

    int32_t GetPosition() const override { return tagPosition_; }
    std::unique_ptr<TemplateItem> CopyFor(QuintaloeTemplate* owner) const override;
    // Record version 17 (reads 1 to 17). Reading takes the sprite body from the
    // DefineSprite at the tag position of the owner's movie when there is one.
    void Serialize(Archive& archive, bool withUserContent, bool templateOnly,
                   int32_t version) override;

private:
    // The user's content: everything but the definition.
    struct Content {
        DecorationSubKind subKind = DecorationSubKind::ClipArt;
        bool canFlip = true;
        bool loopSound = false;
        int32_t soundTagPosition = 0;
        std::vector<uint8_t> sound;
        VoiceRecording voice;
        int32_t encodedSampleCount = 0;
        int32_t soundQuality = 0;
        bool hasColor1 = false;
        ColorRef color1 = 0;
        bool hasColor2 = false;
        ColorRef color2 = 0xFFFFFF;
        int32_t typeMarkerPosition = 0;
        int32_t delayMarkerPosition = 0;
        int32_t triggerMode = 0;
        int32_t delaySeconds = 0;
        int32_t textOption = 0;
        std::string text = "Text";
        int32_t textMarkerPosition = 0;
        bool hasTextOption = true;
        bool hasEditableText = true;
        bool hasMoreSettings = true;
        bool hasTextLabel = false;
        std::string textLabel;
        std::string defaultText;
        bool flipped = false;
        float rotation = 0;
        float x = 400;
        float y = 300;
        float scaleX = 100;
        float scaleY = 100;
        std::vector<uint8_t> componentMovie;
        std::string componentFile;
    };

    // What LoadComponent resets before a bundle's values come in, the values of a bundle's
    // entry, and the placeholders and MP3 sound of the component movie.
    static void ApplyComponentDefaults(Content& content);
    static void TakeBundleEntry(Content& content, const ClipEntry& entry);
    static void TakeMoviePlaces(Content& content);
    // Stores the value and tells the show when it differs.
    template <typename Value>
    void Change(Value& field, const Value& value);
    // The texts of the type and delay placeholders in a mode.
    std::string TypeText(ComponentMovieMode mode) const;
    std::string DelayText(ComponentMovieMode mode) const;
    void WriteRecord(Archive& archive) const;
    void ReadRecord(Archive& archive, int32_t recordVersion, int32_t templateVersion);

    int32_t tagPosition_ = 0;
    int32_t spriteValue_ = 0;
    std::string itemName_;
    std::vector<uint8_t> spriteBody_;
    std::vector<uint8_t> builtSpriteBody_;
    Content content_;
};

}  // namespace tarveny
