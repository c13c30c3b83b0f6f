/*
 * Keeps a private copy of a sound's samples on disk and plays it back in blocks placed on a
 * timeline. The constructor copies the WAV data without its header, so byte 0 of the private file
 * is the first frame. ConvertFormat then rewrites that file once per property that changes, and
 * ReadBlock reads from whatever format is current. The format members must match the file's
 * contents at all times, as frame sizes and offsets are derived from them. The destructor deletes
 * the file.
 */
#include "media/sound_clip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/files/stdio_file.h"
#include "core/sound/pcm_resampler.h"
#include "media/wav_readers.h"

namespace tarveny {
namespace {

constexpr size_t kCopyPiece = 64 * 1024;
// Counted in frames and used by Rewrite for every kind of conversion, not just for the rate.
constexpr int64_t kRatePieceFrames = 4096;

// Returns the number of bytes written, at most what both the caller and the WAV header announce.
// The two paths must differ, because opening the target empties it before the source is read. A
// source that ends early still yields a usable shorter copy.
uint64_t CopyData(const std::string& sourcePath, const std::string& privatePath, uint64_t dataBytes) {
    StdioFile target = OpenStdioFile(privatePath, "wb");
    StdioFile source = OpenFileForReading(sourcePath);
    WavLayout layout;
    if (!target || !source || !SeekWavData(source.get(), &layout)) {
        return 0;
    }
    uint64_t left = std::min(dataBytes, layout.dataSize);
    uint64_t copied = 0;
    std::vector<uint8_t> piece(kCopyPiece);
    while (left > 0) {
        const size_t got = std::fread(piece.data(), 1, static_cast<size_t>(std::min<uint64_t>(left, piece.size())),
                                      source.get());
        if (got == 0 || !WriteAll(target.get(), piece.data(), got)) {
            break;
        }
        copied += got;
        left -= got;
    }
    // Buffered bytes may fail to reach the disk until the file is closed, so a failed close
    // discards the whole count.
    return CloseStdioFile(target) ? copied : 0;
}

// Copies instead of casting the pointer, since the bytes need not be aligned for 16-bit access. An
// odd last byte is dropped, and samples are taken in the machine's byte order.
std::vector<int16_t> ToSamples(std::span<const uint8_t> bytes) {
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

void AppendSamples(const std::vector<int16_t>& samples, std::vector<uint8_t>& out) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    out.insert(out.end(), bytes, bytes + samples.size() * sizeof(int16_t));
}

}  // namespace

SoundClip::SoundClip(int sampleRate, int channels, int bytesPerSample, int64_t start, int64_t duration,
                     ClipRepeat repeat, const std::string& sourcePath, std::string privatePath,
                     uint64_t dataBytes)
    : privatePath_(std::move(privatePath)),
      start_(start),
      duration_(duration),
      sampleRate_(sampleRate),
      channels_(channels),
      bytesPerSample_(bytesPerSample) ,
      repeat_(repeat) {
    // Uses the member, since the parameter has been moved from by now.
    const uint64_t copied = CopyData(sourcePath, privatePath_, dataBytes);
    // A partial frame at the end is not counted: 1003 bytes in 4-byte frames make 250. A failed
    // copy gives 0, for which ReadBlock returns nothing.
    totalFrames_ = FrameBytes() > 0 ? static_cast<int64_t>(copied / static_cast<uint64_t>(FrameBytes())) : 0;
}

SoundClip::~SoundClip() {
    if (!privatePath_.empty()) {
        std::remove(privatePath_.c_str());
    }
}

// Handles mono and stereo in 8 or 16 bits, and refuses to go from 16 bits to 8 or to change the
// rate of an 8-bit result. The start, duration and position are not rescaled, so they count frames
// at whatever rate is current when ReadBlock runs.
bool SoundClip::ConvertFormat(int sampleRate, int channels, int bytesPerSample) {
    const auto supported = [](int value) { return value == 1 || value == 2; };
    if (!supported(channels_) || !supported(bytesPerSample_) || !supported(channels) ||
        !supported(bytesPerSample) || sampleRate <= 0 || sampleRate_ <= 0 ||
        (bytesPerSample < bytesPerSample_) || (sampleRate != sampleRate_ && bytesPerSample != 2)) {
        return false;
    }
    // The order matters: resampling works on 16-bit samples, so widening comes before it, while
    // the channel step copes with both widths. Each step updates its own member on success, so the
    // format still describes the file if a later step fails.
    const bool converted = (channels == channels_ || ConvertChannels(channels)) &&
                           (bytesPerSample == bytesPerSample_ || ConvertToSixteenBits()) &&
                           (sampleRate == sampleRate_ || ConvertRate(sampleRate));
    std::error_code error;
    const auto bytes = std::filesystem::file_size(privatePath_, error);
    // Recounted even after a failure, because earlier steps may already have replaced the file.
    totalFrames_ = error ? 0 : static_cast<int64_t>(bytes / static_cast<uint64_t>(FrameBytes()));
    return converted;
}

bool SoundClip::ConvertChannels(int channels) {
    const int sampleBytes = bytesPerSample_;
    const bool toStereo = channels == 2;
    const bool ok = Rewrite([&](std::span<const uint8_t> frames, std::vector<uint8_t>& out) {
        if (sampleBytes == 1) {
            for (size_t i = 0; toStereo && i < frames.size(); ++i) {
                out.insert(out.end(), {frames[i], frames[i]});
            }
            for (size_t i = 0; !toStereo && i + 1 < frames.size(); i += 2) {
                // The sum is computed as int and cannot overflow: 100 and 103 give 203 >> 1 = 101.
                // The 16-bit branch divides instead, which rounds toward zero, so −3 and 0 give
                // −1.
                out.push_back(static_cast<uint8_t>((frames[i] + frames[i + 1]) >> 1));
            }
            return;
        }
        std::vector<int16_t> samples = ToSamples(frames);
        std::vector<int16_t> converted;
        for (size_t i = 0; toStereo && i < samples.size(); ++i) {
            converted.insert(converted.end(), {samples[i], samples[i]});
        }
        for (size_t i = 0; !toStereo && i + 1 < samples.size(); i += 2) {
            converted.push_back(static_cast<int16_t>((samples[i] + samples[i + 1]) / 2));
        }
        AppendSamples(converted, out);
    });
    if (ok) {
        channels_ = channels;
    }
    return ok;
}

bool SoundClip::ConvertToSixteenBits() {
    const bool ok = Rewrite([](std::span<const uint8_t> frames, std::vector<uint8_t>& out) {
        std::vector<int16_t> samples;
        samples.reserve(frames.size());
        for (const uint8_t byte : frames) {
            // Stretches 0..255 over the full signed range: 0 becomes −32768, 128 becomes 128 and
            // 255 becomes 32767.
            samples.push_back(static_cast<int16_t>(byte * 257 - 32768));
        }
        AppendSamples(samples, out);
    });
    if (ok) {
        bytesPerSample_ = 2;
    }
    return ok;
}

bool SoundClip::ConvertRate(int sampleRate) {
    // One resampler serves the whole file, so that it can carry its state from piece to piece; the
    // second callback collects what it still holds at the end. Going from 22050 to 44100 gives a
    // ratio of 2.0, and the cast prevents integer division.
    PcmResampler resampler(static_cast<double>(sampleRate) / sampleRate_, channels_);
    if (!resampler.IsValid()) {
        return false;
    }
    std::vector<int16_t> output;
    const bool ok = Rewrite(
        [&](std::span<const uint8_t> frames, std::vector<uint8_t>& out) {
            output.clear();
            resampler.Push(ToSamples(frames), output);
            AppendSamples(output, out);
        },
        [&](std::vector<uint8_t>& out) {
            output.clear();
            resampler.Finish(output);
            AppendSamples(output, out);
        });
    if (ok) {
        sampleRate_ = sampleRate;
    }
    return ok;
}

// Streams the private file through convert into a temporary file and swaps that in at the end, so
// a failed conversion leaves the old data in place. Callers change the format members after this
// returns, because FrameBytes must describe the old data while it is being read.
bool SoundClip::Rewrite(const FrameConverter& convert, const FrameFlusher& flush) {
    const std::filesystem::path privatePath(privatePath_);
    // Placed in the same directory so that the rename stays on one file system: clip.wav is
    // rewritten through clip_tmp.wav.
    const std::string temporaryPath =
        (privatePath.parent_path() / (privatePath.stem().string() + "_tmp.wav")).string();
    StdioFile source = OpenFileForReading(privatePath_);
    StdioFile target = OpenStdioFile(temporaryPath, "wb");
    if (!source || !target) {
        return false;
    }
    const size_t pieceBytes = static_cast<size_t>(kRatePieceFrames * FrameBytes());
    std::vector<uint8_t> piece(pieceBytes);
    std::vector<uint8_t> out;
    bool ok = true;
    while (ok) {
        // Rounds down to whole frames, so convert never sees a split one: 4099 bytes in 4-byte
        // frames count as 4096. A result of 0 ends the loop, after flush has had its one call.
        const size_t got = std::fread(piece.data(), 1, pieceBytes, source.get()) / FrameBytes() * FrameBytes();
        out.clear();
        if (got > 0) {
            convert(std::span(piece).first(got), out);
        } else if (flush) {
            flush(out);
        }
        ok = WriteAll(target.get(), out.data(), out.size());
        if (got == 0) {
            break;
        }
    }
    // Closed before the rename, as some platforms refuse to replace a file that is open.
    source.reset();
    std::error_code error;
    if (!CloseStdioFile(target) || !ok) {
        std::filesystem::remove(temporaryPath, error);
        return false;
    }
    std::filesystem::rename(temporaryPath, privatePath_, error);
    if (error) {
        std::filesystem::remove(temporaryPath, error);
        return false;
    }
    return true;
}

std::vector<uint8_t> SoundClip::ReadBlock(int64_t frames) {
    const int64_t position = position_;
    // Advances even when nothing is returned, which keeps the clip in step with the timeline while
    // it is silent.
    position_ += frames;
    // A block that ends where the clip starts holds none of it: counting it as sounding
    // would scale the mix down for nothing.
    const int frameBytes = FrameBytes();
    // Ruling out an empty clip here also protects the modulo below from a zero divisor.
    if (frames <= 0 || frameBytes <= 0 || totalFrames_ <= 0 || position >= start_ + duration_ ||
        position + frames <= start_ || (!IsLooping() && position >= start_ + totalFrames_)) {
        return {};
    }
    // Filled with silence first, which is 128 for unsigned 8-bit samples and 0 for 16-bit ones, so
    // that parts not read stay silent.
    std::vector<uint8_t> block(static_cast<size_t>(frames * frameBytes), bytesPerSample_ == 1 ? 128 : 0);
    int64_t offset = std::max<int64_t>(position - start_, 0) % totalFrames_;
    int64_t at = std::max<int64_t>(start_ - position, 0);
    // For a looping clip of 100 frames with start 100 and duration 250, a first block of 300
    // frames gets at = 100 and toFill = 200, read in two passes. The next block begins at 300 and
    // gets toFill = 350 − 300 = 50, the rest staying silent.
    int64_t toFill = start_ + duration_ < position + frames ? start_ + duration_ - position - at : frames - at;
    // Opened anew for each block, so no handle is held between calls that would get in the way of
    // replacing the file.
    StdioFile file = OpenFileForReading(privatePath_);
    while (file && toFill > 0) {
        const int64_t count = std::min(toFill, totalFrames_ - offset);
        if (!SeekStdioFile(file.get(), static_cast<uint64_t>(offset * frameBytes)) ||
            std::fread(block.data() + at * frameBytes, static_cast<size_t>(frameBytes),
                       static_cast<size_t>(count), file.get()) != static_cast<size_t>(count)) {
            // A failed seek or short read ends the filling, but the block is still returned at
            // full length.
            break;
        }
        at += count;
        toFill -= count;
        if (!IsLooping()) {
            break;
        }
        offset = 0;
    }
    return block;
}

}  // namespace tarveny
