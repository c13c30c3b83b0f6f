/*
 * Encodes three short tones and derives the other seeds from them, by putting bytes in front or
 * cutting the end off. EncodeTone makes the streams and Prefixed joins a prefix to a copy of one,
 * so the plain streams stay unchanged for the list.
 */
#include "fuzz/core/sound/mp3_seeds.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/sound/mp3_encoder.h"
#include "tests/support/test_tone.h"

namespace tarveny::fuzz {
namespace {

std::vector<uint8_t> EncodeTone(int sampleRate, Mp3ChannelMode mode) {
    Mp3Encoder encoder;
    std::vector<uint8_t> bytes;
    // The order matters: the channel count is asked for only after Open has succeeded, and Finish
    // comes last, on the same vector.
    if (!encoder.Open(sampleRate, mode, 32) ||
        !encoder.Encode(test::MakeTestTone(sampleRate, encoder.GetChannels(), 0.1), bytes) ||
        !encoder.Finish(bytes)) {
        Require(false, "the seed encoder works");
    }
    return bytes;
}

std::vector<uint8_t> Prefixed(std::vector<uint8_t> prefix, const std::vector<uint8_t>& stream) {
    prefix.insert(prefix.end(), stream.begin(), stream.end());
    return prefix;
}

}  // namespace

Seeds MakeMp3Seeds() {
    const std::vector<uint8_t> mono = EncodeTone(11025, Mp3ChannelMode::Mono);
    const std::vector<uint8_t> stereo = EncodeTone(22050, Mp3ChannelMode::Stereo);
    const std::vector<uint8_t> joint = EncodeTone(44100, Mp3ChannelMode::JointStereo);
    // ID3v2.3 with a 10-byte body; the size is 7 bits per byte.
    std::vector<uint8_t> id3{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10};
    id3.resize(id3.size() + 10, ' ');
    // The album header's length counts its own six bytes.
    const std::vector<uint8_t> albumId{'A', 'i', 'D', 1, 8, 0, 'x', 'y'};
    // FF 12 lacks the sync bits. FF E0 has all eleven but names the reserved layer, so neither
    // pair starts a valid header.
    const std::vector<uint8_t> junk{0x00, 0xFF, 0x12, 0xFF, 0xE0, 0x34, 0x56};
    std::vector<uint8_t> cut = stereo;
    // Half the length drops the end of the stream, leaving a last frame whose header promises more
    // bytes than follow.
    cut.resize(cut.size() / 2);
    return {mono,
            stereo,
            joint,
            Prefixed(id3, mono),
            Prefixed(albumId, stereo),
            Prefixed(junk, mono),
            cut};
}

}  // namespace tarveny::fuzz
