/*
 * Hands out character ids and writes the matching definition tags into one shared timeline. The
 * defining methods get an id from Take, add their tag and return the id, so tags are added in
 * rising id order. Font looks in a map first and may add nothing.
 */
#include "content/movies/movie_dictionary.h"

#include <stdexcept>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "content/art/art_swf_shape.h"

namespace tarveny {
namespace {

const char* FontName(DeviceFont font) {
    switch (font) {
        case DeviceFont::Verdana:
            return "Verdana";
        case DeviceFont::ComicSans:
            return "Comic Sans MS";
        case DeviceFont::Arial:
            break;
    }
    // Arial breaks out of the switch to here, and a value outside the enum would land here too.
    return "Arial";
}

}  // namespace

MovieDictionary::MovieDictionary(SwfTimeline& definitions, uint16_t firstId)
    : definitions_(definitions), nextId_(firstId) {}

uint16_t MovieDictionary::Take() {
    // After 65535 is given out, nextId_ wraps to 0, which marks the ids as used up; a firstId of 0
    // throws on the first call.
    if (nextId_ == 0) {
        throw std::length_error("MovieDictionary: no character ids left");
    }
    return nextId_++;
}

uint16_t MovieDictionary::Shape(const VectorArt& art) { return Shape(SwfShapeOfArt(art)); }

uint16_t MovieDictionary::Shape(const SwfShape& shape) {
    const uint16_t id = Take();
    definitions_.Add(DefineShape(id, shape, SwfShapeVersion::Shape3));
    return id;
}

uint16_t MovieDictionary::Sprite(const SwfTimeline& body) {
    const uint16_t id = Take();
    definitions_.Add(DefineSprite(id, body));
    return id;
}

uint16_t MovieDictionary::Font(DeviceFont font) {
    const auto known = fonts_.find(font);
    if (known != fonts_.end()) {
        return known->second;
    }
    const uint16_t id = Take();
    definitions_.Add(DefineFont2(id, SwfFont{FontName(font), false, false, {}, 0, 0, 0}));
    // Remembered only once the tag is added, so an Add that throws leaves no undefined id in the
    // map.
    fonts_.emplace(font, id);
    return id;
}

uint16_t MovieDictionary::EditText(const SwfEditText& text) {
    const uint16_t id = Take();
    definitions_.Add(DefineEditText(id, text));
    return id;
}

uint16_t MovieDictionary::Jpeg(std::span<const uint8_t> jpeg) {
    const uint16_t id = Take();
    definitions_.Add(DefineBitsJpeg2(id, jpeg));
    return id;
}

uint16_t MovieDictionary::Sound(const Mp3Audio& audio) {
    const uint16_t id = Take();
    definitions_.Add(DefineSound(id, audio));
    return id;
}

}  // namespace tarveny
