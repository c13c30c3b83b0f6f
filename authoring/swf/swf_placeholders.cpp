/*
 * Builds the marker strings and the tag that can carry one. Text and variable markers share one
 * path that checks the name, assembles the marker and pads it to the room; sprite markers get the
 * same check but no padding.
 */
#include "authoring/swf/swf_placeholders.h"

#include <stdexcept>
#include <string>

#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_control_tags.h"

namespace tarveny {
namespace {

// The rewriter reads a marker's name up to ')' or a zero byte.
void RequireMarkerWord(std::string_view word) {
    // The explicit length 2 keeps the zero byte in the searched set; a plain literal would end
    // before it.
    if (word.empty() || word.find_first_of(std::string_view(")\0", 2)) != std::string_view::npos) {
        throw std::invalid_argument("marker: a name needs text without ')' or zero bytes");
    }
}

std::string PaddedMarker(std::string_view kind, std::string_view name, std::size_t room) {
    RequireMarkerWord(name);
    std::string marker = "**kv" + std::string(kind) + "(" + std::string(name) + ")";
    // "**kvtext(title)" takes 15 bytes: a room of 20 adds five blanks, a room of 14 throws. After
    // this check the resize can only lengthen the string.
    if (marker.size() > room) {
        throw std::invalid_argument("placeholder: \"" + marker + "\" needs " +
                                    std::to_string(marker.size()) + " bytes, more than its room of " +
                                    std::to_string(room));
    }
    marker.resize(room, ' ');
    return marker;
}

}  // namespace

std::string KvTextPlaceholder(std::string_view name, std::size_t room) {
    return PaddedMarker("text", name, room);
}

std::string KvVarPlaceholder(std::string_view name, std::size_t room) {
    return PaddedMarker("var", name, room);
}

// The words "start" and "startb" yield the two numbering markers rather than a sprite's own name.
std::string SpriteNameMarker(std::string_view word) {
    RequireMarkerWord(word);
    return "**kv" + std::string(word);
}

SwfTag SpriteMarkerTag(std::string_view marker) {
    SwfActionAssembler actions;
    actions.Push({SwfPushValue::String(marker)}).Action(SwfActionCode::Pop).End();
    return DoAction(actions.Assemble());
}

}  // namespace tarveny
