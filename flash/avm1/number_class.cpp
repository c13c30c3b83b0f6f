/*
 * Gives scripts the Number and Boolean classes. InstallNumberAndBoolean binds each constructor to
 * its prototype and hangs toString and valueOf on that prototype. A constructor converts its
 * argument, stores the result as the primitive of the object behind `this`, if there is one, and
 * returns it. The methods read that primitive back through ThisPrimitive and convert it again, so
 * they work on bare values as well as on wrapping objects.
 */
#include <cmath>
#include <limits>

#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

constexpr uint8_t kNumberConstant = static_cast<uint8_t>(PropertyFlag::DontEnum) |
                                    static_cast<uint8_t>(PropertyFlag::ReadOnly) |
                                    static_cast<uint8_t>(PropertyFlag::DontDelete);

// The primitive of `this`: itself, or what a Number or Boolean object wraps.
ScriptValue ThisPrimitive(NativeCall& call) {
    if (ScriptObject* object = call.engine.Heap().Get(call.thisValue)) {
        return object->Primitive();
    }
    return call.thisValue;
}

ScriptValue NumberConstructor(NativeCall& call) {
    // The test is for a missing argument, not an undefined one: Number() gives 0, while
    // Number(undefined) gives whatever the engine's ToNumber makes of undefined.
    const ScriptValue number =
        ScriptValue::Number(call.arguments.empty() ? 0 : call.engine.ToNumber(call.Argument(0)));
    if (ScriptObject* made = call.engine.Heap().Get(call.thisValue)) {
        made->SetPrimitive(number);
    }
    return number;
}

ScriptValue NumberToString(NativeCall& call) {
    const double value = call.engine.ToNumber(ThisPrimitive(call));
    const double radix = call.Argument(0).IsUndefined() ? 10 : call.engine.ToNumber(call.Argument(0));
    // A radix of NaN or outside 2 to 36 fails here and falls through to decimal text. The range
    // must be checked before the cast, since casting NaN or a huge double to int is undefined.
    if (radix != 10 && radix >= 2 && radix <= 36) {
        const std::string text = NumberToRadixText(value, static_cast<int>(radix));
        // Empty text means the value has no radix form here, such as 0.5; it is then written in
        // decimal. 255 with radix 16 gives "ff".
        if (!text.empty()) {
            return ScriptValue::String(text);
        }
    }
    return ScriptValue::String(NumberToText(value));
}

ScriptValue NumberValueOf(NativeCall& call) {
    return ScriptValue::Number(call.engine.ToNumber(ThisPrimitive(call)));
}

ScriptValue BooleanConstructor(NativeCall& call) {
    const ScriptValue truth = ScriptValue::Boolean(call.engine.ToBoolean(call.Argument(0)));
    if (ScriptObject* made = call.engine.Heap().Get(call.thisValue)) {
        made->SetPrimitive(truth);
    }
    return truth;
}

ScriptValue BooleanToString(NativeCall& call) {
    return ScriptValue::String(call.engine.ToBoolean(ThisPrimitive(call)) ? "true" : "false");
}

ScriptValue BooleanValueOf(NativeCall& call) {
    return ScriptValue::Boolean(call.engine.ToBoolean(ThisPrimitive(call)));
}

}  // namespace

void InstallNumberAndBoolean(ScriptEngine& engine) {
    const ScriptValue number =
        DefineClass(engine, "Number", NumberConstructor, engine.Prototypes().number);
    engine.DefineMethods(engine.Prototypes().number,
                         {{"toString", NumberToString}, {"valueOf", NumberValueOf}});
    if (ScriptObject* constructor = engine.Heap().Get(number)) {
        constructor->Define("MAX_VALUE", ScriptValue::Number(std::numeric_limits<double>::max()),
                            kNumberConstant);
        // denorm_min is the smallest positive double, about 4.9e-324; numeric_limits::min() would
        // be the smallest normal one, about 2.2e-308.
        constructor->Define("MIN_VALUE",
                            ScriptValue::Number(std::numeric_limits<double>::denorm_min()),
                            kNumberConstant);
        constructor->Define("NaN", ScriptValue::Number(std::nan("")), kNumberConstant);
        constructor->Define("POSITIVE_INFINITY", ScriptValue::Number(HUGE_VAL), kNumberConstant);
        constructor->Define("NEGATIVE_INFINITY", ScriptValue::Number(-HUGE_VAL), kNumberConstant);
    }
    DefineClass(engine, "Boolean", BooleanConstructor, engine.Prototypes().boolean);
    engine.DefineMethods(engine.Prototypes().boolean,
                         {{"toString", BooleanToString}, {"valueOf", BooleanValueOf}});
}

}  // namespace tarveny
