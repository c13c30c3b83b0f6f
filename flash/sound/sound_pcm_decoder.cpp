#include "flash/sound/sound_pcm_decoder.h"

#include <algorithm>

#include "core/sound/mp3_frames.h"
#include "flash/sound/mixed_audio.h"

namespace tarveny {
namespace {

// The codec, rate and channels of a compressed format; nothing for the others. Nellymoser
// and Speex are mono whatever the flags say, and some of them name their own rate.
struct CompressedSoundLayout {
    CompressedSoundCodec codec;
    int32_t sampleRate;
    int channels;
};

std::optional<CompressedSoundLayout> CompressedLayoutOf(const SwfSoundFlags& flags) {
    switch (flags.formatCode) {
    case kSwfSoundFormatAdpcm:
        return CompressedSoundLayout{CompressedSoundCodec::Adpcm, flags.format.sampleRate,
                                     flags.format.stereo ? 2 : 1};
    case kSwfSoundFormatNellymoser16kHz:
        return CompressedSoundLayout{CompressedSoundCodec::Nellymoser, 16000, 1};
    case kSwfSoundFormatNellymoser8kHz:
        return CompressedSoundLayout{CompressedSoundCodec::Nellymoser, 8000, 1};
    case kSwfSoundFormatNellymoser:
        return CompressedSoundLayout{CompressedSoundCodec::Nellymoser, flags.format.sampleRate, 1};
    case kSwfSoundFormatSpeex:
        return CompressedSoundLayout{CompressedSoundCodec::Speex, 16000, 1};
    default:
        return std::nullopt;
    }
}

// A compressed piece decodes to at most this much sound: a stream block stands for one
// frame, an event sound is bounded by its own stated length.
constexpr int64_t kMaxPieceSeconds = 600;

}  // namespace

SoundPcmDecoder::SoundPcmDecoder(const SwfSoundFlags& flags, int64_t maxOutputFrames,
                                 int64_t pieceSourceFrames)
    : flags_(flags),
      maxOutputSamples_(std::max<int64_t>(maxOutputFrames, 0) * kMixChannels),
      supported_(Supports(flags.formatCode)),
      sourceRate_(flags.format.sampleRate),
      pieceSourceFrames_(std::max<int64_t>(pieceSourceFrames, 0)) {
    if (flags_.formatCode == kSwfSoundFormatMp3) {
        mp3_.emplace();
        decodable_ = mp3_->IsValid();
        skipFrames_ = Mp3Decoder::kDecoderDelay;
    } else if (const auto layout = CompressedLayoutOf(flags_)) {
        sourceRate_ = layout->sampleRate;
        compressed_ = CompressedSoundDecoder::Create(layout->codec, layout->sampleRate, layout->channels);
        // Without libavcodec the sound stays silent, as a format we do not read.
        supported_ = compressed_ != nullptr;
    }
}

bool SoundPcmDecoder::Supports(uint8_t formatCode) {
    return formatCode == kSwfSoundFormatUncompressed || formatCode == kSwfSoundFormatMp3 ||
           formatCode == kSwfSoundFormatUncompressedLittleEndian ||
           CompressedLayoutOf(SwfSoundFlags{formatCode, {}}).has_value();
}

int32_t SoundPcmDecoder::SourceRateOf(const SwfSoundFlags& flags) {
    const auto layout = CompressedLayoutOf(flags);
    return layout ? layout->sampleRate : flags.format.sampleRate;
}

void SoundPcmDecoder::Skip(int64_t sourceFrames) {
    skipFrames_ += sourceFrames;
}

void SoundPcmDecoder::Decode(std::span<const uint8_t> data, std::vector<int16_t>& output) {
    if (!supported_ || !decodable_) {
        return;
    }
    std::vector<int16_t> stereo;
    if (mp3_) {
        DecodeMp3(data, stereo);
    } else if (compressed_) {
        if (data.empty()) {
            return;  // a frame without a block of the stream
        }
        DecodeCompressed(data, stereo);
    } else {
        std::vector<int16_t> interleaved;
        AppendUncompressedPcm(data, flags_.format, interleaved);
        stereo = ToStereo(interleaved, flags_.format.stereo ? 2 : 1);
    }
    Resample(stereo, output);
}

void SoundPcmDecoder::DecodeMp3(std::span<const uint8_t> data, std::vector<int16_t>& stereo) {
    // Frame by frame, so that a frame the decoder cannot decode still takes its time: after
    // a jump into a stream, the first frame's main data lay in frames never fed.
    std::size_t fed = 0;
    for (const Mp3Frame& frame : SplitMp3Frames(data)) {
        const std::size_t before = stereo.size();
        if (!DecodeMp3Piece(data.subspan(frame.offset, frame.size), stereo)) {
            return;
        }
        if (stereo.size() == before && info_.frameSize > 0) {
            stereo.resize(before + static_cast<std::size_t>(info_.frameSize) * kMixChannels, 0);
        }
        fed = frame.offset + frame.size;
    }
    // What follows the last whole frame (damaged or cut data) goes to the decoder as it is.
    if (fed < data.size()) {
        DecodeMp3Piece(data.subspan(fed), stereo);
    }
}

void SoundPcmDecoder::DecodeCompressed(std::span<const uint8_t> data, std::vector<int16_t>& stereo) {
    // What the output can still take, at the source rate, bounds the work on one piece.
    const int64_t outputFramesLeft =
        std::max<int64_t>(maxOutputSamples_ / kMixChannels, 0);
    const int64_t sourceFramesLeft = outputFramesLeft / kMixRate * sourceRate_ +
                                     (outputFramesLeft % kMixRate) * sourceRate_ / kMixRate + 1;
    const int64_t maxFrames = std::min<int64_t>(sourceFramesLeft, kMaxPieceSeconds * sourceRate_);
    std::vector<int16_t> interleaved;
    if (!compressed_->DecodePacket(data, maxFrames, interleaved)) {
        ++damagedPieces_;
        interleaved.assign(static_cast<std::size_t>(std::min(pieceSourceFrames_, maxFrames)) *
                               static_cast<std::size_t>(compressed_->Channels()),
                           0);
    }
    stereo = ToStereo(interleaved, compressed_->Channels());
}

bool SoundPcmDecoder::DecodeMp3Piece(std::span<const uint8_t> bytes, std::vector<int16_t>& stereo) {
    // The decoder may take new bytes without giving a frame (it parsed a header only), so
    // after the feed it is asked again until it needs more.
    int samples = mp3_->DecodeFrame(bytes, frame_, info_);
    while (true) {
        if (samples < 0) {
            decodable_ = false;
            return false;
        }
        // The frames' own rate wins over the flags', until the resampler is made.
        if (info_.sampleRate > 0 && !resampler_) {
            sourceRate_ = info_.sampleRate;
        }
        for (int index = 0; index < samples; ++index) {
            stereo.push_back(frame_.left[index]);
            stereo.push_back(frame_.right[index]);
        }
        samples = mp3_->DecodeFrame({}, frame_, info_);
        if (samples == 0) {
            return true;
        }
    }
}

void SoundPcmDecoder::Resample(std::span<const int16_t> stereo, std::vector<int16_t>& output) {
    std::vector<int16_t> silence;
    if (skipFrames_ < 0) {
        silence.assign(static_cast<std::size_t>(-skipFrames_) * kMixChannels, 0);
        silence.insert(silence.end(), stereo.begin(), stereo.end());
        stereo = silence;
        skipFrames_ = 0;
    }
    const auto skipped = std::min<int64_t>(skipFrames_, static_cast<int64_t>(stereo.size() / kMixChannels));
    skipFrames_ -= skipped;
    stereo = stereo.subspan(static_cast<std::size_t>(skipped) * kMixChannels);
    if (stereo.empty()) {
        return;
    }
    if (sourceRate_ == kMixRate) {
        Append(stereo, output);
        return;
    }
    if (!resampler_) {
        resampler_.emplace(static_cast<double>(kMixRate) / sourceRate_, kMixChannels);
    }
    std::vector<int16_t> resampled;
    resampler_->Push(stereo, resampled);
    Append(resampled, output);
}

void SoundPcmDecoder::Finish(std::vector<int16_t>& output) {
    if (resampler_) {
        std::vector<int16_t> resampled;
        resampler_->Finish(resampled);
        Append(resampled, output);
        resampler_.reset();
    }
}

void SoundPcmDecoder::Append(std::span<const int16_t> stereo, std::vector<int16_t>& output) const {
    const auto room = std::max<int64_t>(maxOutputSamples_ - static_cast<int64_t>(output.size()), 0);
    const auto taken = std::min<int64_t>(room, static_cast<int64_t>(stereo.size()));
    output.insert(output.end(), stereo.begin(), stereo.begin() + taken);
}

}  // namespace tarveny
