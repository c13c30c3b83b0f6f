#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "flash/movie/movie_model.h"

namespace tarveny {

// The event sounds of one movie (DefineSound), decoded at their first use into 16-bit
// stereo at the mixing rate and kept. MP3 data starts with its seek samples, which are
// dropped; a sound is at most its stated sample count long, and at most ten minutes. A
// format no decoder here reads, or data that does not decode, is silent and counted once;
// damaged ADPCM, Nellymoser or Speex data plays as silence of the stated length.
class EventSoundCache {
public:
    static constexpr int64_t kMaxSoundFrames = int64_t{44100} * 600;
    // Past this much decoded sound a movie's further sounds are silent (limit refused).
    static constexpr int64_t kMaxCachedBytes = int64_t{512} << 20;

    explicit EventSoundCache(std::shared_ptr<const MovieModel> model) : model_(std::move(model)) {}

    // The samples of a sound; nullptr for no sound of that id or one that stays silent.
    std::shared_ptr<const std::vector<int16_t>> Find(uint16_t soundId);
    // The samples of the DefineSound of lowest id in a movie (a sound clip's movie carries
    // one), decoded as the player plays it; nullptr when the movie has none that sounds.
    static std::shared_ptr<const std::vector<int16_t>> DecodeMovieSound(std::vector<uint8_t> movie);

    int64_t SilentSounds() const { return silentSounds_; }
    int64_t LimitRefusals() const { return limitRefusals_; }

private:
    std::shared_ptr<const std::vector<int16_t>> Decode(const SoundCharacter& sound);

    std::shared_ptr<const MovieModel> model_;
    std::unordered_map<uint16_t, std::shared_ptr<const std::vector<int16_t>>> sounds_;
    int64_t cachedBytes_ = 0;
    int64_t silentSounds_ = 0;
    int64_t limitRefusals_ = 0;
};

}  // namespace tarveny
