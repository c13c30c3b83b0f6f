#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny::test {

struct MovieSound {
    uint8_t formatFlags = 0;
    std::vector<uint8_t> data;
};

// The sounds of an exported movie (the SWF bytes), as the movie model reads them.
std::vector<MovieSound> MovieSounds(std::span<const uint8_t> movie);

// True when one of the sounds ends with the bytes: the show's MP3 carried as it is.
bool CarriesSoundUnchanged(const std::vector<MovieSound>& sounds, std::span<const uint8_t> mp3);

}  // namespace tarveny::test
