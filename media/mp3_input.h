#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/audio/mp3_decoder.h"

namespace tarveny {

// Recognises an MP3 stream and reads up to its first frame header: skips an "AiD\1"
// album header or an ID3v2 tag, slides to the first possible frame header and feeds the
// decoder until it reports the stream's header. Returns 0 with the stream information,
// -1 when no frame is recognised or the decoder fails. The first-frame position (just
// after the header's four bytes; the frame begins 4 bytes earlier) is stored for
// GetMp3FirstFramePos and, when asked for, given back.
//
// The file form reads from the file's position, which it leaves after the bytes it
// used, and counts the position from there.
int OpenMp3Input(std::FILE* file, Mp3StreamInfo& info, int64_t* firstFramePos = nullptr);
int OpenMp3Input(std::span<const uint8_t> bytes, Mp3StreamInfo& info,
                 int64_t* firstFramePos = nullptr);

// Where the first frame begins: a frame header's bytes before the first-frame position.
int64_t Mp3FirstFrameStart(int64_t firstFramePos);

// The first-frame position that the last OpenMp3Input in the process found; -1 before.
int64_t GetMp3FirstFramePos();

}  // namespace tarveny
