/*
 * Pulls the sounds out of a finished movie and compares them with the music it was made from.
 */
#include "tests/output/web/movie_sounds.h"

#include <algorithm>
#include <memory>

#include "flash/movie/movie_model.h"

namespace tarveny::test {

// Tries every 16 bit id from 1. The counter is wider than the id, as a 16 bit one would wrap from
// 0xFFFF to 0 and never end. A movie that cannot be parsed gives an empty list.
std::vector<MovieSound> MovieSounds(std::span<const uint8_t> movie) {
    const std::shared_ptr<const MovieModel> model =
        MovieModel::Parse(std::vector<uint8_t>(movie.begin(), movie.end()));
    std::vector<MovieSound> sounds;
    for (uint32_t id = 1; model != nullptr && id <= 0xFFFF; ++id) {
        if (const auto* sound = model->Find<SoundCharacter>(static_cast<uint16_t>(id))) {
            sounds.push_back({sound->formatFlags, {sound->data.begin(), sound->data.end()}});
        }
    }
    return sounds;
}

bool CarriesSoundUnchanged(const std::vector<MovieSound>& sounds, std::span<const uint8_t> mp3) {
    return std::ranges::any_of(sounds, [mp3](const MovieSound& sound) {
        // Compares only the end of each sound, so bytes in front of the MP3 do not matter. The
        // size check comes first because stepping back further than the sound is long would leave
        // its data.
        return sound.data.size() >= mp3.size() &&
               std::equal(mp3.begin(), mp3.end(), sound.data.end() - static_cast<std::ptrdiff_t>(mp3.size()));
    });
}

}  // namespace tarveny::test
