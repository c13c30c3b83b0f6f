/*
 * Setters that narrow the caller's int to the width of the record's field and then refresh the
 * byte counts derived from it.
 */
#include "media/wave_format.h"

namespace tarveny {

void WaveFormat::SetBitsPerSample(int bits) {
    format_.bitsPerSample = static_cast<uint16_t>(bits);
    UpdateDerivedFields();
}

void WaveFormat::SetSampleRate(int rate) {
    format_.sampleRate = static_cast<uint32_t>(rate);
    UpdateDerivedFields();
}

void WaveFormat::SetChannels(int channels) {
    format_.channels = static_cast<uint16_t>(channels);
    UpdateDerivedFields();
}

AudioStreamFormat WaveFormat::GetStreamFormat() const {
    return {format_.sampleRate, format_.channels, format_.bitsPerSample};
}

void WaveFormat::UpdateDerivedFields() {
    // Comes before the byte rate, which multiplies it: 2 channels of 16 bits give 4, at 44100 Hz
    // 176400.
    format_.blockAlign = static_cast<uint16_t>(format_.channels * format_.bitsPerSample / 8);
    format_.averageBytesPerSecond = format_.sampleRate * format_.blockAlign;
}

}  // namespace tarveny
