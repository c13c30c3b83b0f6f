#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/swf/swf_sound_format.h"
#include "show/swf/swf_tag_record.h"

namespace tarveny {

// One replacement handed to SwfReplacer::ReplaceJpeg. Made by one of the four factory
// functions; a list of them is sorted by position before the rewrite.
//
// The JPEG and MP3 data of picture and sound records are views: the caller keeps the
// bytes alive until the rewrite is done. An empty view is allowed (a picture record
// without bytes removes its tag). Texts and sprite bodies are copied into the record.
struct SwfReplaceRecord {
    SwfRecordType type{};
    // Text: the position of the placeholder string. Picture, sound and sprite: the
    // position of the tag. The key by which the records are sorted.
    int32_t position = 0;
    std::string text;                 // Text
    std::span<const uint8_t> data;    // Picture: JPEG bytes; Sound: MP3 data
    SwfSoundFormat soundFormat;       // Sound
    uint32_t sampleCount = 0;         // Sound
    std::vector<uint8_t> spriteBody;  // Sprite: frame count and inner tags, ids renumbered

    static SwfReplaceRecord Text(int32_t placeholderPosition, std::string text);
    static SwfReplaceRecord Picture(int32_t tagPosition, std::span<const uint8_t> jpegBytes);
    static SwfReplaceRecord Sound(int32_t tagPosition, const SwfSoundFormat& format,
                                  uint32_t sampleCount, std::span<const uint8_t> mp3Data);
    static SwfReplaceRecord Sprite(int32_t tagPosition, std::vector<uint8_t> body);
};

}  // namespace tarveny
