#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "core/swf/swf_sound_info.h"
#include "flash/movie/movie_model.h"
#include "flash/sound/event_sound_cache.h"
#include "flash/sound/timeline_sound_stream.h"

namespace tarveny {

// What a movie's sounds counted.
struct SoundDiagnostics {
    int64_t silentSounds = 0;   // formats no decoder here reads, data that does not decode
    int64_t limitRefusals = 0;  // sounds past the decoded sound's budget, voices past their limit
};

// Mixes the sounds of one movie at 44100 Hz, stereo, 16-bit, one movie frame at a time:
// event sounds (StartSound, button sounds, the Sound object) and the sound stream of each
// playing timeline. MixFrame() gives exactly the samples that fall in the next frame at
// the movie's rate, so the sound never drifts from the pictures.
//
// Streams follow what the player reports: a timeline entering the frame after the one it
// showed goes on with its stream; any other frame (a goto, the root looping to its first
// frame) starts the stream again at that frame's block; a timeline that entered no frame
// since the last mix (stopped, or removed) is silenced.
class SoundMixer {
public:
    // Event sounds playing at once; more are refused.
    static constexpr std::size_t kMaxVoices = 64;

    explicit SoundMixer(std::shared_ptr<const MovieModel> model);

    // An event sound by its DefineSound id, as SOUNDINFO says. A volume of 1 plays it as
    // stored.
    void StartSound(uint16_t soundId, const SwfSoundInfo& info, double volume = 1.0);
    // The same with the SOUNDINFO as a StartSound tag stores it; a cut one is skipped.
    void StartSound(uint16_t soundId, std::span<const uint8_t> soundInfo);
    // The sound of a button transition from DefineButtonSound's body (after the button
    // id): 0 over-up to idle, 1 idle to over-up, 2 over-up to over-down, 3 over-down to
    // over-up. A table cut before that entry's end plays nothing.
    void StartButtonSound(std::span<const uint8_t> buttonSounds, int transition);
    void StopSound(uint16_t soundId);
    void StopStreams();
    void StopAll();

    // A timeline (of the clip with that instance number, 0 for the root) entered a frame.
    void EnterFrame(uint32_t clipInstance, const Timeline& timeline, std::size_t frame, bool inOrder);

    // The next frame's samples, interleaved stereo.
    std::vector<int16_t> MixFrame();
    // Goes past the next frame as MixFrame would, without keeping its samples; costs
    // nothing while no sound plays (a movie at a very low frame rate has long frames).
    void SkipFrame();

    SoundDiagnostics Diagnostics() const;

private:
    struct Voice {
        uint16_t soundId = 0;
        std::shared_ptr<const std::vector<int16_t>> samples;
        int64_t position = 0;  // sample frames
        int64_t start = 0;
        int64_t end = 0;
        int64_t loopsLeft = 1;
        std::vector<SwfSoundEnvelopePoint> envelope;
        double volume = 1;
    };
    struct PlayingStream {
        std::unique_ptr<TimelineSoundStream> stream;
        bool entered = false;
    };

    bool IsSoundPlaying(uint16_t soundId) const;
    // False when the voice ended.
    static bool MixVoice(Voice& voice, std::span<int32_t> mix);

    std::shared_ptr<const MovieModel> model_;  // holds the timelines the streams play
    double frameRate_;
    EventSoundCache sounds_;
    std::vector<Voice> voices_;
    std::map<uint32_t, PlayingStream> streams_;
    std::set<const Timeline*> silentStreams_;
    int64_t voiceRefusals_ = 0;
    int64_t framesMixed_ = 0;
};

}  // namespace tarveny
