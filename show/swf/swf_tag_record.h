#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/picture.h"

namespace tarveny {

// The kinds of places in a movie that a show can change. A scan reports texts,
// variables, pictures, sounds and sprites; a rewrite replaces texts, pictures, sounds and
// sprites (a variable placeholder is replaced as a text).
enum class SwfRecordType : uint8_t {
    Text = 1,  // "**kvtext(NAME)" placeholder
    Picture,   // DefineBitsJpeg2 tag
    Variable,  // "**kvvar(NAME)" placeholder
    Sound,     // MP3 DefineSound tag
    Sprite,    // DefineSprite tag
};

// One place found by a scan of SwfReplacer. Positions are byte offsets from the start of
// the movie, also for tags found inside sprites; only the fields of the record's type are
// filled. A placeholder's length counts the bytes from its first asterisk up to, not
// including, its zero byte: the room a replacement text has there.
struct SwfTagRecord {
    SwfRecordType type{};

    // Variable
    std::string variableName;
    int32_t variablePosition = 0;
    int32_t variableLength = 0;

    // Text
    std::string textName;
    int32_t textPosition = 0;
    int32_t textTagPosition = 0;  // the start of the tag that holds the placeholder
    int32_t textLength = 0;

    // Picture and sound: the start of the tag.
    int32_t tagPosition = 0;

    // Picture: where the JPEG data lies in the movie, and either a copy of it (when asked
    // for) or the picture decoded from it (empty when it does not decode).
    int32_t pictureStart = 0;
    int32_t pictureLength = 0;
    std::vector<uint8_t> pictureBytes;
    std::unique_ptr<Picture> picture;

    // Sound: a copy of the MP3 data (the body after id, flags, sample count and seek).
    std::vector<uint8_t> soundData;

    // Sprite: the start of the tag, the name given by the markers, the character id and,
    // when asked for, the body after the id (frame count and inner tags).
    int32_t spritePosition = 0;
    std::string spriteName;
    int32_t spriteId = 0;
    std::vector<uint8_t> spriteBody;
};

}  // namespace tarveny
