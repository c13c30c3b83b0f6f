#include "media/wav_compression.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "core/files/stdio_file.h"
#include "media/pcm_resampler.h"
#include "media/wav_readers.h"
#include "media/wave_file.h"

namespace tarveny {
namespace {

constexpr size_t kPieceBytes = 4096;

void ApplyGain(std::vector<int16_t>& samples, double gain) {
    for (int16_t& sample : samples) {
        sample = static_cast<int16_t>(sample * gain);
    }
}

void MixToMono(std::vector<int16_t>& samples) {
    const size_t frames = samples.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
    }
    samples.resize(frames);
}

class Converter {
public:
    Converter(WaveFile& output, int sourceChannels, int targetChannels, int sourceRate, int targetRate)
        : output_(output), mixToMono_(targetChannels < sourceChannels) {
        if (targetRate != sourceRate) {
            resampler_.emplace(static_cast<double>(targetRate) / sourceRate, sourceChannels);
        }
    }

    bool IsValid() const { return !resampler_ || resampler_->IsValid(); }

    bool Convert(std::vector<int16_t>& samples) {
        if (!resampler_) {
            return Write(samples);
        }
        resampled_.clear();
        resampler_->Push(samples, resampled_);
        return Write(resampled_);
    }

    bool Finish() {
        if (!resampler_) {
            return true;
        }
        resampled_.clear();
        resampler_->Finish(resampled_);
        return Write(resampled_);
    }

private:
    bool Write(std::vector<int16_t>& samples) {
        if (mixToMono_) {
            MixToMono(samples);
        }
        return output_.Write(std::span(reinterpret_cast<const uint8_t*>(samples.data()),
                                       samples.size() * sizeof(int16_t)));
    }

    WaveFile& output_;
    bool mixToMono_;
    std::optional<PcmResampler> resampler_;
    std::vector<int16_t> resampled_;
};

}  // namespace

bool CompressWavFile(const std::string& inputPath, const std::string& outputPath, int channels,
                     int sampleRate, int maxSeconds, int fadeSeconds,
                     const ProgressCallback& progress, RateLimit rateLimit) {
    StdioFile input = OpenFileForReading(inputPath);
    WavLayout layout;
    if (!input || !SeekWavData(input.get(), &layout) || layout.format.bitsPerSample != 16 ||
        layout.format.channels > 2 || channels < 1 || sampleRate <= 0) {
        return false;
    }
    const int sourceChannels = layout.format.channels;
    const auto sourceRate = static_cast<int>(layout.format.sampleRate);
    const int targetChannels = std::min(channels, sourceChannels);
    const int targetRate = rateLimit == RateLimit::AllowHigher ? sampleRate : std::min(sampleRate, sourceRate);
    const uint64_t bytesPerSecond = uint64_t{layout.BytesPerFrame()} * layout.format.sampleRate;

    uint64_t dataSize = layout.dataSize;
    std::optional<uint64_t> fadeStart;
    if (maxSeconds != -1) {
        dataSize = std::min<uint64_t>(dataSize, static_cast<uint64_t>(std::max(maxSeconds, 0)) * bytesPerSecond);
        if (maxSeconds - fadeSeconds >= 1) {
            fadeStart = static_cast<uint64_t>(maxSeconds - fadeSeconds) * bytesPerSecond;
        }
    }

    WaveFormat format;
    format.SetChannels(targetChannels);
    format.SetSampleRate(targetRate);
    WaveFile output(outputPath, format);
    Converter converter(output, sourceChannels, targetChannels, sourceRate, targetRate);
    if (!output.IsOpen() || !converter.IsValid()) {
        return false;
    }
    std::vector<uint8_t> piece(kPieceBytes);
    std::vector<int16_t> samples;
    for (uint64_t done = 0; done < dataSize;) {
        if (progress && !progress(static_cast<double>(done) / static_cast<double>(dataSize + 1) * 0.4,
                                  "Compressing music file")) {
            return false;
        }
        const auto wanted = static_cast<size_t>(std::min<uint64_t>(kPieceBytes, dataSize - done));
        const size_t got = std::fread(piece.data(), 1, wanted, input.get()) / layout.BytesPerFrame() *
                           layout.BytesPerFrame();
        if (got == 0) {
            break;
        }
        done += got;
        samples.resize(got / sizeof(int16_t));
        std::memcpy(samples.data(), piece.data(), got);
        if (fadeStart && done > *fadeStart && dataSize > *fadeStart) {
            const double gain = 1.0 - static_cast<double>(done - *fadeStart) /
                                          (static_cast<double>(dataSize - *fadeStart) * 0.5);
            ApplyGain(samples, std::max(gain, 0.0));
        }
        if (!converter.Convert(samples)) {
            return false;
        }
    }
    return converter.Finish() && output.Close();
}

}  // namespace tarveny
