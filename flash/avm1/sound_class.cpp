#include <algorithm>
#include <cmath>

#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

constexpr const char* kVolumeProperty = "__volume";
constexpr const char* kSoundProperty = "__sound";
constexpr uint8_t kHiddenSoundMember = static_cast<uint8_t>(PropertyFlag::DontEnum);

ScriptValue SoundConstructor(NativeCall& call) {
    if (ScriptObject* made = call.engine.Heap().Get(call.thisValue)) {
        made->Define(kVolumeProperty, ScriptValue::Number(100), kHiddenSoundMember);
    }
    return {};
}

// attachSound: the exported name of a DefineSound, kept for start().
ScriptValue AttachSound(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const auto id = engine.Context().Model().ExportedId(engine.ToString(call.Argument(0)));
    if (ScriptObject* sound = engine.Heap().Get(call.thisValue); sound && id) {
        sound->Define(kSoundProperty, ScriptValue::Number(*id), kHiddenSoundMember);
    }
    return {};
}

ScriptValue SetVolume(NativeCall& call) {
    const double volume = call.engine.ToNumber(call.Argument(0));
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
                                                     {"setVolume", SetVolume},
                                                     {"getVolume", GetVolume}});
}

}  // namespace tarveny
