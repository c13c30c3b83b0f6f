/*
 * Decodes a movie's event sounds on demand and shares the samples with whoever plays them. Find
 * answers from the map or passes the sound to Decode, which checks format and budget, runs the
 * decoder and counts what stays silent. DecodeMovieSound does the same for a whole movie given as
 * bytes, through a temporary cache.
 */
#include "flash/sound/event_sound_cache.h"

#include <algorithm>

#include "core/swf/swf_bit_reader.h"
#include "flash/sound/mixed_audio.h"
#include "flash/sound/sound_pcm_decoder.h"

namespace tarveny {

std::shared_ptr<const std::vector<int16_t>> EventSoundCache::Find(uint16_t soundId) {
    const auto found = sounds_.find(soundId);
    if (found != sounds_.end()) {
        return found->second;
    }
    const auto* sound = model_->Find<SoundCharacter>(soundId);
    std::shared_ptr<const std::vector<int16_t>> samples = sound ? Decode(*sound) : nullptr;
    // A null result is stored too, so a silent or refused sound is neither tried nor counted
    // again.
    sounds_.emplace(soundId, samples);
    return samples;
}

std::shared_ptr<const std::vector<int16_t>> EventSoundCache::DecodeMovieSound(std::vector<uint8_t> movie) {
    const std::shared_ptr<const MovieModel> model = MovieModel::Parse(std::move(movie));
    if (!model) {
        return nullptr;
    }
    // The counter is wider than an id: a 16-bit one would wrap from 65535 to 0 and the loop would
    // not end.
    for (uint32_t id = 0; id <= UINT16_MAX; ++id) {
        if (model->Find<SoundCharacter>(static_cast<uint16_t>(id)) != nullptr) {
            return EventSoundCache(model).Find(static_cast<uint16_t>(id));
        }
    }
    return nullptr;
}

std::shared_ptr<const std::vector<int16_t>> EventSoundCache::Decode(const SoundCharacter& sound) {
    const SwfSoundFlags flags = ReadSwfSoundFlags(sound.formatFlags);
    if (!SoundPcmDecoder::Supports(flags.formatCode)) {
        ++silentSounds_;
        return nullptr;
    }
    // Checked before decoding, so the sound that crosses the budget is still kept whole and only
    // later ones are refused.
    if (cachedBytes_ >= kMaxCachedBytes) {
        ++limitRefusals_;
        return nullptr;
    }
    // The stated length at the mixing rate, in 64 bits: the count comes from the movie.
    const int64_t statedFrames = static_cast<int64_t>(sound.sampleCount) * kMixRate /
                                     std::max(SoundPcmDecoder::SourceRateOf(flags), 1) +
                                 1;
    // 11025 samples stated at 22050 Hz give 11025 * 44100 / 22050 + 1 = 22051 frames; the extra
    // one makes up for the division rounding down.
    SoundPcmDecoder decoder(flags, std::min(statedFrames, kMaxSoundFrames), sound.sampleCount);
    std::span<const uint8_t> data = sound.data;
    if (flags.formatCode == kSwfSoundFormatMp3) {
        SwfBitReader reader(data);
        // A negative seek count is taken as 0, so nothing is skipped.
        decoder.Skip(std::max<int16_t>(reader.ReadS16(), 0));
        data = data.subspan(reader.Position());
    }
    auto samples = std::make_shared<std::vector<int16_t>>();
    decoder.Decode(data, *samples);
    decoder.Finish(*samples);
    if (!decoder.IsDecodable() || samples->empty()) {
        ++silentSounds_;
        return nullptr;
    }
    if (decoder.DamagedPieces() > 0) {
        ++silentSounds_;  // silent for its length, as the movie expects it to last
    }
    samples->shrink_to_fit();
    cachedBytes_ += static_cast<int64_t>(samples->size() * sizeof(int16_t));
    return samples;
}

}  // namespace tarveny
