/*
 * Feeds the samples to an encoder in chunks of the size it asks for and collects its output in one
 * buffer.
 */
#include "content/library/mp3_file.h"

#include <algorithm>
#include <stdexcept>

namespace tarveny {

std::vector<uint8_t> EncodeMp3File(std::span<const int16_t> pcm, int sampleRate, Mp3ChannelMode mode,
                                   int bitrateKbps) {
    Mp3Encoder encoder;
    if (!encoder.Open(sampleRate, mode, bitrateKbps)) {
        throw std::runtime_error("EncodeMp3File: the encoder refuses the rate or bit rate");
    }
    std::vector<uint8_t> file;
    const auto chunk = static_cast<std::size_t>(encoder.GetSamplesPerChunk());
    // The last chunk may be short: with a chunk of 2304, 5000 samples go in as 2304, 2304 and 392.
    for (std::size_t start = 0; start < pcm.size(); start += chunk) {
        if (!encoder.Encode(pcm.subspan(start, std::min(chunk, pcm.size() - start)), file)) {
            throw std::runtime_error("EncodeMp3File: encoding failed");
        }
    }
    // Runs for empty pcm too, when the loop does nothing.
    if (!encoder.Finish(file)) {
        throw std::runtime_error("EncodeMp3File: encoding failed");
    }
    return file;
}

}  // namespace tarveny
