/*
 * Splits a block of action bytes into records without copying: each payload is a view into the
 * block, so the block must outlive the records.
 */
#include "flash/avm1/action_decoder.h"

#include "core/swf/swf_bit_reader.h"

namespace tarveny {

std::optional<ActionRecord> ActionDecoder::ReadAt(std::size_t offset) const {
    if (offset >= block_.size()) {
        return std::nullopt;
    }
    SwfBitReader reader(block_, offset);
    ActionRecord record;
    const uint8_t code = reader.ReadU8();
    record.code = static_cast<SwfActionCode>(code);
    record.offset = offset;
    if (code >= kSwfFirstActionWithPayload) {
        const uint16_t length = reader.ReadU16();
        // PastEnd catches a length field that is itself cut off. For a record at offset 10 with
        // length 2, the payload starts at 13 and end is 15.
        if (reader.PastEnd() || reader.Remaining() < length) {
            return std::nullopt;
        }
        record.payload = block_.subspan(reader.Position(), length);
        reader.Skip(length);
    }
    record.end = reader.Position();
    return record;
}

std::vector<ActionRecord> ActionDecoder::ReadAll() const {
    std::vector<ActionRecord> records;
    std::size_t offset = 0;
    while (const auto record = ReadAt(offset)) {
        if (record->code == SwfActionCode::End) {
            break;
        }
        records.push_back(*record);
        // Each record takes at least its code byte, so the offset grows and the loop ends.
        offset = record->end;
    }
    return records;
}

}  // namespace tarveny
