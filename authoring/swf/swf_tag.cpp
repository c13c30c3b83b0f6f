/*
 * Turns a SwfTag into header and body bytes, and holds the argument checks that tag encoders
 * share.
 */
#include "authoring/swf/swf_tag.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace tarveny {

void WriteTag(SwfBitWriter& writer, const SwfTag& tag) {
    // Must precede the cast below, which would cut a longer size to 32 bits.
    if (tag.body.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::invalid_argument("a tag body is limited to 4 GiB");
    }
    SwfTagHeader header{tag.code, static_cast<uint32_t>(tag.body.size()), tag.form};
    // The form is only ever raised to long; a short body that asks for the long header keeps it.
    if (header.length > kSwfShortTagMaxLength) {
        header.form = SwfTagHeaderForm::Long;
    }
    WriteTagHeader(writer, header);
    writer.WriteBytes(tag.body);
}

uint16_t RequireCharacterId(uint16_t id, std::string_view tagName) {
    if (id == 0) {
        throw std::invalid_argument(std::string(tagName) + ": character id 0 is reserved");
    }
    return id;
}

void RequireEndedActions(const std::vector<uint8_t>& actions, std::string_view tagName) {
    if (actions.empty() || actions.back() != 0) {
        throw std::invalid_argument(std::string(tagName) + ": an action list must end with End");
    }
}

}  // namespace tarveny
