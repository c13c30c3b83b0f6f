/*
 * Converts between 16-bit samples and their bytes in the machine's own byte order, and builds a
 * misleading LIST chunk.
 */
#include "tests/media/sound_fixtures.h"

#include <cstring>

namespace tarveny::test {

std::vector<uint8_t> ToBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::vector<int16_t> ToSamples(const std::vector<uint8_t>& bytes) {
    // An odd last byte is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TestChunk ListChunkWithDataLetters() {
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    const std::string text("INFOICMT\x0e\0\0\0some data here", 26);
    return {"LIST", std::vector<uint8_t>(text.begin(), text.end()), std::nullopt};
}

}  // namespace tarveny::test
