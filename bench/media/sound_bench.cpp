// Speed of the sound conversions on three minutes of 44100 Hz stereo music-like sound
// (changing chords and quiet noise from a fixed seed), made and encoded at start-up.
//
// The signal files stay in a folder of their own: TARVENY_BENCH_SOUND_DIR names it when
// set (sound_ratio.py then times the reference programs on the same "signal.wav" and
// "signal.mp3"); otherwise a temporary folder is used and removed at exit.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "media/mp3_file_decoder.h"
#include "core/sound/pcm_resampler.h"
#include "media/wav_compression.h"
#include "media/wav_to_mp3.h"
#include "media/wave_file.h"
#include "platform/msvc_random.h"

namespace tarveny {
namespace {

constexpr int kSeconds = 180;
constexpr int kSignalRate = 44100;
constexpr int kChannels = 2;
constexpr int64_t kDecodePieceFrames = 64 * 1024;

// A chord every two seconds, a different one in each channel, over noise about 40 dB
// below the tones: enough change for the encoder to work as it does on music.
std::vector<int16_t> MakeSignal(int sampleRate) {
    constexpr std::array<std::array<double, 3>, 4> kChords{{
        {220.0, 277.18, 329.63},
        {196.0, 246.94, 293.66},
        {174.61, 220.0, 261.63},
        {164.81, 207.65, 246.94},
    }};
    constexpr double kToneAmplitude = 7000.0;
    constexpr int kNoiseAmplitude = 200;
    MsvcRandom random(20240611);
    const int64_t frames = int64_t{kSeconds} * sampleRate;
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames * kChannels));
    for (int64_t frame = 0; frame < frames; ++frame) {
        const double time = static_cast<double>(frame) / sampleRate;
        const auto& chord = kChords[static_cast<size_t>(frame / (2 * sampleRate)) % kChords.size()];
        for (int channel = 0; channel < kChannels; ++channel) {
            double value = 0.0;
            for (const double frequency : chord) {
                value += std::sin(2.0 * std::numbers::pi * frequency * (channel + 1) * time);
            }
            const int noise = random.Next() % (2 * kNoiseAmplitude + 1) - kNoiseAmplitude;
            samples.push_back(static_cast<int16_t>(std::lround(kToneAmplitude * value) + noise));
        }
    }
    return samples;
}

std::span<const uint8_t> AsBytes(std::span<const int16_t> samples) {
    return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size_bytes()};
}

// The signal in memory at both rates and on disc as "signal.wav" and "signal.mp3".
class SoundFiles {
public:
    static const SoundFiles& Get() {
        static const SoundFiles files;
        return files;
    }

    ~SoundFiles() {
        if (ownsFolder_) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    std::string Path(const char* name) const { return (folder_ / name).string(); }
    const std::vector<int16_t>& Signal(int sampleRate) const {
        return sampleRate == kSignalRate ? signal_ : halfRateSignal_;
    }
    bool IsReady() const { return ready_; }

private:
    SoundFiles() : signal_(MakeSignal(kSignalRate)), halfRateSignal_(MakeSignal(kSignalRate / 2)) {
        const char* chosen = std::getenv("TARVENY_BENCH_SOUND_DIR");
        if (chosen != nullptr && *chosen != '\0') {
            folder_ = chosen;
            std::filesystem::create_directories(folder_);
        } else {
            std::string pattern = std::filesystem::temp_directory_path() / "tarveny-bench-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) {
                return;
            }
            folder_ = pattern;
            ownsFolder_ = true;
        }
        WaveFormat format;
        format.SetChannels(kChannels);
        format.SetSampleRate(kSignalRate);
        WaveFile wav(Path("signal.wav"), format);
        ready_ = wav.Write(AsBytes(signal_)) && wav.Close() &&
                 EncodeWavToMp3(Path("signal.wav"), Path("signal.mp3"));
    }

    std::filesystem::path folder_;
    bool ownsFolder_ = false;
    bool ready_ = false;
    std::vector<int16_t> signal_;
    std::vector<int16_t> halfRateSignal_;
};

// The signal files, or nullptr with the benchmark marked skipped (its loop then never runs).
const SoundFiles* FilesOrSkip(benchmark::State& state) {
    const SoundFiles& files = SoundFiles::Get();
    if (!files.IsReady()) {
        state.SkipWithError("the signal files could not be written");
        return nullptr;
    }
    return &files;
}

// Seconds of sound handled per second of time: the speed as a multiple of real time.
void CountSoundSeconds(benchmark::State& state) {
    state.counters["x_real_time"] =
        benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

// Runs one file conversion per iteration; a failure ends the benchmark as an error.
template <typename Conversion>
void TimeFileConversion(benchmark::State& state, const char* failure, Conversion convert) {
    const SoundFiles* files = FilesOrSkip(state);
    for (auto _ : state) {
        if (!convert(*files)) {
            state.SkipWithError(failure);
            break;
        }
    }
    CountSoundSeconds(state);
}

void TimeMp3ToPcm(benchmark::State& state) {
    std::vector<int16_t> piece;
    TimeFileConversion(state, "the MP3 does not open", [&piece](const SoundFiles& files) {
        Mp3FileDecoder decoder;
        if (!decoder.Open(files.Path("signal.mp3"))) {
            return false;
        }
        do {
            piece.clear();
            benchmark::DoNotOptimize(piece.data());
        } while (decoder.Read(piece, kDecodePieceFrames) > 0);
        return true;
    });
}

void TimeDecodeMp3ToWav(benchmark::State& state) {
    TimeFileConversion(state, "DecodeMp3ToWav failed", [](const SoundFiles& files) {
        return DecodeMp3ToWav(files.Path("signal.mp3"), files.Path("decoded.wav"));
    });
}

void TimeCompressWavFile(benchmark::State& state) {
    const auto channels = static_cast<int>(state.range(0));
    const auto rate = static_cast<int>(state.range(1));
    TimeFileConversion(state, "CompressWavFile failed", [=](const SoundFiles& files) {
        return CompressWavFile(files.Path("signal.wav"), files.Path("compressed.wav"), channels,
                               rate, -1, 3, nullptr, RateLimit::AtMostSourceRate);
    });
}

void TimeEncodeWavToMp3(benchmark::State& state) {
    TimeFileConversion(state, "EncodeWavToMp3 failed", [](const SoundFiles& files) {
        return EncodeWavToMp3(files.Path("signal.wav"), files.Path("encoded.mp3"));
    });
}

void TimeResamplePcm16(benchmark::State& state, int fromRate, int toRate) {
    const std::vector<int16_t>& input = SoundFiles::Get().Signal(fromRate);
    const double factor = static_cast<double>(toRate) / fromRate;
    std::vector<int16_t> output(static_cast<size_t>(std::ceil(static_cast<double>(input.size()) * factor)) +
                                4 * kChannels);
    for (auto _ : state) {
        const int64_t frames = ResamplePcm16(factor, input, output, kChannels);
        benchmark::DoNotOptimize(frames);
        benchmark::ClobberMemory();
    }
    CountSoundSeconds(state);
}

// Wall-clock times, so that sound_ratio.py can set them beside the reference programs'.
BENCHMARK(TimeMp3ToPcm)->Name("Mp3ToPcm")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TimeDecodeMp3ToWav)->Name("DecodeMp3ToWav")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TimeResamplePcm16, down, kSignalRate, kSignalRate / 2)
    ->Name("ResamplePcm16/44100_to_22050")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(TimeResamplePcm16, up, kSignalRate / 2, kSignalRate)
    ->Name("ResamplePcm16/22050_to_44100")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TimeCompressWavFile)
    ->Name("CompressWavFile")
    ->ArgNames({"channels", "rate"})
    ->Args({2, 22050})
    ->Args({1, 22050})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TimeEncodeWavToMp3)->Name("EncodeWavToMp3")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
