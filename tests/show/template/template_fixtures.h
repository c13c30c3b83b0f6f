#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_tag.h"
#include "platform/drawing/cdc.h"
#include "show/template/quintaloe_template.h"
#include "show/template/template_owner.h"

// Documents, movies and templates for the show model's tests, made at test time with the
// project's SWF writer.
namespace tarveny::test {

// A show document stand-in that counts the changes it is told of.
class FakeTemplateOwner : public TemplateOwner {
public:
    void SetModified() override { ++modifiedCount; }
    bool IsVeryHighQuality() const override { return veryHighQuality; }
    int32_t GetPhotoCount() const override { return photoCount; }
    int32_t GetBackgroundKind() const override { return backgroundKind; }
    int32_t GetCardType() const override { return cardType; }
    std::optional<std::string> GetFlashVariableText(std::string_view, bool) override {
        return std::nullopt;
    }
    int32_t GetPhotoTransition(int32_t) const override { return 6; }
    MovieMusic GetMovieMusic() const override { return {}; }

    int modifiedCount = 0;
    int32_t cardType = 3;
    bool veryHighQuality = false;
    int32_t photoCount = 0;
    int32_t backgroundKind = 0;
};

// What a template movie holds, in this order on its one frame: a picture for each photo
// slot size, a text field with a "**kvtext(" placeholder for each text name, a field with
// a "**kvvar(" placeholder for each variable name, an MP3 sound when asked for, and a
// sprite named by a marker for each decoration word ("bground" names "kvbground").
struct TemplateMovieSpec {
    struct SlotSize {
        int width;
        int height;
    };
    std::vector<SlotSize> photoSlots = {};
    std::vector<std::string> texts = {};
    std::vector<std::string> variables = {};
    bool music = false;
    std::vector<std::string> decorations = {};
    // Photo decorations after the named ones: a "**kvstart" sprite and plain sprites after
    // it, named "1 0" to "1 4", "2 0" and on.
    int numberedDecorations = 0;
    // When set, the photo slots' pictures are of this one colour (red in the low byte) and
    // each is placed at the stage's centre, so that a player shows it there.
    std::optional<uint32_t> placedSlotColor = std::nullopt;
    SwfMovieSettings settings = {.widthPixels = 732, .heightPixels = 549};
    // Frames after the first, each with its tags (a script, labels, what it places).
    std::vector<std::vector<SwfTag>> laterFrames = {};
};

std::vector<uint8_t> MakeTemplateMovie(const TemplateMovieSpec& spec);

// A template made from a movie as the template creator makes one: an item for every place
// a scan of the movie reports, at its position (photo slots of the picture's size with it
// as template picture, texts with the variable name and a default text, picture lists,
// the music slot, decorations with the sprite's name and body), sorted by position.
std::unique_ptr<QuintaloeTemplate> MakeTemplateFromMovie(std::vector<uint8_t> movie,
                                                         TemplateOwner* owner = nullptr);
std::unique_ptr<QuintaloeTemplate> MakeTemplate(const TemplateMovieSpec& spec,
                                                TemplateOwner* owner = nullptr);

// A component movie for decorations: a small picture placed on the stage (ids 1 and up),
// a text field for each named "**kvtext(" placeholder, an MP3 sound when asked for, and
// the extra tags (ids from 100 on are free).
std::vector<uint8_t> MakeComponentMovie(const std::vector<std::string>& texts, bool sound,
                                        const std::vector<SwfTag>& extraTags = {});

// The first value of a JPEG's first quantization table (the luminance DC step), and what
// libjpeg's standard tables give at a quality: how the tests tell the quality a JPEG was
// encoded with. -1 when the JPEG has no table.
int JpegDcQuantizer(const std::vector<uint8_t>& jpeg);
int StandardDcQuantizer(int quality);

// A width x height picture of one colour (red in the low byte).
std::unique_ptr<Picture> SolidPicture(int32_t width, int32_t height, uint32_t color);

// The pixels of an area drawn in blue ink (blue well above red and green), and in dark
// grey or black ink, as the items' drawings leave them on white.
int64_t CountBlueInk(const CDC& dc, const PixelRect& area);
int64_t CountDarkInk(const CDC& dc, const PixelRect& area);

// True when every item's position points at a place of its kind in the template's movie:
// a placeholder for texts and picture lists, a DefineBitsJPEG2 for photo slots, an MP3
// DefineSound for music slots and a DefineSprite for decorations.
bool ItemsPointAtTheirPlaces(QuintaloeTemplate& target);

}  // namespace tarveny::test
