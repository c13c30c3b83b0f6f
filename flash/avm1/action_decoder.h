#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/swf/swf_action_code.h"

namespace tarveny {

// One action of a block: its code, its payload (empty for codes below 0x80) and where it
// starts and ends within the block.
struct ActionRecord {
    SwfActionCode code = SwfActionCode::End;
    std::span<const uint8_t> payload;
    std::size_t offset = 0;
    std::size_t end = 0;  // the offset of the next record; branches count from here
};

// Reads the actions of a DoAction body, a function body or a button's or clip's action
// list. Each payload length is checked against the block: a record that runs past the
// end is not returned.
class ActionDecoder {
public:
    explicit ActionDecoder(std::span<const uint8_t> block) : block_(block) {}

    std::size_t Size() const { return block_.size(); }
    // The record at an offset; nothing at or past the end or for a truncated record.
    std::optional<ActionRecord> ReadAt(std::size_t offset) const;
    // Every record from the start up to End, the block's end or a truncated record.
    std::vector<ActionRecord> ReadAll() const;

private:
    std::span<const uint8_t> block_;
};

}  // namespace tarveny
