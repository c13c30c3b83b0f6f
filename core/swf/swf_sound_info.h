#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_bit_writer.h"

namespace tarveny {

// One point of a SOUNDINFO envelope: from `position44` (samples at 44100 Hz from the start
// of the sound) the channels play at level / 32768.
struct SwfSoundEnvelopePoint {
    uint32_t position44 = 0;
    uint16_t leftLevel = 32768;
    uint16_t rightLevel = 32768;

    friend bool operator==(const SwfSoundEnvelopePoint&, const SwfSoundEnvelopePoint&) = default;
};

// SOUNDINFO: how StartSound, a button or DefineButtonSound plays an event sound. In and
// out points count samples at 44100 Hz.
struct SwfSoundInfo {
    bool syncStop = false;
    bool syncNoMultiple = false;
    std::optional<uint32_t> inPoint{};
    std::optional<uint32_t> outPoint{};
    std::optional<uint16_t> loopCount{};
    std::vector<SwfSoundEnvelopePoint> envelope;

    friend bool operator==(const SwfSoundInfo&, const SwfSoundInfo&) = default;
};

// Reads a SOUNDINFO at the reader's position; a record cut short reads as far as it goes
// and leaves PastEnd() set.
SwfSoundInfo ReadSwfSoundInfo(SwfBitReader& reader);
// Writes the record; an envelope is written when it has points (at most 255 are kept).
void WriteSwfSoundInfo(SwfBitWriter& writer, const SwfSoundInfo& info);

}  // namespace tarveny
