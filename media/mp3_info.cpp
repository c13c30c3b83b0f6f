/*
 * Measures an MP3 held in memory by locating its first frame and walking the whole frames from
 * there.
 */
#include "media/mp3_info.h"

#include "core/sound/mp3_frames.h"
#include "core/swf/swf_sound_format.h"
#include "media/mp3_input.h"

namespace tarveny {

bool GetMp3Info(std::span<const uint8_t> bytes, Mp3Info& info) {
    Mp3StreamInfo stream;
    int64_t firstFramePos = 0;
    if (OpenMp3Input(bytes, stream, &firstFramePos) != 0 ||
        !IsSwfMp3SampleRate(stream.sampleRate)) {
        return false;
    }
    const auto frameStart = static_cast<size_t>(Mp3FirstFrameStart(firstFramePos));
    const Mp3FrameWalk walk = WalkMp3Frames(bytes.subspan(frameStart));
    if (walk.audioBytes <= 0 || walk.totalSamples <= 0) {
        return false;
    }
    // The result is written only after every check has passed, so a failed call leaves the
    // caller's values as they were.
    info.channels = stream.channels;
    info.sampleRate = stream.sampleRate;
    info.totalSamples = walk.totalSamples;
    info.audioBytes = walk.audioBytes;
    return true;
}

}  // namespace tarveny
