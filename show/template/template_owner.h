#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarveny {

// The show's music as the movie building puts it into a music slot. The bytes are a view
// into the document, valid until its music changes.
struct MovieMusic {
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int32_t sampleCount = 0;
    std::span<const uint8_t> mp3Bytes;
};

// What a template needs of the show document that holds it. The document implements it
// and makes itself the owner of its template; a template without an owner (template lists,
// the template creator, tests) reports changes to nobody and builds its movie from its
// items alone.
class TemplateOwner {
public:
    virtual ~TemplateOwner() = default;

    // A stored value of the show changed: the show must be saved and its movie rebuilt.
    virtual void SetModified() = 0;
    // Photos are kept as JPEGs of quality 100 rather than 90.
    virtual bool IsVeryHighQuality() const = 0;
    // The number of the show's photos.
    virtual int32_t GetPhotoCount() const = 0;
    // 0 no background component; 1, 2 and 3 the kinds of background that use one.
    virtual int32_t GetBackgroundKind() const = 0;

    // What building the show's movie asks for ----------------------------------------------

    // 3 a theme show, 4 a custom show; other values are older kinds.
    virtual int32_t GetCardType() const = 0;
    // The text the show gives the movie's variable of that name (compared without case),
    // or nothing for a name the show does not fill, whose text item keeps its own text.
    // In preview mode "auto_jump" is "10". May draw random numbers ("Transition").
    virtual std::optional<std::string> GetFlashVariableText(std::string_view name,
                                                            bool previewMode) = 0;
    // The transition code of a photo position (0-based); 6 for a position out of range.
    virtual int32_t GetPhotoTransition(int32_t photo) const = 0;
    // The music a movie built with music carries; no bytes when the show has no music of
    // its own.
    virtual MovieMusic GetMovieMusic() const = 0;
};

}  // namespace tarveny
