/*
 * Turns an MP3 file into interleaved 16-bit PCM on demand and, on top of that, into a WAV file.
 * Open has to succeed first: it finds the first frame and puts the file back there. Read then
 * hands out frames from a pending buffer, and when that runs empty DecodeMore refills it with one
 * decoded frame, reading another piece of the file only when the decoder holds nothing ready.
 */
#include "media/mp3_file_decoder.h"

#include <algorithm>
#include <cstdio>

#include "media/mp3_input.h"
#include "media/wave_file.h"

namespace tarveny {
namespace {

constexpr size_t kFilePiece = 64 * 1024;
constexpr int64_t kWavPieceFrames = 64 * 1024;

}  // namespace

bool Mp3FileDecoder::Open(const std::string& path) {
    // Until everything below has succeeded the stream counts as ended, so after a failed Open
    // DecodeMore never touches the file.
    ended_ = true;
    file_ = OpenFileForReading(path);
    int64_t firstFramePos = 0;
    // OpenMp3Input tries the stream with a decoder of its own, so decoder_ has seen no byte yet
    // and needs the file put back to the first frame's header.
    if (!file_ || !decoder_.IsValid() || OpenMp3Input(file_.get(), info_, &firstFramePos) != 0 ||
        (info_.channels != 1 && info_.channels != 2) || info_.sampleRate <= 0 ||
        !SeekStdioFile(file_.get(), static_cast<uint64_t>(Mp3FirstFrameStart(firstFramePos)))) {
        return false;
    }
    channels_ = info_.channels;
    sampleRate_ = info_.sampleRate;
    piece_.resize(kFilePiece);
    ended_ = false;
    return true;
}

int64_t Mp3FileDecoder::Read(std::vector<int16_t>& samples, int64_t frames) {
    int64_t done = 0;
    while (done < frames) {
        if (pendingStart_ == pending_.size() && !DecodeMore()) {
            break;
        }
        // What a call leaves over stays for the next one: 1152 stereo frames give 2304 samples,
        // and a caller asking for 1000 frames takes 2000 of them and leaves 152 frames.
        const int64_t available = static_cast<int64_t>(pending_.size() - pendingStart_) / channels_;
        const int64_t count = std::min(available, frames - done);
        const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(pendingStart_);
        samples.insert(samples.end(), begin, begin + count * channels_);
        pendingStart_ += static_cast<size_t>(count * channels_);
        done += count;
    }
    return done;
}

bool Mp3FileDecoder::DecodeMore() {
    pending_.clear();
    pendingStart_ = 0;
    while (!ended_) {
        // Frames already held by the decoder come first; then the next piece of the file.
        int samples = decoder_.DecodeFrame({}, frame_, info_);
        // Zero means that the decoder needs more input, while a negative result ends the stream.
        if (samples == 0) {
            const size_t got = std::fread(piece_.data(), 1, piece_.size(), file_.get());
            if (got == 0) {
                ended_ = true;
                break;
            }
            samples = decoder_.DecodeFrame(std::span(piece_).first(got), frame_, info_);
        }
        if (samples < 0) {
            ended_ = true;
            break;
        }
        if (samples > 0) {
            Interleave(samples);
            return true;
        }
    }
    return false;
}

void Mp3FileDecoder::Interleave(int samples) {
    pending_.resize(static_cast<size_t>(samples) * channels_);
    if (channels_ == 1) {
        std::copy_n(frame_.left.begin(), samples, pending_.begin());
        return;
    }
    for (int i = 0; i < samples; ++i) {
        pending_[2 * i] = frame_.left[i];
        pending_[2 * i + 1] = frame_.right[i];
    }
}

bool DecodeMp3ToWav(const std::string& mp3Path, const std::string& wavPath) {
    Mp3FileDecoder decoder;
    if (!decoder.Open(mp3Path)) {
        return false;
    }
    WaveFormat format;
    format.SetChannels(decoder.GetChannels());
    format.SetSampleRate(decoder.GetSampleRate());
    format.SetBitsPerSample(16);
    WaveFile wav(wavPath, format);
    bool ok = wav.IsOpen();
    int64_t total = 0;
    std::vector<int16_t> samples;
    while (ok) {
        samples.clear();
        const int64_t frames = decoder.Read(samples, kWavPieceFrames);
        // A decoder error also arrives here as 0 frames, so the audio decoded before it is still
        // kept.
        if (frames == 0) {
            break;
        }
        total += frames;
        ok = wav.Write(std::span(reinterpret_cast<const uint8_t*>(samples.data()),
                                 samples.size() * sizeof(int16_t)));
    }
    if (!ok || total == 0) {
        wav.Discard();
        return false;
    }
    return wav.Close();
}

}  // namespace tarveny
