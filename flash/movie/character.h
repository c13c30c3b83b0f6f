#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/swf/swf_records.h"
#include "flash/movie/bitmap_character.h"
#include "flash/movie/morph_shape_character.h"
#include "flash/movie/shape_character.h"
#include "flash/movie/text_characters.h"
#include "flash/movie/timeline.h"

namespace tarveny {

// DefineSprite: a timeline of its own.
struct SpriteCharacter {
    Timeline timeline;
};

// One character of a button, shown in the states of its flags (SwfButtonState).
struct ButtonRecordEntry {
    uint8_t states = 0;
    uint16_t characterId = 0;
    uint16_t depth = 0;
    SwfMatrix matrix;
    SwfColorTransform colorTransform;
};

// Actions a button runs on its transitions (SwfButtonCondition values).
struct ButtonConditionActions {
    uint16_t conditions = 0;
    uint8_t keyCode = 0;
    std::span<const uint8_t> actions;
};

// DefineButton and DefineButton2, with what DefineButtonCxform and DefineButtonSound add.
struct ButtonCharacter {
    bool trackAsMenu = false;
    std::vector<ButtonRecordEntry> records;
    std::vector<ButtonConditionActions> actions;
    std::optional<SwfColorTransform> colorTransform;  // DefineButtonCxform, without alpha
    std::span<const uint8_t> sounds;                  // DefineButtonSound's body after the id
};

// DefineSound: the format byte (format, rate, size, channels), the samples per channel and
// the data as stored.
struct SoundCharacter {
    uint8_t formatFlags = 0;
    uint32_t sampleCount = 0;
    std::span<const uint8_t> data;
};

// Every kind of character of the dictionary. Characters are data only; a player makes
// display objects of them.
using Character =
    std::variant<std::unique_ptr<ShapeCharacter>, std::unique_ptr<BitmapCharacter>,
                 std::unique_ptr<FontCharacter>, std::unique_ptr<TextCharacter>,
                 std::unique_ptr<EditTextCharacter>, std::unique_ptr<SpriteCharacter>,
                 std::unique_ptr<ButtonCharacter>, std::unique_ptr<SoundCharacter>,
                 std::unique_ptr<MorphShapeCharacter>>;

}  // namespace tarveny
