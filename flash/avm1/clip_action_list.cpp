/*
 * Splits a stored clip action block into one record per handler, reading a short header and then
 * events, size and actions until the end record or a record that doesn't fit. Records read before
 * a broken one are kept.
 */
#include "flash/avm1/clip_action_list.h"

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_clip_event.h"

namespace tarveny {
namespace {

constexpr uint8_t kFirstWideEventVersion = 6;

}  // namespace

std::vector<ClipActionRecord> ReadClipActions(std::span<const uint8_t> stored, uint8_t version) {
    std::vector<ClipActionRecord> records;
    if (stored.empty()) {
        return records;
    }
    SwfBitReader reader(stored);
    const bool wide = version >= kFirstWideEventVersion;
    const auto readEvents = [&] { return wide ? reader.ReadU32() : uint32_t{reader.ReadU16()}; };
    reader.ReadU16();  // reserved
    readEvents();      // every event used
    while (!reader.AtEnd()) {
        const uint32_t events = readEvents();
        if (events == 0 || reader.PastEnd()) {
            break;
        }
        // The size is checked against the bytes left before anything is read with it.
        uint32_t size = reader.ReadU32();
        if (reader.PastEnd() || size > reader.Remaining()) {
            break;
        }
        if (events & static_cast<uint32_t>(SwfClipEvent::KeyPress)) {
            // The size includes the key byte: 5 leaves 4 bytes of actions. Taking one from 0 would
            // wrap to 4294967295.
            if (size == 0) {
                break;
            }
            reader.ReadU8();  // the key: text fields and keys take no input here
            --size;
        }
        records.push_back(ClipActionRecord{events, reader.ReadBytes(size)});
    }
    return records;
}

}  // namespace tarveny
