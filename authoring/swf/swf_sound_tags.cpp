#include "authoring/swf/swf_sound_tags.h"

#include <stdexcept>
#include <string>

namespace tarveny {
uint8_t SwfMp3RateCode(int32_t sampleRate) {
    if (!IsSwfMp3SampleRate(sampleRate)) {
        throw std::invalid_argument("SWF sound: MP3 at " + std::to_string(sampleRate) +
                                    " Hz; only 11025, 22050 and 44100 Hz are allowed");
    }
    return static_cast<uint8_t>(NearestSoundRateIndex(sampleRate));
}

uint8_t SwfMp3SoundFlags(const Mp3Audio& audio) {
    SwfMp3RateCode(audio.sampleRate);
    return Mp3SoundFlags(SwfSoundFormat{audio.sampleRate, audio.channels == 2, true});
}

SwfTag DefineSound(uint16_t id, const Mp3Audio& audio) {
    RequireCharacterId(id, "DefineSound");
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteU8(SwfMp3SoundFlags(audio));
    writer.WriteU32(audio.sampleCount);
    writer.WriteS16(static_cast<int16_t>(audio.encoderDelay));
    writer.WriteBytes(audio.bytes);
    return SwfTag{SwfTagCode::DefineSound, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

SwfTag StartSound(uint16_t id, const SwfSoundInfo& info) {
    RequireCharacterId(id, "StartSound");
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteUnsignedBits(2, 0);
    writer.WriteFlag(info.syncStop);
    writer.WriteFlag(info.syncNoMultiple);
    writer.WriteFlag(false);  // no envelope
    writer.WriteFlag(info.loopCount.has_value());
    writer.WriteFlag(info.outPoint.has_value());
    writer.WriteFlag(info.inPoint.has_value());
    if (info.inPoint) {
        writer.WriteU32(*info.inPoint);
    }
    if (info.outPoint) {
        writer.WriteU32(*info.outPoint);
    }
    if (info.loopCount) {
        writer.WriteU16(*info.loopCount);
    }
    return SwfTag{SwfTagCode::StartSound, writer.TakeBytes()};
}

}  // namespace tarveny
