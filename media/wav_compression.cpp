/*
 * Converts a WAV file piece by piece: read, fade, resample, mix down, write. CompressWavFile
 * settles the target format, the length and the fade before it opens the output, then passes each
 * piece through one Converter, which keeps its resampler across pieces and must be finished after
 * the last one. The output has to be discarded on failure, because a WaveFile that is merely
 * destroyed closes itself and puts the partial result in place.
 */
#include "media/wav_compression.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "core/files/stdio_file.h"
#include "core/sound/pcm_resampler.h"
#include "media/wav_readers.h"
#include "media/wave_file.h"

namespace tarveny {
namespace {

// A multiple of the 2 or 4 bytes that a source frame can take, so a full piece never splits a
// frame: 1024 stereo frames.
constexpr size_t kPieceBytes = 4096;

void ApplyGain(std::vector<int16_t>& samples, double gain) {
    for (int16_t& sample : samples) {
        sample = static_cast<int16_t>(sample * gain);
    }
}

void MixToMono(std::vector<int16_t>& samples) {
    const size_t frames = samples.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        // Works in place, since the write index never passes the read index. The sum is computed
        // as int and cannot overflow; 100 and 201 give 150.
        samples[i] = static_cast<int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
    }
    samples.resize(frames);
}

// Mixes and resamples pieces of samples and writes them to the output.
class Converter {
public:
  Converter(int sourceChannels, int targetChannels, int sourceRate, int targetRate)
      : mixToMono_(targetChannels < sourceChannels) {
      if (targetRate != sourceRate) {
          // Resampling comes before the mix to mono, so the resampler is given the source's
          // channel count.
          resampler_.emplace(static_cast<double>(targetRate) / sourceRate, sourceChannels);
      }
  }

    bool IsValid() const { return !resampler_ || resampler_->IsValid(); }

    bool Convert(std::vector<int16_t>& samples, WaveFile& output) {
        if (!resampler_) {
            return Write(samples, output);
        }
        resampled_.clear();
        resampler_->Push(samples, resampled_);
        return Write(resampled_, output);
    }

    bool Finish(WaveFile& output) {
        if (!resampler_) {
            return true;
        }
        resampled_.clear();
        resampler_->Finish(resampled_);
        return Write(resampled_, output);
    }

private:
  bool Write(std::vector<int16_t>& samples, WaveFile& output) {
      if (mixToMono_) {
          MixToMono(samples);
      }
      return output.Write(std::span(reinterpret_cast<const uint8_t*>(samples.data()),
                                    samples.size() * sizeof(int16_t)));
  }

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
    // A mono source stays mono even when two channels are asked for.
    const int targetChannels = std::min(channels, sourceChannels);
    const int targetRate = rateLimit == RateLimit::AllowHigher ? sampleRate : std::min(sampleRate, sourceRate);
    const uint64_t bytesPerSecond = uint64_t{layout.BytesPerFrame()} * layout.format.sampleRate;

    uint64_t dataSize = layout.dataSize;
    std::optional<uint64_t> fadeStart;
    if (maxSeconds != -1) {
        // Any negative limit other than -1 counts as 0 and gives an output without samples.
        dataSize = std::min<uint64_t>(dataSize, static_cast<uint64_t>(std::max(maxSeconds, 0)) * bytesPerSecond);
        if (maxSeconds - fadeSeconds >= 1) {
            // Counted from the limit, not from the end of the file. With a limit of 30 and a fade
            // of 5 seconds it is 25 seconds, or 4410000 bytes for 16-bit stereo at 44100 Hz; a
            // source that ends before that is not faded.
            fadeStart = static_cast<uint64_t>(maxSeconds - fadeSeconds) * bytesPerSecond;
        }
    }

    Converter converter(sourceChannels, targetChannels, sourceRate, targetRate);
    if (!converter.IsValid()) {
        return false;
    }
    WaveFormat format;
    format.SetChannels(targetChannels);
    format.SetSampleRate(targetRate);
    WaveFile output(outputPath, format);
    if (!output.IsOpen()) {
        return false;
    }
    const auto fail = [&output] {
        output.Discard();
        return false;
    };
    std::vector<uint8_t> piece(kPieceBytes);
    std::vector<int16_t> samples;
    for (uint64_t done = 0; done < dataSize;) {
        // The added 1 keeps the reported value below 0.4.
        if (progress && !progress(static_cast<double>(done) / static_cast<double>(dataSize + 1) * 0.4,
                                  "Compressing music file")) {
            return fail();
        }
        const auto wanted = static_cast<size_t>(std::min<uint64_t>(kPieceBytes, dataSize - done));
        // Drops a partial frame at the end of a short read, so the channels cannot get out of
        // step.
        const size_t got = std::fread(piece.data(), 1, wanted, input.get()) / layout.BytesPerFrame() *
                           layout.BytesPerFrame();
        if (got == 0) {
            break;
        }
        done += got;
        samples.resize(got / sizeof(int16_t));
        std::memcpy(samples.data(), piece.data(), got);
        if (fadeStart && done > *fadeStart && dataSize > *fadeStart) {
            // One gain serves the whole piece, taken at the piece's end. With a fade from 25 to 30
            // seconds it is 0.5 at 26.25 and 0 at 27.5; beyond that the formula turns negative,
            // and the limit of 0 keeps the silence.
            const double gain = 1.0 - static_cast<double>(done - *fadeStart) /
                                          (static_cast<double>(dataSize - *fadeStart) * 0.5);
            ApplyGain(samples, std::max(gain, 0.0));
        }
        if (!converter.Convert(samples, output)) {
            return fail();
        }
    }
    // Finish has to come before Close, which writes the sizes and puts the file in place.
    return converter.Finish(output) ? output.Close() : fail();
}

}  // namespace tarveny
