#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/swf/swf_bit_writer.h"
#include "core/swf/swf_records.h"
#include "core/swf/swf_tag_code.h"

namespace tarveny {

// One encoded tag: its code and body. With the short form the header is as short as the
// body allows (short below 63 bytes); with the long form it is always the long header.
struct SwfTag {
    SwfTagCode code = SwfTagCode::End;
    std::vector<uint8_t> body;
    SwfTagHeaderForm form = SwfTagHeaderForm::Short;
};

// Appends the tag's header and body.
void WriteTag(SwfBitWriter& writer, const SwfTag& tag);

// Character ids start at 1: id 0 is what readers take for "none". Throws
// std::invalid_argument naming the tag for id 0; gives the id back otherwise.
uint16_t RequireCharacterId(uint16_t id, std::string_view tagName);

// Action lists (DoAction, clip and button actions) end with the End action; throws
// std::invalid_argument naming the tag for a list that does not.
void RequireEndedActions(const std::vector<uint8_t>& actions, std::string_view tagName);

}  // namespace tarveny
