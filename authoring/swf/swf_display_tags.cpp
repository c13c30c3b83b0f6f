/*
 * Builds the tags that place and remove characters and define sprites and buttons. The functions
 * write fields in the order the format fixes, and input they refuse throws std::invalid_argument
 * before a tag is returned. PlaceObject2 leads with flags for its optional fields and leaves clip
 * actions to WriteClipActions. Both button tags share WriteButtonRecords, but only DefineButton2
 * needs an offset to its actions, which it reserves first and fills in once the records are
 * written.
 */
#include "authoring/swf/swf_display_tags.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace tarveny {
namespace {

// Goes over the list twice, because the union of the events stands before the first record: events
// 0x1 and 0x4 give 0x5. The first pass also does the checks, so nothing is written for a list that
// is refused.
void WriteClipActions(SwfBitWriter& writer, const std::vector<SwfClipAction>& clipActions) {
    uint32_t allEvents = 0;
    for (const SwfClipAction& action : clipActions) {
        // A record starts with its event flags, and flags of 0 would read as the end marker
        // written after the last record.
        if (action.events == 0) {
            throw std::invalid_argument("PlaceObject2: a clip action needs at least one event");
        }
        RequireEndedActions(action.actions, "PlaceObject2");
        allEvents |= action.events;
    }
    writer.WriteU16(0);  // reserved
    writer.WriteU32(allEvents);
    for (const SwfClipAction& action : clipActions) {
        // The key code byte exists only with KeyPress; otherwise keyCode is ignored. Ten action
        // bytes make a record size of 11 with it and 10 without.
        const bool keyPress = (action.events & static_cast<uint32_t>(SwfClipEvent::KeyPress)) != 0;
        writer.WriteU32(action.events);
        // The record size counts the key code too.
        writer.WriteU32(static_cast<uint32_t>(action.actions.size() + (keyPress ? 1 : 0)));
        if (keyPress) {
            writer.WriteU8(action.keyCode);
        }
        writer.WriteBytes(action.actions);
    }
    writer.WriteU32(0);  // end of clip actions
}

// The records both button tags share; the second form adds each record's colour
// transform.
void WriteButtonRecords(SwfBitWriter& writer, const std::vector<SwfButtonRecord>& records,
                        SwfTagCode code) {
    const char* name = code == SwfTagCode::DefineButton ? "DefineButton" : "DefineButton2";
    if (records.empty()) {
        throw std::invalid_argument(std::string(name) + ": a button needs at least one record");
    }
    for (const SwfButtonRecord& record : records) {
        RequireCharacterId(record.characterId, "DefineButton record");
        // The states are a record's first byte, so 0 would be taken for the end of the records.
        // The four known states fill the low four bits, hence the limit of 0x0F.
        if (record.states == 0 || record.states > 0x0F) {
            throw std::invalid_argument(std::string(name) +
                                        ": a record shows in 1 to 4 known states");
        }
        writer.WriteU8(record.states);
        writer.WriteU16(record.characterId);
        writer.WriteU16(record.depth);
        WriteMatrix(writer, record.matrix);
        if (code == SwfTagCode::DefineButton2) {
            WriteColorTransform(writer, record.colorTransform, SwfAlpha::With);
        } else if (record.colorTransform != SwfColorTransform{}) {
            throw std::invalid_argument("DefineButton: colour transforms need DefineButton2");
        }
    }
    writer.WriteU8(0);  // end of records
}

}  // namespace

SwfTag PlaceObject(uint16_t characterId, uint16_t depth, const SwfMatrix& matrix,
                   const std::optional<SwfColorTransform>& colorTransform) {
    SwfBitWriter writer;
    writer.WriteU16(RequireCharacterId(characterId, "PlaceObject"));
    writer.WriteU16(depth);
    WriteMatrix(writer, matrix);
    // No flag announces the colour transform. It has to stay last, where a reader can tell from
    // the bytes left in the tag whether it is there.
    if (colorTransform) {
        WriteColorTransform(writer, *colorTransform, SwfAlpha::Without);
    }
    return SwfTag{SwfTagCode::PlaceObject, writer.TakeBytes()};
}

SwfTag RemoveObject(uint16_t characterId, uint16_t depth) {
    SwfBitWriter writer;
    writer.WriteU16(RequireCharacterId(characterId, "RemoveObject"));
    writer.WriteU16(depth);
    return SwfTag{SwfTagCode::RemoveObject, writer.TakeBytes()};
}

SwfTag PlaceObject2(const SwfPlaceObject& place) {
    if (place.characterId) {
        RequireCharacterId(*place.characterId, "PlaceObject2");
    }
    // With move set, the character may be left out: the object already at that depth is changed.
    // Without move there would be nothing to place.
    if (!place.move && !place.characterId) {
        throw std::invalid_argument("PlaceObject2: placing a new object needs a character");
    }
    SwfBitWriter writer;
    // Eight flags fill one byte, so the depth after them starts on a byte boundary. They run in
    // the reverse order of the fields below: a new character with only a matrix gives 0x06, the
    // first flag being the high bit.
    writer.WriteFlag(!place.clipActions.empty());
    writer.WriteFlag(place.clipDepth.has_value());
    writer.WriteFlag(place.name.has_value());
    writer.WriteFlag(place.ratio.has_value());
    writer.WriteFlag(place.colorTransform.has_value());
    writer.WriteFlag(place.matrix.has_value());
    writer.WriteFlag(place.characterId.has_value());
    writer.WriteFlag(place.move);
    writer.WriteU16(place.depth);
    if (place.characterId) {
        writer.WriteU16(*place.characterId);
    }
    if (place.matrix) {
        WriteMatrix(writer, *place.matrix);
    }
    if (place.colorTransform) {
        WriteColorTransform(writer, *place.colorTransform, SwfAlpha::With);
    }
    if (place.ratio) {
        writer.WriteU16(*place.ratio);
    }
    if (place.name) {
        writer.WriteString(*place.name);
    }
    if (place.clipDepth) {
        writer.WriteU16(*place.clipDepth);
    }
    if (!place.clipActions.empty()) {
        WriteClipActions(writer, place.clipActions);
    }
    return SwfTag{SwfTagCode::PlaceObject2, writer.TakeBytes()};
}

SwfTag RemoveObject2(uint16_t depth) {
    SwfBitWriter writer;
    writer.WriteU16(depth);
    return SwfTag{SwfTagCode::RemoveObject2, writer.TakeBytes()};
}

SwfTag DefineSprite(uint16_t id, const SwfTimeline& timeline) {
    RequireCharacterId(id, "DefineSprite");
    SwfBitWriter writer;
    writer.WriteU16(id);
    // The frame count and the nested tags come from the same timeline, so they agree with each
    // other.
    writer.WriteU16(timeline.FrameCount());
    writer.WriteBytes(timeline.EncodeTags());
    return SwfTag{SwfTagCode::DefineSprite, writer.TakeBytes()};
}

SwfTag DefineButton2(uint16_t id, const std::vector<SwfButtonRecord>& records,
                     const std::vector<SwfButtonAction>& actions, bool trackAsMenu) {
    RequireCharacterId(id, "DefineButton2");
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteU8(trackAsMenu ? 1 : 0);
    // Holds the place of the action offset. The 0 stays when there are no actions, and tells a
    // reader so.
    const std::size_t actionOffsetField = writer.Size();
    writer.WriteU16(0);
    WriteButtonRecords(writer, records, SwfTagCode::DefineButton2);
    if (actions.empty()) {
        return SwfTag{SwfTagCode::DefineButton2, writer.TakeBytes()};
    }
    // The action offset counts from its own field; each condition's size from its own.
    const std::size_t actionOffset = writer.Size() - actionOffsetField;
    if (actionOffset > std::numeric_limits<uint16_t>::max()) {
        throw std::invalid_argument("DefineButton2: the records are too long for the offset of "
                                    "the condition actions");
    }
    // Known only now, as the records vary in length. The field lies at byte 3, after the id and
    // the menu flag, so 20 bytes of records give a size of 25 and an offset of 22.
    writer.PatchU16(actionOffsetField, static_cast<uint16_t>(actionOffset));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const SwfButtonAction& action = actions[i];
        RequireEndedActions(action.actions, "DefineButton2");
        // Nine transition flags and a 7-bit key code share one 16-bit field, so a larger value in
        // either would not fit.
        if (action.conditions == 0 || action.conditions > 0x01FF || action.keyCode > 127) {
            throw std::invalid_argument("DefineButton2: a condition needs known transitions");
        }
        const bool last = i + 1 == actions.size();
        // The 4 covers the size field itself and the condition field, two bytes each: 10 action
        // bytes give 14, the distance to the next condition.
        const std::size_t size = 4 + action.actions.size();
        if (size > std::numeric_limits<uint16_t>::max()) {
            throw std::invalid_argument("DefineButton2: a condition's actions are too long");
        }
        // A size of 0 marks the last condition, whose actions run to the end of the tag.
        writer.WriteU16(last ? 0 : static_cast<uint16_t>(size));
        const auto has = [&action](SwfButtonCondition condition) {
            return (action.conditions & static_cast<uint16_t>(condition)) != 0;
        };
        // The order is that of the bits in the file. These eight flags fill the first byte; the
        // key code and the ninth flag share the second, so key 13 with OverDownToIdle makes it 13
        // * 2 + 1 = 27.
        writer.WriteFlag(has(SwfButtonCondition::IdleToOverDown));
        writer.WriteFlag(has(SwfButtonCondition::OutDownToIdle));
        writer.WriteFlag(has(SwfButtonCondition::OutDownToOverDown));
        writer.WriteFlag(has(SwfButtonCondition::OverDownToOutDown));
        writer.WriteFlag(has(SwfButtonCondition::OverDownToOverUp));
        writer.WriteFlag(has(SwfButtonCondition::OverUpToOverDown));
        writer.WriteFlag(has(SwfButtonCondition::OverUpToIdle));
        writer.WriteFlag(has(SwfButtonCondition::IdleToOverUp));
        writer.WriteUnsignedBits(7, action.keyCode);
        writer.WriteFlag(has(SwfButtonCondition::OverDownToIdle));
        writer.WriteBytes(action.actions);
    }
    return SwfTag{SwfTagCode::DefineButton2, writer.TakeBytes()};
}

// With no offset or sizes, the action list simply follows the zero byte that ends the records, so
// it must be present even when there is nothing to run.
SwfTag DefineButton(uint16_t id, const std::vector<SwfButtonRecord>& records,
                    const std::vector<uint8_t>& actions) {
    RequireCharacterId(id, "DefineButton");
    SwfBitWriter writer;
    writer.WriteU16(id);
    WriteButtonRecords(writer, records, SwfTagCode::DefineButton);
    if (actions.empty()) {
        writer.WriteU8(0);  // an empty action list: End alone
    } else {
        RequireEndedActions(actions, "DefineButton");
        writer.WriteBytes(actions);
    }
    return SwfTag{SwfTagCode::DefineButton, writer.TakeBytes()};
}

}  // namespace tarveny
