/*
 * Keeps the voices and timeline streams that are sounding and adds them up, one movie frame per
 * call. StartSound turns a cached sound into a voice with its own position, loops and envelope,
 * while EnterFrame opens or continues a clip's stream and marks it as entered. MixFrame then drops
 * unmarked streams, mixes the rest with the voices and clears the marks. So the frames a movie
 * shows must be reported before each mix, or their streams fall silent. The count of mixed frames
 * sets each frame's length and must advance for skipped frames as well.
 */
#include "flash/sound/sound_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/swf/swf_bit_reader.h"
#include "flash/sound/mixed_audio.h"

namespace tarveny {
namespace {

constexpr double kFrameRateWhenUnset = 12;
constexpr double kFullLevel = 32768;
constexpr int kButtonTransitions = 4;

// The envelope's level of a channel at a position: the first point's level before it, the
// last's after it, a straight line between two points.
double EnvelopeLevel(const std::vector<SwfSoundEnvelopePoint>& envelope, int64_t position,
                     int channel) {
    const auto level = [channel](const SwfSoundEnvelopePoint& point) {
        return (channel == 0 ? point.leftLevel : point.rightLevel) / kFullLevel;
    };
    // Finds the first point after the position, which relies on the points being in rising order.
    // The comparison is strict, so the span below cannot be zero. With levels 0 at position 0 and
    // 32768 at 44100, position 11025 gives 0.25. The envelope must not be empty; MixVoice checks
    // that before calling.
    const auto next = std::ranges::find_if(envelope, [position](const SwfSoundEnvelopePoint& point) {
        return point.position44 > position;
    });
    if (next == envelope.begin()) {
        return level(envelope.front());
    }
    if (next == envelope.end()) {
        return level(envelope.back());
    }
    const SwfSoundEnvelopePoint& before = *(next - 1);
    const double span = static_cast<double>(next->position44) - before.position44;
    const double fraction = (static_cast<double>(position) - before.position44) / span;
    return level(before) + (level(*next) - level(before)) * fraction;
}

}  // namespace

// The model is copied into model_ first and moved into sounds_ last, following the declaration
// order in the class, so the frame rate is read while the pointer still holds it. A missing or
// non-positive rate is replaced, because MixFrameStart divides by it.
SoundMixer::SoundMixer(std::shared_ptr<const MovieModel> model)
    : model_(model),
      frameRate_(model && model->FrameRate() > 0 ? model->FrameRate() : kFrameRateWhenUnset),
      sounds_(std::move(model)) {}

void SoundMixer::StartSound(uint16_t soundId, const SwfSoundInfo& info, double volume) {
    if (info.syncStop) {
        StopSound(soundId);
        return;
    }
    if (info.syncNoMultiple && IsSoundPlaying(soundId)) {
        return;
    }
    auto samples = sounds_.Find(soundId);
    if (!samples) {
        return;
    }
    // Tested after the lookup, so a sound that is silent anyway does not count as a refused voice.
    if (voices_.size() >= kMaxVoices) {
        ++voiceRefusals_;
        return;
    }
    const auto length = static_cast<int64_t>(samples->size() / kMixChannels);
    Voice voice;
    voice.soundId = soundId;
    voice.samples = std::move(samples);
    // The clamps keep 0 <= start <= end <= length, which is what lets MixVoice index the samples
    // without a check. An out point before the in point gives an empty range, and the voice goes
    // at the next mix.
    voice.start = std::clamp<int64_t>(info.inPoint.value_or(0), 0, length);
    voice.end = std::clamp<int64_t>(info.outPoint.value_or(length), voice.start, length);
    voice.position = voice.start;
    // A loop count of 0 or none still plays the sound once.
    voice.loopsLeft = std::max<int64_t>(info.loopCount.value_or(1), 1);
    voice.envelope = info.envelope;
    voice.volume = std::clamp(volume, 0.0, 1.0);
    voices_.push_back(std::move(voice));
}

void SoundMixer::StartSound(uint16_t soundId, std::span<const uint8_t> soundInfo) {
    SwfBitReader reader(soundInfo);
    const SwfSoundInfo info = ReadSwfSoundInfo(reader);
    if (!reader.PastEnd()) {
        StartSound(soundId, info);
    }
}

void SoundMixer::StartButtonSound(std::span<const uint8_t> buttonSounds, int transition) {
    SwfBitReader reader(buttonSounds);
    // Entries vary in size, so those before the wanted one have to be read to find where it
    // begins. An id of 0 stands alone with no SOUNDINFO after it; if the wanted transition has
    // one, nothing plays.
    for (int index = 0; index < kButtonTransitions && !reader.PastEnd(); ++index) {
        const uint16_t soundId = reader.ReadU16();
        if (soundId == 0) {
            continue;
        }
        const SwfSoundInfo info = ReadSwfSoundInfo(reader);
        if (index == transition && !reader.PastEnd()) {
            StartSound(soundId, info);
            return;
        }
    }
}

bool SoundMixer::IsSoundPlaying(uint16_t soundId) const {
    return std::ranges::any_of(voices_, [soundId](const Voice& voice) { return voice.soundId == soundId; });
}

void SoundMixer::StopSound(uint16_t soundId) {
    std::erase_if(voices_, [soundId](const Voice& voice) { return voice.soundId == soundId; });
}

void SoundMixer::StopStreams() {
    streams_.clear();
}

void SoundMixer::StopAll() {
    voices_.clear();
    streams_.clear();
}

void SoundMixer::EnterFrame(uint32_t clipInstance, const Timeline& timeline, std::size_t frame,
                            bool inOrder) {
    if (timeline.soundStreamHead.empty() || frame >= timeline.FrameCount()) {
        return;
    }
    auto found = streams_.find(clipInstance);
    // The stream goes on only if it plays this same timeline and expects exactly this frame;
    // otherwise a new one replaces it below.
    const bool goesOn = found != streams_.end() && inOrder && &found->second.stream->GetTimeline() == &timeline &&
                        found->second.stream->ExpectedFrame() == frame;
    if (!goesOn) {
        auto stream = std::make_unique<TimelineSoundStream>(timeline, frame, frameRate_);
        if (!stream->IsSupported()) {
            silentStreams_.insert(&timeline);  // counted once per timeline
        }
        found = streams_.insert_or_assign(clipInstance, PlayingStream{std::move(stream), false}).first;
    }
    found->second.entered = true;
}

bool SoundMixer::MixVoice(Voice& voice, std::span<int32_t> mix) {
    const std::vector<int16_t>& samples = *voice.samples;
    const bool shaped = !voice.envelope.empty() || voice.volume != 1.0;
    for (std::size_t index = 0; index < mix.size(); index += kMixChannels) {
        // loopsLeft counts the current pass too: with 2, the first arrival at the end leaves 1 and
        // rewinds, the second leaves 0 and ends the voice. The test for an empty range stops it
        // from running through all its loops without a sample.
        while (voice.position >= voice.end) {
            if (--voice.loopsLeft <= 0 || voice.start >= voice.end) {
                return false;
            }
            voice.position = voice.start;
        }
        for (int channel = 0; channel < kMixChannels; ++channel) {
            const int16_t sample = samples[static_cast<std::size_t>(voice.position) * kMixChannels + channel];
            if (!shaped) {
                mix[index + channel] += sample;
                continue;
            }
            const double level = voice.envelope.empty() ? 1.0 : EnvelopeLevel(voice.envelope, voice.position, channel);
            mix[index + channel] += static_cast<int32_t>(std::lround(sample * level * voice.volume));
        }
        ++voice.position;
    }
    // A voice that finishes exactly at the frame's edge is reported as ended now, so
    // IsSoundPlaying does not see it until the next mix.
    return voice.position < voice.end || voice.loopsLeft > 1;
}

std::vector<int16_t> SoundMixer::MixFrame() {
    const int64_t frames = MixFrameStart(framesMixed_ + 1, frameRate_) - MixFrameStart(framesMixed_, frameRate_);
    ++framesMixed_;
    std::erase_if(streams_, [](const auto& entry) { return !entry.second.entered; });
    // Sums are held in 32 bits, since 64 unshaped voices can reach about 2.1 million; they are
    // clamped to 16 bits only at the end, so loud sounds of opposite sign still cancel out.
    std::vector<int32_t> mix(static_cast<std::size_t>(frames) * kMixChannels, 0);
    std::erase_if(voices_, [&mix](Voice& voice) { return !MixVoice(voice, mix); });
    for (auto& [clip, playing] : streams_) {
        playing.stream->MixInto(mix);
        playing.entered = false;
        if (playing.stream->HasDamagedBlocks()) {
            silentStreams_.insert(&playing.stream->GetTimeline());  // counted once per timeline
        }
    }
    std::vector<int16_t> output(mix.size());
    std::ranges::transform(mix, output.begin(),
                           [](int32_t sample) { return static_cast<int16_t>(std::clamp(sample, -32768, 32767)); });
    return output;
}

void SoundMixer::SkipFrame() {
    if (voices_.empty() && streams_.empty()) {
        // The count has to advance even in silence, as the next frame's length is worked out from
        // it.
        ++framesMixed_;
        return;
    }
    // Mixing is still needed here to move voices and streams on by a frame.
    MixFrame();
}

SoundDiagnostics SoundMixer::Diagnostics() const {
    // The set holds a timeline once, even when its stream is restarted or is found damaged at
    // several mixes.
    return SoundDiagnostics{sounds_.SilentSounds() + static_cast<int64_t>(silentStreams_.size()),
                            sounds_.LimitRefusals() + voiceRefusals_};
}

}  // namespace tarveny
