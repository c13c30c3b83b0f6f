/*
 * Implements the script Array class as native functions working on the element vector of a heap
 * object. InstallArrayClass binds the constructor, the prototype's methods and the sort constants;
 * after that a call arrives as a NativeCall whose `this` is looked up through ElementsOf, and a
 * value that is no array leaves the method with nothing to do. Conversions and comparison
 * functions can run scripts, so Splice and ArraySlice convert before they look up the elements,
 * while Join and Sort walk copies. Push, Unshift and Splice ask Grow before they insert.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/text/text_checks.h"
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

// Single bits, so a script can combine them by adding: 18 is kDescending with kNumeric.
// InstallArrayClass publishes the same values on the constructor, so both sides must stay in step
// with Sort.
enum SortOption : uint32_t {
    kCaseInsensitive = 1,
    kDescending = 2,
    kUniqueSort = 4,
    kReturnIndexedArray = 8,
    kNumeric = 16,
};

// The pointer is borrowed from the heap object, and null means `this` is no array. Don't hold it
// across a call that may run a script, since that script can resize the vector or drop the object.
std::vector<ScriptValue>* ElementsOf(NativeCall& call) {
    ScriptObject* object = call.engine.Heap().Get(call.thisValue);
    return object && object->Kind() == ObjectKind::Array ? &object->Elements() : nullptr;
}

// An index argument as a whole number, or nothing when it was not given. Arguments are
// converted before the elements are touched: a conversion may run a script that changes
// the array.
std::optional<double> IndexArgument(ScriptEngine& engine, const ScriptValue& value) {
    if (value.IsUndefined()) {
        return std::nullopt;
    }
    // Cut toward zero, so -1.5 becomes -1. NaN turns into 0, while an infinity passes through and
    // is left for the caller to clamp.
    const double index = std::trunc(engine.ToNumber(value));
    return std::isnan(index) ? 0 : index;
}

// A relative index (negative counts from the end) clamped to [0, size].
std::size_t ClampIndex(std::optional<double> given, std::size_t size, std::size_t fallback) {
    // The fallback is used as it is, without clamping, so callers pass a value already within the
    // size.
    if (!given) {
        return fallback;
    }
    // With size 5, -2 becomes 3, -9 becomes -4 and is clamped to 0, and 9 is clamped to 5.
    // Clamping happens on the double, before the cast, because a negative or huge double has no
    // defined value as size_t.
    double index = *given;
    if (index < 0) {
        index += static_cast<double>(size);
    }
    return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(size)));
}

// All or nothing: when the added values don't all fit, none may be inserted and the refusal is
// counted. Call it after any removal, so that freed places count as room.
bool Grow(ScriptEngine& engine, const std::vector<ScriptValue>& elements, std::size_t added) {
    if (elements.size() + added > kMaxArrayElements) {
        engine.CountLimitRefusal();
        return false;
    }
    return true;
}

ScriptValue ArrayConstructor(NativeCall& call) {
    // A lone number is a length, not an element: Array(3) has three undefined places, while
    // Array(3, 4) holds the two numbers.
    if (call.arguments.size() == 1 && call.arguments[0].IsNumber()) {
        const double length = call.arguments[0].AsNumber();
        // NaN fails these comparisons too, so it ends with negative, fractional and oversized
        // lengths as an empty array and a counted refusal.
        if (length >= 0 && length <= kMaxArrayElements && length == std::trunc(length)) {
            return call.engine.NewArray(std::vector<ScriptValue>(static_cast<std::size_t>(length)));
        }
        call.engine.CountLimitRefusal();
        return call.engine.NewArray({});
    }
    return call.engine.NewArray(std::vector<ScriptValue>(call.arguments.begin(), call.arguments.end()));
}

ScriptValue Push(NativeCall& call) {
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr) {
        return {};
    }
    call.engine.CountValues(call.arguments);
    // When growth is refused the array stays as it was, and the returned length is the old one.
    if (Grow(call.engine, *elements, call.arguments.size())) {
        elements->insert(elements->end(), call.arguments.begin(), call.arguments.end());
    }
    return ScriptValue::Number(static_cast<double>(elements->size()));
}

ScriptValue Pop(NativeCall& call) {
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr || elements->empty()) {
        return {};
    }
    // Copied out first, because pop_back destroys the element.
    ScriptValue last = elements->back();
    elements->pop_back();
    return last;
}

ScriptValue Shift(NativeCall& call) {
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr || elements->empty()) {
        return {};
    }
    // Erasing at the front moves every later element down by one, so the whole array is counted,
    // unlike in Pop.
    call.engine.CountValues(*elements);
    ScriptValue first = elements->front();
    elements->erase(elements->begin());
    return first;
}

ScriptValue Unshift(NativeCall& call) {
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr) {
        return {};
    }
    call.engine.CountValues(*elements);
    call.engine.CountValues(call.arguments);
    if (Grow(call.engine, *elements, call.arguments.size())) {
        // Inserted as one block, so the arguments keep their order: unshift(1, 2) on [3] gives [1,
        // 2, 3].
        elements->insert(elements->begin(), call.arguments.begin(), call.arguments.end());
    }
    return ScriptValue::Number(static_cast<double>(elements->size()));
}

ScriptValue Splice(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const std::optional<double> startArgument = IndexArgument(engine, call.Argument(0));
    const std::optional<double> wanted = IndexArgument(engine, call.Argument(1));
    std::vector<ScriptValue>* elements = ElementsOf(call);
    // Without arguments nothing is removed and the result is undefined, not an empty array.
    if (elements == nullptr || call.arguments.empty()) {
        return {};
    }
    engine.CountValues(*elements);
    engine.CountValues(call.arguments);
    const std::size_t start = ClampIndex(startArgument, elements->size(), 0);
    // Without a second argument everything from the start on is removed.
    std::size_t count = elements->size() - start;
    if (wanted) {
        // The limit of 1e9 keeps an infinite or huge count within what the cast can take. On five
        // elements splice(-2, 1) has start 3 and two elements left, so count is 1 and only the
        // element at index 3 goes.
        count = *wanted > 0 ? std::min(count, static_cast<std::size_t>(std::min(*wanted, 1e9))) : 0;
    }
    const auto first = elements->begin() + static_cast<std::ptrdiff_t>(start);
    // The removed elements must be copied before the erase, which also invalidates `first`; the
    // insertion below therefore computes its position anew.
    std::vector<ScriptValue> removed(first, first + static_cast<std::ptrdiff_t>(count));
    elements->erase(first, first + static_cast<std::ptrdiff_t>(count));
    // Arguments from the third on are the new elements. If they don't fit, the removal still
    // stands and the removed elements are still returned.
    if (call.arguments.size() > 2 && Grow(engine, *elements, call.arguments.size() - 2)) {
        elements->insert(elements->begin() + static_cast<std::ptrdiff_t>(start),
                         call.arguments.begin() + 2, call.arguments.end());
    }
    return engine.NewArray(std::move(removed));
}

ScriptValue ArraySlice(NativeCall& call) {
    const std::optional<double> startArgument = IndexArgument(call.engine, call.Argument(0));
    const std::optional<double> endArgument = IndexArgument(call.engine, call.Argument(1));
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr) {
        return {};
    }
    const std::size_t start = ClampIndex(startArgument, elements->size(), 0);
    // A missing end means the size. With four elements slice(1, -1) runs from 1 to 3 and copies
    // the elements at 1 and 2.
    const std::size_t end = ClampIndex(endArgument, elements->size(), elements->size());
    // Crossed bounds give an empty array; building a vector from a reversed range would be
    // undefined behaviour.
    if (end <= start) {
        return call.engine.NewArray({});
    }
    return call.engine.NewArray(std::vector<ScriptValue>(elements->begin() + static_cast<std::ptrdiff_t>(start),
                                                         elements->begin() + static_cast<std::ptrdiff_t>(end)));
}

ScriptValue Join(NativeCall& call) {
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr) {
        return {};
    }
    ScriptEngine& engine = call.engine;
    const std::string separator = call.Argument(0).IsUndefined() ? "," : engine.ToString(call.Argument(0));
    std::string text;
    // A copy: toString of an element may change the array.
    engine.CountValues(*elements);
    const std::vector<ScriptValue> items = *elements;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) {
            engine.CountWork(static_cast<int64_t>(separator.size()));
            text += separator;
        }
        text += engine.ToString(items[index]);
        // Checked after each element, so the text can pass the limit by the last piece added
        // before the loop stops.
        if (text.size() > kMaxStringBytes) {
            break;
        }
    }
    return engine.MakeString(std::move(text));
}

ScriptValue ArrayToString(NativeCall& call) {
    // Called without arguments, so Join falls back to the comma whatever was passed to toString.
    NativeCall joinCall{call.engine, call.thisValue, {}};
    return Join(joinCall);
}

ScriptValue Concat(NativeCall& call) {
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr) {
        return {};
    }
    call.engine.CountValues(*elements);
    // Collected in a new vector, so `this` stays unchanged and may also appear among the
    // arguments.
    std::vector<ScriptValue> joined = *elements;
    for (const ScriptValue& argument : call.arguments) {
        ScriptObject* other = call.engine.Heap().Get(argument);
        if (other && other->Kind() == ObjectKind::Array) {
            call.engine.CountValues(other->Elements());
            // Arrays are opened one level deep: [1].concat([2, [3]]) gives 1, 2 and the inner
            // array as a single element.
            joined.insert(joined.end(), other->Elements().begin(), other->Elements().end());
        } else {
            joined.push_back(argument);
        }
        if (joined.size() > kMaxArrayElements) {
            break;
        }
    }
    return call.engine.NewArray(std::move(joined));
}

ScriptValue Reverse(NativeCall& call) {
    if (std::vector<ScriptValue>* elements = ElementsOf(call)) {
        call.engine.CountValues(*elements);
        std::ranges::reverse(*elements);
    }
    return call.thisValue;
}

ScriptValue Sort(NativeCall& call) {
    std::vector<ScriptValue>* elements = ElementsOf(call);
    if (elements == nullptr) {
        return {};
    }
    ScriptEngine& engine = call.engine;
    ScriptValue compare;
    uint32_t options = 0;
    // Arguments are told apart by type, not position, so a function and options can come in either
    // order. Of several of one kind the last one counts.
    for (const ScriptValue& argument : call.arguments) {
        if (argument.IsNumber()) {
            options = static_cast<uint32_t>(ToInt32(argument.AsNumber()));
        } else if (argument.IsObject()) {
            compare = argument;
        }
    }
    // Tells whether left goes before right. A comparison function takes precedence over kNumeric
    // and kCaseInsensitive, and a negative result from it puts left first.
    const auto less = [&](const ScriptValue& left, const ScriptValue& right) {
        engine.CountWork(kObjectVisitWork);
        if (!compare.IsUndefined()) {
            const ScriptValue pair[] = {left, right};
            return engine.ToNumber(engine.Call(compare, ScriptValue(), pair)) < 0;
        }
        if (options & kNumeric) {
            return engine.ToNumber(left) < engine.ToNumber(right);
        }
        // The default order is that of the texts, byte by byte: 10 comes before 9 because "1" is
        // less than "9". kNumeric gives 9 before 10.
        std::string a = engine.ToString(left);
        std::string b = engine.ToString(right);
        if (options & kCaseInsensitive) {
            a = ToLowerAscii(a);
            b = ToLowerAscii(b);
        }
        return a < b;
    };
    // A copy is sorted: a comparison function may change the array itself.
    engine.CountValues(*elements);
    std::vector<ScriptValue> sorted = *elements;
    // Stable, so elements that compare equal keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), less);
    // Applied after sorting, so it also turns around a comparison function's order and puts equal
    // elements in reverse of their original order.
    if (options & kDescending) {
        std::ranges::reverse(sorted);
    }
    // Looked up again by handle, since the earlier pointer may no longer hold after scripts ran.
    // Whatever a comparison function did to the array is overwritten by the sorted copy.
    if (ScriptObject* object = engine.Heap().Get(call.thisValue)) {
        object->Elements() = std::move(sorted);
    }
    return call.thisValue;
}

}  // namespace

void InstallArrayClass(ScriptEngine& engine) {
    const ScriptValue array = DefineClass(engine, "Array", ArrayConstructor, engine.Prototypes().array);
    engine.DefineMethods(engine.Prototypes().array, {{"push", Push},
                                                     {"pop", Pop},
                                                     {"shift", Shift},
                                                     {"unshift", Unshift},
                                                     {"splice", Splice},
                                                     {"slice", ArraySlice},
                                                     {"join", Join},
                                                     {"concat", Concat},
                                                     {"reverse", Reverse},
                                                     {"sort", Sort},
                                                     {"toString", ArrayToString}});
    // DefineClass gives undefined when the heap refuses the constructor; the constants are then
    // left out.
    if (ScriptObject* constructor = engine.Heap().Get(array)) {
        // Scripts can read these constants but not change, delete or enumerate them.
        const uint8_t fixed = static_cast<uint8_t>(PropertyFlag::DontEnum) |
                              static_cast<uint8_t>(PropertyFlag::ReadOnly) |
                              static_cast<uint8_t>(PropertyFlag::DontDelete);
        constructor->Define("CASEINSENSITIVE", ScriptValue::Number(kCaseInsensitive), fixed);
        constructor->Define("DESCENDING", ScriptValue::Number(kDescending), fixed);
        constructor->Define("UNIQUESORT", ScriptValue::Number(kUniqueSort), fixed);
        constructor->Define("RETURNINDEXEDARRAY", ScriptValue::Number(kReturnIndexedArray), fixed);
        constructor->Define("NUMERIC", ScriptValue::Number(kNumeric), fixed);
    }
}

}  // namespace tarveny
