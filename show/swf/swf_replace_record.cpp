/*
 * Builds replacement records and puts them in movie order. Each factory sets the type, the
 * position and the fields that type uses, and leaves the others at their defaults, so a reader of
 * a record must go by its type.
 */
#include "show/swf/swf_replace_record.h"

#include <algorithm>
#include <utility>

namespace tarveny {

SwfReplaceRecord SwfReplaceRecord::Text(int32_t placeholderPosition, std::string text) {
    SwfReplaceRecord record;
    record.type = SwfRecordType::Text;
    record.position = placeholderPosition;
    record.text = std::move(text);
    return record;
}

SwfReplaceRecord SwfReplaceRecord::Picture(int32_t tagPosition,
                                           std::span<const uint8_t> jpegBytes) {
    SwfReplaceRecord record;
    record.type = SwfRecordType::Picture;
    record.position = tagPosition;
    // Only the view is stored, while Text and Sprite move their argument into the record.
    record.data = jpegBytes;
    return record;
}

SwfReplaceRecord SwfReplaceRecord::Sound(int32_t tagPosition, const SwfSoundFormat& format,
                                         uint32_t sampleCount, std::span<const uint8_t> mp3Data) {
    SwfReplaceRecord record;
    record.type = SwfRecordType::Sound;
    record.position = tagPosition;
    record.soundFormat = format;
    record.sampleCount = sampleCount;
    record.data = mp3Data;
    return record;
}

SwfReplaceRecord SwfReplaceRecord::Sprite(int32_t tagPosition, std::vector<uint8_t> body) {
    SwfReplaceRecord record;
    record.type = SwfRecordType::Sprite;
    record.position = tagPosition;
    record.spriteBody = std::move(body);
    return record;
}

void SortReplaceRecordsByPosition(std::vector<SwfReplaceRecord>& records) {
    // Records with equal positions keep the order they were added in: positions 40 (A), 12, 40 (B)
    // become 12, 40 (A), 40 (B).
    std::stable_sort(records.begin(), records.end(),
                     [](const SwfReplaceRecord& first, const SwfReplaceRecord& second) {
                         return first.position < second.position;
                     });
}

}  // namespace tarveny
