#include "media/mp3_info.h"

#include "core/bytes/byte_order.h"
#include "media/mp3_input.h"
#include "media/mpeg_audio_header.h"

namespace tarveny {
namespace {

constexpr int kHeaderBytes = 4;

bool IsAcceptedRate(int rate) {
    return rate == 11025 || rate == 22050 || rate == 44100;
}

}  // namespace

Mp3FrameWalk WalkMp3Frames(std::span<const uint8_t> bytes) {
    Mp3FrameWalk walk;
    MpegAudioHeader header;
    uint64_t offset = 0;
    while (bytes.size() - offset >= kHeaderBytes && header.Decode(ReadBigEndian32(&bytes[offset]))) {
        const auto frameBytes = static_cast<uint64_t>(header.GetFrameLengthBytes());
        if (frameBytes < kHeaderBytes || frameBytes > bytes.size() - offset) {
            break;
        }
        ++walk.frames;
        walk.totalSamples += header.GetSamplesPerFrame();
        offset += frameBytes;
    }
    walk.audioBytes = static_cast<int64_t>(offset);
    return walk;
}

bool GetMp3Info(std::span<const uint8_t> bytes, Mp3Info& info) {
    Mp3StreamInfo stream;
    int64_t firstFramePos = 0;
    if (OpenMp3Input(bytes, stream, &firstFramePos) != 0 || !IsAcceptedRate(stream.sampleRate)) {
        return false;
    }
    const auto frameStart = static_cast<size_t>(firstFramePos - kHeaderBytes);
    const Mp3FrameWalk walk = WalkMp3Frames(bytes.subspan(frameStart));
    if (walk.audioBytes <= 0 || walk.totalSamples <= 0) {
        return false;
    }
    info.channels = stream.channels;
    info.sampleRate = stream.sampleRate;
    info.totalSamples = walk.totalSamples;
    info.audioBytes = walk.audioBytes;
    return true;
}

}  // namespace tarveny
