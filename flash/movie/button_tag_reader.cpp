/*
 * Reads the two button tags into a ButtonCharacter: first the list of records, then the actions
 * with their conditions. Both tags share the record loop, while the actions are a single block in
 * the first tag and a chain of sized blocks in the second. Action data is kept as views into the
 * body, so the body's bytes must outlive the button.
 */
#include "flash/movie/button_tag_reader.h"

#include <string>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_button_flags.h"
#include "flash/movie/movie_format_error.h"

namespace tarveny {
namespace {

constexpr uint8_t kRecordStates = 0x0F;
constexpr uint8_t kRecordHasFilterList = 0x10;
constexpr uint8_t kRecordHasBlendMode = 0x20;

// Appends records until a zero flags byte. The position is checked after the flags and again
// before a record is stored, so a body cut short cannot add a partial record.
void ReadRecords(SwfBitReader& reader, bool withColorTransform, ButtonCharacter& button) {
    while (true) {
        const uint8_t flags = reader.ReadU8();
        RequireInside(reader, "DefineButton");
        if (flags == 0) {
            return;
        }
        if (flags & kRecordHasFilterList) {
            throw MovieFormatError("DefineButton2: filter lists are not read");
        }
        ButtonRecordEntry record;
        record.states = flags & kRecordStates;
        record.characterId = reader.ReadU16();
        record.depth = reader.ReadU16();
        record.matrix = ReadMatrix(reader);
        if (withColorTransform) {
            record.colorTransform = ReadColorTransform(reader, SwfAlpha::With);
            if (flags & kRecordHasBlendMode) {
                // The blend mode is dropped, but its byte must be consumed for the next record to
                // start at the right place.
                reader.ReadU8();
            }
        }
        RequireInside(reader, "DefineButton");
        button.records.push_back(record);
    }
}

// BUTTONCONDACTION's two flag bytes, first bit first, as SwfButtonCondition values.
uint16_t ConditionsOf(uint8_t first, uint8_t second) {
    // The order matters: entry 0 belongs to the highest bit. A first byte of 0x81 therefore gives
    // IdleToOverDown and IdleToOverUp.
    const SwfButtonCondition firstByte[] = {
        SwfButtonCondition::IdleToOverDown,   SwfButtonCondition::OutDownToIdle,
        SwfButtonCondition::OutDownToOverDown, SwfButtonCondition::OverDownToOutDown,
        SwfButtonCondition::OverDownToOverUp, SwfButtonCondition::OverUpToOverDown,
        SwfButtonCondition::OverUpToIdle,     SwfButtonCondition::IdleToOverUp,
    };
    uint16_t conditions = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (first & (0x80 >> bit)) {
            conditions |= static_cast<uint16_t>(firstByte[bit]);
        }
    }
    if (second & 0x01) {
        conditions |= static_cast<uint16_t>(SwfButtonCondition::OverDownToIdle);
    }
    return conditions;
}

}  // namespace

ButtonCharacter ButtonTagReader::ReadButton(std::span<const uint8_t> body) {
    SwfBitReader reader(body);
    ButtonCharacter button;
    ReadRecords(reader, false, button);
    // This tag has no conditions of its own, so everything after the records becomes one block
    // that runs on OverDownToOverUp.
    button.actions.push_back(ButtonConditionActions{
        static_cast<uint16_t>(SwfButtonCondition::OverDownToOverUp), 0,
        body.subspan(reader.Position())});
    return button;
}

ButtonCharacter ButtonTagReader::ReadButton2(std::span<const uint8_t> body) {
    SwfBitReader reader(body);
    ButtonCharacter button;
    button.trackAsMenu = (reader.ReadU8() & 0x01) != 0;
    // Saved before the read because the offset counts from its own field: with the field at 1, an
    // offset of 20 leads to position 21.
    const std::size_t offsetField = reader.Position();
    const uint16_t actionOffset = reader.ReadU16();
    ReadRecords(reader, true, button);
    if (actionOffset == 0) {
        return button;
    }
    // Each condition's size counts from its own field; 0 marks the last.
    std::size_t position = offsetField + actionOffset;
    while (true) {
        reader.Seek(position);
        const uint16_t size = reader.ReadU16();
        const uint8_t first = reader.ReadU8();
        const uint8_t second = reader.ReadU8();
        RequireInside(reader, "DefineButton2");
        const std::size_t end = size == 0 ? body.size() : position + size;
        // A size below 4 would end inside the block's own header and make the length below wrap
        // around. Refusing it also makes every round move forward, so the loop ends.
        if (end > body.size() || end < reader.Position()) {
            throw MovieFormatError("DefineButton2: a condition runs past the end");
        }
        // The second byte is shared: 0x41 sets OverDownToIdle by its low bit and leaves key code
        // 32.
        button.actions.push_back(ButtonConditionActions{
            ConditionsOf(first, second), static_cast<uint8_t>(second >> 1),
            body.subspan(reader.Position(), end - reader.Position())});
        if (size == 0) {
            return button;
        }
        position = end;
    }
}

}  // namespace tarveny
