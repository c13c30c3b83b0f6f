/*
 * Builds the global Math object from thin wrappers that convert script arguments to doubles and
 * call the C++ library. One template covers the functions of a single argument, while max and min
 * share one loop. Domain errors are not intercepted, so the library's own result, such as NaN for
 * sqrt(-1), goes back to the script. Random draws from the same engine generator as the global
 * random function, so a call to either one advances the sequence for both.
 */
#include <cmath>
#include <numbers>

#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_engine.h"
#include "platform/msvc_random.h"

namespace tarveny {
namespace {

constexpr uint8_t kMathConstant = static_cast<uint8_t>(PropertyFlag::DontEnum) |
                                  static_cast<uint8_t>(PropertyFlag::ReadOnly) |
                                  static_cast<uint8_t>(PropertyFlag::DontDelete);

double Argument(NativeCall& call, std::size_t index) {
    return call.engine.ToNumber(call.Argument(index));
}

// The library function is a template argument, so every instantiation is a plain function with the
// signature DefineMethods takes. The double(double) type also picks the right overload of names
// such as std::sin.
template <double (*Function)(double)>
ScriptValue Unary(NativeCall& call) {
    return ScriptValue::Number(Function(Argument(call, 0)));
}

// Halves go up, toward positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
double Round(double value) {
    return std::floor(value + 0.5);
}

// The vertical distance comes first, as in std::atan2: atan2(1, 0) is half of pi.
ScriptValue Atan2(NativeCall& call) {
    return ScriptValue::Number(std::atan2(Argument(call, 0), Argument(call, 1)));
}

ScriptValue Pow(NativeCall& call) {
    return ScriptValue::Number(std::pow(Argument(call, 0), Argument(call, 1)));
}

ScriptValue Extreme(NativeCall& call, bool largest) {
    // Starting from the opposite infinity lets the first number always win, and makes max()
    // without arguments -Infinity and min() Infinity.
    double result = largest ? -HUGE_VAL : HUGE_VAL;
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
        const double value = Argument(call, index);
        // NaN needs its own exit because comparisons with it are false, so std::max and std::min
        // would keep the old result and lose it. Arguments after the first NaN are not converted.
        if (std::isnan(value)) {
            return ScriptValue::Number(value);
        }
        result = largest ? std::max(result, value) : std::min(result, value);
    }
    return ScriptValue::Number(result);
}

ScriptValue Max(NativeCall& call) {
    return Extreme(call, true);
}

ScriptValue Min(NativeCall& call) {
    return Extreme(call, false);
}

ScriptValue Random(NativeCall& call) {
    // Dividing by one more than the largest draw keeps the result below 1, and the 1.0 makes the
    // division a floating-point one.
    return ScriptValue::Number(call.engine.Random().Next() / (MsvcRandom::kMax + 1.0));
}

}  // namespace

void InstallMathObject(ScriptEngine& engine) {
    const ScriptValue math = DefineGlobalObject(engine, "Math");
    engine.DefineMethods(math, {{"abs", Unary<std::fabs>},   {"acos", Unary<std::acos>},
                                {"asin", Unary<std::asin>},  {"atan", Unary<std::atan>},
                                {"ceil", Unary<std::ceil>},  {"cos", Unary<std::cos>},
                                {"exp", Unary<std::exp>},    {"floor", Unary<std::floor>},
                                {"log", Unary<std::log>},    {"round", Unary<Round>},
                                {"sin", Unary<std::sin>},    {"sqrt", Unary<std::sqrt>},
                                {"tan", Unary<std::tan>},    {"atan2", Atan2},
                                {"pow", Pow},                {"max", Max},
                                {"min", Min},                {"random", Random}});
    if (ScriptObject* object = engine.Heap().Get(math)) {
        object->Define("E", ScriptValue::Number(std::numbers::e), kMathConstant);
        object->Define("LN10", ScriptValue::Number(std::numbers::ln10), kMathConstant);
        object->Define("LN2", ScriptValue::Number(std::numbers::ln2), kMathConstant);
        object->Define("LOG10E", ScriptValue::Number(std::numbers::log10e), kMathConstant);
        object->Define("LOG2E", ScriptValue::Number(std::numbers::log2e), kMathConstant);
        object->Define("PI", ScriptValue::Number(std::numbers::pi), kMathConstant);
        // The standard header has no constant for this value, about 0.7071, so it is derived from
        // sqrt2.
        object->Define("SQRT1_2", ScriptValue::Number(1 / std::numbers::sqrt2), kMathConstant);
        object->Define("SQRT2", ScriptValue::Number(std::numbers::sqrt2), kMathConstant);
    }
}

}  // namespace tarveny
