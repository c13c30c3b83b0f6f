/*
 * Lets scripts recolour a clip through Color objects. A Color holds only the target it was
 * constructed with, in a hidden property, and each method resolves that value again through
 * TargetOf before it reads or changes the display object's colour transform. Script percentages
 * and offsets are forced into range on the way in, and percentages are rebuilt from the stored
 * multipliers on the way out. When the target does not resolve, setters change nothing and getters
 * return an empty value.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <cmath>

#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

constexpr const char* kTargetProperty = "__target";

// The undefined check keeps a Color made without a target from reaching TargetClip. Null also
// comes back for a clip that has no owner. The pointer is borrowed, so callers finish conversions
// that may run scripts before they ask for it.
DisplayObject* TargetOf(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const ScriptValue target = engine.GetMember(call.thisValue, kTargetProperty);
    MovieClip* clip = target.IsUndefined() ? nullptr : engine.TargetClip(target, ScriptValue());
    return clip ? clip->Owner() : nullptr;
}

// Clamping comes before the cast because converting an out-of-range double to int16_t is
// undefined. The cast drops the fraction: 12.9 becomes 12, -300 becomes -255, and NaN or infinity
// becomes 0.
int16_t Offset(double value) {
    return static_cast<int16_t>(std::clamp(std::isfinite(value) ? value : 0, -255.0, 255.0));
}

// 100 percent is a factor of 1, so 50 gives 0.5. The clamp keeps the factor between -128 and 127,
// and a non-finite percentage counts as 100, which leaves the channel unscaled.
Fixed8 Multiplier(double percent) {
    return Fixed8::FromDouble(std::clamp(std::isfinite(percent) ? percent : 100, -12800.0, 12700.0) / 100);
}

ScriptValue ColorConstructor(NativeCall& call) {
    if (ScriptObject* made = call.engine.Heap().Get(call.thisValue)) {
        // The argument is stored unresolved, and DontEnum keeps the property out of script
        // enumeration.
        made->Define(kTargetProperty, call.Argument(0), static_cast<uint8_t>(PropertyFlag::DontEnum));
    }
    return {};
}

ScriptValue SetRgb(NativeCall& call) {
    const uint32_t rgb = ColorNumber(call.engine, call.Argument(0));
    if (DisplayObject* object = TargetOf(call)) {
        TintTransform(object->Properties().colorTransform, rgb);
        object->SetTransformedByScript();
    }
    return {};
}

// Only the offsets are read, so the result matches the last setRGB but says nothing about
// multipliers. Offsets 255, 128 and 0 give 0xFF8000.
ScriptValue GetRgb(NativeCall& call) {
    const DisplayObject* object = TargetOf(call);
    if (object == nullptr) {
        return {};
    }
    const SwfColorTransform& transform = object->Properties().colorTransform;
    // Offsets may be negative, and a negative value cast to uint32_t would spill into the bits of
    // the other channels.
    const auto channel = [](int16_t addend) { return static_cast<uint32_t>(std::clamp<int>(addend, 0, 255)); };
    return ScriptValue::Number(channel(transform.redAddend) << 16 | channel(transform.greenAddend) << 8 |
                               channel(transform.blueAddend));
}

ScriptValue SetTransform(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const ScriptValue spec = call.Argument(0);
    if (!spec.IsObject()) {
        return {};
    }
    // The numbers first: reading them may run scripts, which may remove the clip.
    static constexpr const char* kNames[8] = {"ra", "rb", "ga", "gb", "ba", "bb", "aa", "ab"};
    // Slot 2n is the percentage of channel n and slot 2n + 1 its offset. An empty slot means the
    // argument lacked that member, which is different from a member that converts to NaN.
    std::array<std::optional<double>, 8> numbers;
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        if (engine.HasMember(spec, kNames[index])) {
            numbers[index] = engine.ToNumber(engine.GetMember(spec, kNames[index]));
        }
    }
    DisplayObject* object = TargetOf(call);
    if (object == nullptr) {
        return {};
    }
    object->SetTransformedByScript();
    SwfColorTransform& transform = object->Properties().colorTransform;
    // Both pointer tables must keep the red, green, blue, alpha order of kNames, since the loop
    // pairs them by index alone.
    Fixed8* multipliers[4] = {&transform.redMultiplier, &transform.greenMultiplier,
                              &transform.blueMultiplier, &transform.alphaMultiplier};
    int16_t* offsets[4] = {&transform.redAddend, &transform.greenAddend, &transform.blueAddend,
                           &transform.alphaAddend};
    // Channels without a member keep their present values. For {ra: 50, bb: 20}, slot 0 sets the
    // red multiplier to 0.5 and slot 5 sets the blue offset to 20.
    for (std::size_t channel = 0; channel < 4; ++channel) {
        if (numbers[channel * 2]) {
            *multipliers[channel] = Multiplier(*numbers[channel * 2]);
        }
        if (numbers[channel * 2 + 1]) {
            *offsets[channel] = Offset(*numbers[channel * 2 + 1]);
        }
    }
    return {};
}

// The returned object is a snapshot: changing its members has no effect on the clip until it is
// passed to setTransform.
ScriptValue GetTransform(NativeCall& call) {
    const DisplayObject* object = TargetOf(call);
    if (object == nullptr) {
        return {};
    }
    ScriptEngine& engine = call.engine;
    const SwfColorTransform& transform = object->Properties().colorTransform;
    const ScriptValue result = engine.NewObject();
    const auto put = [&](const char* name, double value) {
        engine.SetMember(result, name, ScriptValue::Number(value));
    };
    put("ra", transform.redMultiplier.ToDouble() * 100);
    put("rb", transform.redAddend);
    put("ga", transform.greenMultiplier.ToDouble() * 100);
    put("gb", transform.greenAddend);
    put("ba", transform.blueMultiplier.ToDouble() * 100);
    put("bb", transform.blueAddend);
    put("aa", transform.alphaMultiplier.ToDouble() * 100);
    put("ab", transform.alphaAddend);
    return result;
}

}  // namespace

// Zero multipliers wipe out the original colours, so the offsets alone decide the result: 0x336699
// gives 51, 102 and 153. The alpha pair is left alone, so transparency survives a tint.
void TintTransform(SwfColorTransform& transform, uint32_t rgb) {
    transform.redMultiplier = transform.greenMultiplier = transform.blueMultiplier = Fixed8{};
    transform.redAddend = static_cast<int16_t>(rgb >> 16 & 0xFF);
    transform.greenAddend = static_cast<int16_t>(rgb >> 8 & 0xFF);
    transform.blueAddend = static_cast<int16_t>(rgb & 0xFF);
}

// The mask keeps the low 24 bits, so -1 becomes 0xFFFFFF and 0x1FF0000 becomes 0xFF0000.
uint32_t ColorNumber(ScriptEngine& engine, const ScriptValue& value) {
    return static_cast<uint32_t>(ToInt32(engine.ToNumber(value))) & 0xFFFFFF;
}

void InstallColorAndSound(ScriptEngine& engine) {
    DefineClass(engine, "Color", ColorConstructor, engine.Prototypes().color);
    engine.DefineMethods(engine.Prototypes().color, {{"setRGB", SetRgb},
                                                     {"getRGB", GetRgb},
                                                     {"setTransform", SetTransform},
                                                     {"getTransform", GetTransform}});
    InstallSoundClass(engine);
}

}  // namespace tarveny
