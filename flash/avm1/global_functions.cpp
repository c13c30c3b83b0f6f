/*
 * Provides the functions scripts call without naming an object, from number parsing and text
 * escaping to trace and intervals. Each one converts its arguments through the engine and passes
 * the work to a conversion helper, the host or the engine itself. SetInterval and ClearInterval
 * are linked by the id that the first returns and the second takes. InstallGlobalFunctions puts
 * them all on the global object and adds the NaN and Infinity values there.
 */
#include <algorithm>
#include <cmath>

#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

ScriptValue ParseIntFunction(NativeCall& call) {
    // An absent radix and an explicit 0 both end up as 0. The clamp below keeps the cast to int in
    // range while leaving bad radixes bad: 1e20 becomes 37 and infinity becomes -1. Fractions are
    // cut, so 16.7 means 16.
    const double radix = call.Argument(1).IsUndefined() ? 0 : call.engine.ToNumber(call.Argument(1));
    // Radixes outside 2 to 36 give NaN; 0 means none was given.
    const int wholeRadix = std::isfinite(radix) ? static_cast<int>(std::clamp(radix, -1.0, 37.0)) : -1;
    return ScriptValue::Number(ParseInt(call.engine.ToString(call.Argument(0)), wholeRadix));
}

ScriptValue ParseFloatFunction(NativeCall& call) {
    return ScriptValue::Number(ParseFloat(call.engine.ToString(call.Argument(0))));
}

// The test applies to the converted number, not to the type of the value.
ScriptValue IsNaN(NativeCall& call) {
    return ScriptValue::Boolean(std::isnan(call.engine.ToNumber(call.Argument(0))));
}

ScriptValue IsFinite(NativeCall& call) {
    return ScriptValue::Boolean(std::isfinite(call.engine.ToNumber(call.Argument(0))));
}

ScriptValue Escape(NativeCall& call) {
    return call.engine.MakeString(EscapeText(call.engine.ToString(call.Argument(0))));
}

ScriptValue Unescape(NativeCall& call) {
    return call.engine.MakeString(UnescapeText(call.engine.ToString(call.Argument(0))));
}

ScriptValue GetTimer(NativeCall& call) {
    return ScriptValue::Number(static_cast<double>(call.engine.Host().Milliseconds()));
}

// random(n): a whole number from 0 to n - 1.
ScriptValue RandomFunction(NativeCall& call) {
    // Truncation means random(5.9) behaves as random(5).
    const double limit = std::trunc(call.engine.ToNumber(call.Argument(0)));
    // The draw is made before the limit is judged, so each call moves the generator on by one step
    // even when the answer is 0.
    const int value = call.engine.Random().Next();
    // A draw of 17 with limit 5 gives 2. Limits below 1, NaN and infinity give 0; NaN fails the
    // first comparison.
    return ScriptValue::Number(limit >= 1 && std::isfinite(limit) ? std::fmod(value, limit) : 0);
}

ScriptValue TraceFunction(NativeCall& call) {
    const ScriptValue value = call.Argument(0);
    // Undefined is spelled out here instead of being left to ToString.
    call.engine.Trace(value.IsUndefined() ? "undefined" : call.engine.ToString(value));
    return {};
}

// setInterval(function, milliseconds, arguments...) or
// setInterval(object, "method", milliseconds, arguments...).
ScriptValue SetInterval(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const ScriptValue first = call.Argument(0);
    const ScriptObject* object = engine.Heap().Get(first);
    const bool isFunction = object != nullptr && object->IsCallable();
    // Whether the first argument is callable decides which form was used, and so where the period
    // stands.
    const std::size_t timeIndex = isFunction ? 1 : 2;
    // This check also guarantees that the iterator arithmetic below stays within the arguments.
    // With too few of them no interval is made and no id is returned.
    if (call.arguments.size() <= timeIndex) {
        return {};
    }
    // Everything after the period is passed on: setInterval(f, 500, "a") keeps "a", and
    // setInterval(o, "m", 500, 1, 2) keeps 1 and 2.
    std::vector<ScriptValue> arguments(call.arguments.begin() + static_cast<std::ptrdiff_t>(timeIndex) + 1,
                                       call.arguments.end());
    const double period = engine.ToNumber(call.Argument(timeIndex));
    // The function form leaves the object and method name empty, and the object form leaves the
    // function empty, so AddInterval receives just one kind of callback.
    const int32_t id =
        isFunction ? engine.AddInterval({}, first, "", period, std::move(arguments))
                   : engine.AddInterval(first, {}, engine.ToString(call.Argument(1)), period,
                                        std::move(arguments));
    return ScriptValue::Number(id);
}

ScriptValue ClearInterval(NativeCall& call) {
    // Scripts hold the id as a Number, so it is brought back to the int32_t that AddInterval
    // returned.
    call.engine.ClearInterval(ToInt32(call.engine.ToNumber(call.Argument(0))));
    return {};
}

}  // namespace

void InstallGlobalFunctions(ScriptEngine& engine) {
    engine.DefineMethods(engine.Global(), {{"parseInt", ParseIntFunction},
                                           {"parseFloat", ParseFloatFunction},
                                           {"isNaN", IsNaN},
                                           {"isFinite", IsFinite},
                                           {"escape", Escape},
                                           {"unescape", Unescape},
                                           {"getTimer", GetTimer},
                                           {"random", RandomFunction},
                                           {"trace", TraceFunction},
                                           {"setInterval", SetInterval},
                                           {"clearInterval", ClearInterval}});
    // These two are values, not functions, so they are defined directly on the object. They carry
    // DontEnum only, unlike the constants of Math.
    if (ScriptObject* global = engine.Heap().Get(engine.Global())) {
        const uint8_t hidden = static_cast<uint8_t>(PropertyFlag::DontEnum);
        global->Define("NaN", ScriptValue::Number(std::nan("")), hidden);
        global->Define("Infinity", ScriptValue::Number(HUGE_VAL), hidden);
    }
}

}  // namespace tarveny
