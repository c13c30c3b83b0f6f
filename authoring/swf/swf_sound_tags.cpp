/*
 * Encodes the sound tags: each function checks what it can, writes a body and returns it as a
 * SwfTag. The MP3 path takes its flags byte from SwfMp3SoundFlags, which refuses rates SWF does
 * not allow, while the functions for coded data write the caller's flags and bytes unchecked. The
 * DefineSound variants share one layout of id, flags, sample count and data.
 */
#include "authoring/swf/swf_sound_tags.h"

#include <stdexcept>
#include <string>

namespace tarveny {
uint8_t SwfMp3RateCode(int32_t sampleRate) {
    // Checked before the lookup, so that 48000 Hz throws instead of getting the index of some
    // other rate.
    if (!IsSwfMp3SampleRate(sampleRate)) {
        throw std::invalid_argument("SWF sound: MP3 at " + std::to_string(sampleRate) +
                                    " Hz; only 11025, 22050 and 44100 Hz are allowed");
    }
    return static_cast<uint8_t>(NearestSoundRateIndex(sampleRate));
}

uint8_t SwfMp3SoundFlags(const Mp3Audio& audio) {
    SwfMp3RateCode(audio.sampleRate);
    // Exactly two channels count as stereo; any other number is flagged as mono.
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

SwfTag DefineSoundPcm(uint16_t id, const SwfSoundFormat& format, std::span<const int16_t> pcm) {
    RequireCharacterId(id, "DefineSound");
    const std::size_t channels = format.stereo ? 2 : 1;
    // Five values cannot be stereo and throw; empty PCM passes and gives a sample count of 0.
    if (pcm.size() % channels != 0) {
        throw std::invalid_argument("DefineSound: the PCM is not a whole number of sample frames");
    }
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteU8(UncompressedSoundFlags(format));
    // The count is per channel: eight interleaved stereo values are four samples.
    writer.WriteU32(static_cast<uint32_t>(pcm.size() / channels));
    for (const int16_t sample : pcm) {
        if (format.sixteenBit) {
            writer.WriteS16(sample);
        } else {
            // The shift keeps the sign, so -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
            writer.WriteU8(static_cast<uint8_t>((sample >> 8) + 128));
        }
    }
    return SwfTag{SwfTagCode::DefineSound, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

SwfTag DefineSoundCoded(uint16_t id, uint8_t soundFlags, uint32_t sampleCount,
                        std::span<const uint8_t> data) {
    RequireCharacterId(id, "DefineSound");
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteU8(soundFlags);
    writer.WriteU32(sampleCount);
    writer.WriteBytes(data);
    return SwfTag{SwfTagCode::DefineSound, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

SwfTag SoundStreamHeadCoded(uint8_t soundFlags, uint16_t samplesPerBlock) {
    SwfBitWriter writer;
    // Drops the format code in the high four bits and keeps rate, size and channels, so 0x2F
    // becomes 0x0F.
    writer.WriteU8(soundFlags & 0x0F);
    writer.WriteU8(soundFlags);
    writer.WriteU16(samplesPerBlock);
    return SwfTag{SwfTagCode::SoundStreamHead2, writer.TakeBytes()};
}

SwfTag SoundStreamBlockCoded(std::span<const uint8_t> data) {
    return SwfTag{SwfTagCode::SoundStreamBlock, std::vector<uint8_t>(data.begin(), data.end()),
                  SwfTagHeaderForm::Long};
}

SwfTag StartSound(uint16_t id, const SwfSoundInfo& info) {
    RequireCharacterId(id, "StartSound");
    SwfBitWriter writer;
    writer.WriteU16(id);
    WriteSwfSoundInfo(writer, info);
    return SwfTag{SwfTagCode::StartSound, writer.TakeBytes()};
}

SwfTag DefineButtonSound(uint16_t buttonId,
                         const std::array<std::optional<SwfButtonSound>, 4>& transitions) {
    RequireCharacterId(buttonId, "DefineButtonSound");
    SwfBitWriter writer;
    writer.WriteU16(buttonId);
    for (const auto& sound : transitions) {
        // All four slots are written, because a sound's position names its transition. An id of 0
        // stands for no sound and has no sound info after it, so an entry with soundId 0 is
        // written just like a missing one.
        writer.WriteU16(sound ? sound->soundId : 0);
        if (sound && sound->soundId != 0) {
            WriteSwfSoundInfo(writer, sound->info);
        }
    }
    return SwfTag{SwfTagCode::DefineButtonSound, writer.TakeBytes()};
}

}  // namespace tarveny
