/*
 * Implements the script Sound class on top of the host's sound calls. A Sound object keeps its
 * state in two hidden properties, the attached sound's id and the volume, which the constructor
 * and the setters write and start reads back. Start does nothing until attachSound has stored an
 * id. Stop does not look at the object at all: it works by exported name or on every sound.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_engine.h"
#include "flash/sound/mixed_audio.h"

namespace tarveny {
namespace {

constexpr const char* kVolumeProperty = "__volume";
constexpr const char* kSoundProperty = "__sound";
// DontEnum only hides the members from enumeration; scripts can still write them, so the readers
// below check what they find.
constexpr uint8_t kHiddenSoundMember = static_cast<uint8_t>(PropertyFlag::DontEnum);

ScriptValue SoundConstructor(NativeCall& call) {
    // Without a live object as `this` there is nowhere to keep the volume, and the call has no
    // effect.
    if (ScriptObject* made = call.engine.Heap().Get(call.thisValue)) {
        made->Define(kVolumeProperty, ScriptValue::Number(100), kHiddenSoundMember);
    }
    return {};
}

// attachSound: the exported name of a DefineSound, kept for start().
ScriptValue AttachSound(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const auto id = engine.Context().Model().ExportedId(engine.ToString(call.Argument(0)));
    // An unknown name leaves the sound attached earlier in place.
    if (ScriptObject* sound = engine.Heap().Get(call.thisValue); sound && id) {
        sound->Define(kSoundProperty, ScriptValue::Number(*id), kHiddenSoundMember);
    }
    return {};
}

// The attached sound's id; nothing before attachSound.
std::optional<uint16_t> AttachedSound(NativeCall& call) {
    const ScriptValue id = call.engine.GetMember(call.thisValue, kSoundProperty);
    // The comparison is negated so that NaN, which fails both tests, is refused too. The range
    // must hold before the narrowing cast, which is undefined for a double that does not fit; 3.7
    // becomes 3.
    if (!id.IsNumber() || !(id.AsNumber() >= 1 && id.AsNumber() <= 65535)) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(id.AsNumber());
}

// start(secondOffset, loops): from that many seconds into the sound, that many times.
ScriptValue Start(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const auto id = AttachedSound(call);
    if (!id) {
        return {};
    }
    const double seconds = engine.ToNumber(call.Argument(0));
    const double loops = engine.ToNumber(call.Argument(1));
    // Every loop starts at the offset.
    SwfSoundInfo info;
    // A missing, infinite or zero count plays once; 2.9 gives 2 and 70000 gives 65535.
    info.loopCount = static_cast<uint16_t>(std::isfinite(loops) ? std::clamp(loops, 1.0, 65535.0) : 1.0);
    // Scales seconds to units of kMixRate, so 1.5 gives one and a half times that rate. Negative
    // offsets become 0, and the upper clamp bounds the value before it is narrowed.
    const double offset = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) * kMixRate : 0.0;
    info.inPoint = static_cast<uint32_t>(offset);
    const double volume = engine.ToNumber(engine.GetMember(call.thisValue, kVolumeProperty));
    // The script's scale has 100 as full and the host's has 1.0, so 50 is passed as 0.5; a volume
    // that is no finite number plays at full.
    engine.Host().StartSound(*id, info, std::isfinite(volume) ? volume / 100 : 1.0);
    return {};
}

// stop(name): the sound exported under that name; without one, every sound.
ScriptValue Stop(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    if (call.Argument(0).IsUndefined()) {
        engine.Host().StopSounds();
    } else if (const auto id = engine.Context().Model().ExportedId(engine.ToString(call.Argument(0)))) {
        engine.Host().StopSound(*id);
    }
    return {};
}

ScriptValue SetVolume(NativeCall& call) {
    const double volume = call.engine.ToNumber(call.Argument(0));
    // Clamps 150 to 100 and -5 to 0, and keeps the old volume for NaN or infinity. The value is
    // only stored here, for Start to read.
    if (ScriptObject* sound = call.engine.Heap().Get(call.thisValue); sound && std::isfinite(volume)) {
        sound->Define(kVolumeProperty, ScriptValue::Number(std::clamp(volume, 0.0, 100.0)),
                      kHiddenSoundMember);
    }
    return {};
}

ScriptValue GetVolume(NativeCall& call) {
    return call.engine.GetMember(call.thisValue, kVolumeProperty);
}

}  // namespace

void InstallSoundClass(ScriptEngine& engine) {
    DefineClass(engine, "Sound", SoundConstructor, engine.Prototypes().sound);
    engine.DefineMethods(engine.Prototypes().sound, {{"attachSound", AttachSound},
                                                     {"start", Start},
                                                     {"stop", Stop},
                                                     {"setVolume", SetVolume},
                                                     {"getVolume", GetVolume}});
}

}  // namespace tarveny
