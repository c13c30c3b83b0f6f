/*
 * Turns a 32-bit MPEG audio header into its raw fields and the values derived from them, such as
 * sample rate, bitrate and frame length. Decoding clears the object, checks the raw bits, and only
 * then stores fields and looks up the tables. The validity flag is set last, so a rejected header
 * leaves the object in its cleared state.
 */
#include "core/sound/mpeg_audio_header.h"

#include <cstdint>

#include "core/sound/bit_buffer.h"

namespace tarveny {
namespace {

// Layer III bitrates in kbit/s by bitrate index: MPEG-1, then MPEG-2 and 2.5
// (ISO/IEC 11172-3, 13818-3).
constexpr int kLayer3Bitrates[2][16] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
};
// Sample rates by version index and sample-rate index.
constexpr int kSampleRates[3][3] = {
    {44100, 48000, 32000},
    {22050, 24000, 16000},
    {11025, 12000, 8000},
};
constexpr int kLayer3 = 3;
constexpr int kReservedVersionBits = 1;

}  // namespace

bool MpegAudioHeader::Decode(uint32_t header) {
    Clear();
    const int sync = static_cast<int>(header >> 21);
    const int versionBits = static_cast<int>(header >> 19) & 3;
    // The two layer bits count downwards: 1 gives layer 3 and 3 gives layer 1, while 0 gives 4,
    // which the check below rejects.
    const int layer = 4 - (static_cast<int>(header >> 17) & 3);
    const int bitrateIndex = static_cast<int>(header >> 12) & 15;
    const int sampleRateIndex = static_cast<int>(header >> 10) & 3;
    // These checks also guard the lookups below: sample-rate index 3 would read past its table
    // row, and bitrate indexes 0 and 15 hold 0.
    if (sync != 0x7FF || layer != kLayer3 || bitrateIndex == 0 || bitrateIndex == 15 ||
        sampleRateIndex == 3 || versionBits == kReservedVersionBits) {
        return false;
    }
    sync_ = sync;
    versionBits_ = versionBits;
    layer_ = layer;
    // The stored value is the header bit inverted: a 0 bit gives 1.
    protection_ = ((header >> 16) & 1) == 0 ? 1 : 0;
    bitrateIndex_ = bitrateIndex;
    sampleRateIndex_ = sampleRateIndex;
    padding_ = static_cast<int>(header >> 9) & 1;
    private_ = static_cast<int>(header >> 8) & 1;
    channelMode_ = static_cast<int>(header >> 6) & 3;
    modeExtension_ = static_cast<int>(header >> 4) & 3;
    copyright_ = static_cast<int>(header >> 3) & 1;
    original_ = static_cast<int>(header >> 2) & 1;
    emphasis_ = static_cast<int>(header) & 3;

    // Version bits 3 give index 0, 2 give 1 and 0 give 2; the value 1 has already been rejected.
    versionIndex_ = (versionBits & 1) != 0 ? 0 : (versionBits & 2) != 0 ? 1 : 2;
    channels_ = channelMode_ == 3 ? 1 : 2;
    sampleRate_ = kSampleRates[versionIndex_][sampleRateIndex_];
    bitrate_ = kLayer3Bitrates[versionIndex_ == 0 ? 0 : 1][bitrateIndex_] * 1000;
    samplesPerFrame_ = versionIndex_ == 0 ? 1152 : 576;
    // Evaluated in integers in this order, as the frame length is defined.
    constexpr int64_t kSlotBits = 8;
    // For MPEG-1 at 128 kbit/s and 44100 Hz, 16000 * 1152 / 44100 truncates to 417 bytes, or 418
    // with padding, so 3344 bits.
    frameLengthBits_ = static_cast<int>(
        kSlotBits * (int64_t{bitrate_} / kSlotBits * samplesPerFrame_ / sampleRate_ + padding_));
    frameDurationMs_ = static_cast<float>(samplesPerFrame_) * 1000.0f / static_cast<float>(sampleRate_);
    valid_ = true;
    return true;
}

bool MpegAudioHeader::DecodeFrom(BitBuffer& buffer) {
    return Decode(buffer.Get32());
}

void MpegAudioHeader::Clear() {
    *this = MpegAudioHeader();
}

}  // namespace tarveny
