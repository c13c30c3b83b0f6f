// The engine's values: conversions, objects and members, calls.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "core/text/text_checks.h"
#include "flash/avm1/action_interpreter.h"
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/clip_properties.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

// Bounds a walk along prototypes. A script can set `__proto__` through SetMember, so a walk must
// not count on the chain being short or having an end; past this many objects a name counts as not
// found.
constexpr int kMaxPrototypeChain = 256;
// Used both as the flags of a member that for-in must not show and as the mask with which
// MemberNames tests for them.
constexpr uint8_t kHiddenValueMember = static_cast<uint8_t>(PropertyFlag::DontEnum);

// "0", "17": an array index; nothing for other names.
std::optional<std::size_t> ArrayIndex(std::string_view name) {
    // One spelling per index: "0" and "10" pass, while "010" is an ordinary member name. Ten
    // digits at most are tried, so a long run of digits is a plain name too.
    if (name.empty() || name.size() > 10 || (name.size() > 1 && name.front() == '0')) {
        return std::nullopt;
    }
    std::size_t index = 0;
    const auto result = std::from_chars(name.data(), name.data() + name.size(), index);
    // from_chars stops at the first character that is no digit: "12a" yields 12 with the pointer
    // at "a", so the whole name must be consumed. Signs fail here as well.
    if (result.ec != std::errc() || result.ptr != name.data() + name.size()) {
        return std::nullopt;
    }
    return index;
}

bool IsPrimitive(const ScriptValue& value) {
    return !value.IsObject() && !value.IsClip();
}

}  // namespace

// Conversions -------------------------------------------------------------------------

double ScriptEngine::ToNumber(const ScriptValue& value) {
    if (value.IsUndefined() || value.IsNull()) {
        // Versions before the strict one count with a missing value as 0, so adding to an unset
        // variable works there; later ones get NaN, which spreads through the arithmetic.
        return version_ >= kFirstStrictVersion ? std::nan("") : 0;
    }
    if (value.IsBoolean()) {
        return value.AsBoolean() ? 1 : 0;
    }
    if (value.IsNumber()) {
        return value.AsNumber();
    }
    if (value.IsString()) {
        // The length is charged before the scan, so a budget passed throws before the text is
        // read.
        CountWork(static_cast<int64_t>(value.AsString().size()));
        return TextToNumber(value.AsString());
    }
    if (value.IsClip()) {
        return std::nan("");
    }
    // May run the script's valueOf or toString. The result is a primitive, so the recursive call
    // ends in one of the branches above.
    const ScriptValue primitive = ToPrimitive(value);
    return IsPrimitive(primitive) ? ToNumber(primitive) : std::nan("");
}

// For an object this calls its toString, which may run script code; callers must not rely on a
// clip or object found before the call. Null, booleans, numbers and strings fall through to
// ToText.
std::string ScriptEngine::ToString(const ScriptValue& value) {
    if (value.IsUndefined()) {
        return version_ >= kFirstStrictVersion ? "undefined" : "";
    }
    if (value.IsObject()) {
        ScriptObject* object = heap_.Get(value);
        if (object == nullptr) {
            return "";
        }
        // Tested before the toString call, so a toString member that a script put on a function
        // has no effect here.
        if (object->IsCallable()) {
            return "[type Function]";
        }
        // Undefined comes back when there is no toString, when it returns nothing and when the
        // call depth is used up. The last case ends a toString that converts its own `this`: the
        // innermost call gives "[object Object]" instead of recursing on.
        const ScriptValue text = CallMethod(value, "toString", {});
        return IsPrimitive(text) && !text.IsUndefined() ? ToString(text) : "[object Object]";
    }
    if (value.IsClip()) {
        // A reference that no longer names anything becomes empty text, not its old path.
        const DisplayTarget target = Resolve(value.AsClip());
        return target.clip || target.object ? value.AsClip().path : "";
    }
    if (value.IsString()) {
        CountWork(static_cast<int64_t>(value.AsString().size()));
    }
    return value.ToText();
}

// Runs no script, unlike the other conversions. It is const, so it spends the work on the context
// directly, as CountWork is not const.
bool ScriptEngine::ToBoolean(const ScriptValue& value) const {
    if (value.IsBoolean()) {
        return value.AsBoolean();
    }
    if (value.IsNumber()) {
        return value.AsNumber() != 0 && !std::isnan(value.AsNumber());
    }
    if (value.IsString()) {
        context_.Work().Spend(static_cast<int64_t>(value.AsString().size()));
        return TextToBoolean(value.AsString(), version_);
    }
    // Undefined and null end here as false. Objects and clips are true without being looked up, so
    // a reference to a removed clip is still true.
    return value.IsObject() || value.IsClip();
}

// Gives a primitive in each case, which ToNumber and LooselyEquals build on. The order is: a
// clip's path, a boxed value, valueOf, then toString through ToString.
ScriptValue ScriptEngine::ToPrimitive(const ScriptValue& value) {
    if (value.IsClip()) {
        return ScriptValue::String(ToString(value));
    }
    ScriptObject* object = heap_.Get(value);
    // The heap finds nothing for a primitive, which is returned as it is, nor for an object handle
    // it cannot resolve, which becomes undefined.
    if (object == nullptr) {
        return value.IsObject() ? ScriptValue() : value;
    }
    // A boxed primitive is taken directly, with no call of valueOf, even if a script replaced that
    // method. One holding undefined goes on to the calls below.
    if (object->Kind() == ObjectKind::Boxed && IsPrimitive(object->Primitive()) &&
        !object->Primitive().IsUndefined()) {
        return object->Primitive();
    }
    const ScriptValue primitive = CallMethod(value, "valueOf", {});
    if (IsPrimitive(primitive) && !primitive.IsUndefined()) {
        return primitive;
    }
    return ScriptValue::String(ToString(value));
}

std::string ScriptEngine::TypeOf(const ScriptValue& value) {
    if (value.IsUndefined()) {
        return "undefined";
    }
    if (value.IsNull()) {
        return "null";
    }
    if (value.IsBoolean()) {
        return "boolean";
    }
    if (value.IsNumber()) {
        return "number";
    }
    if (value.IsString()) {
        return "string";
    }
    if (value.IsClip()) {
        // Only a reference that resolves to a clip now is a "movieclip"; a text field, a shape or
        // a removed clip is an "object".
        return Resolve(value.AsClip()).clip ? "movieclip" : "object";
    }
    const ScriptObject* object = heap_.Get(value);
    return object && object->IsCallable() ? "function" : "object";
}

bool ScriptEngine::LooselyEquals(const ScriptValue& left, const ScriptValue& right) {
    const bool leftEmpty = left.IsUndefined() || left.IsNull();
    const bool rightEmpty = right.IsUndefined() || right.IsNull();
    // Undefined and null equal each other and nothing else, so neither is converted: null == 0 is
    // false, although ToNumber(null) is 0 in early versions.
    if (leftEmpty || rightEmpty) {
        return leftEmpty && rightEmpty;
    }
    // Floating-point comparison: NaN differs from itself, and 0 equals -0.
    if (left.IsNumber() && right.IsNumber()) {
        return left.AsNumber() == right.AsNumber();
    }
    // Values of one kind are compared without conversion, so no valueOf runs for two objects. For
    // texts the shorter length is charged, the most bytes that a comparison can need.
    if (left.SameKind(right)) {
        if (left.IsString()) {
            CountWork(static_cast<int64_t>(std::min(left.AsString().size(), right.AsString().size())));
        }
        return left == right;
    }
    // A boolean on either side, or a number against a text, makes the comparison numeric: true ==
    // "1" becomes 1 == 1. An object facing a boolean is converted by ToNumber.
    if (left.IsBoolean() || right.IsBoolean() || (left.IsNumber() && right.IsString()) ||
        (left.IsString() && right.IsNumber())) {
        return ToNumber(left) == ToNumber(right);
    }
    // At least one side is an object or a clip here. Both are converted, left first, and each
    // conversion may run a script. A clip becomes its path and so equals a text with that path.
    const ScriptValue leftPrimitive = ToPrimitive(left);
    const ScriptValue rightPrimitive = ToPrimitive(right);
    if (!IsPrimitive(leftPrimitive) || !IsPrimitive(rightPrimitive)) {
        return false;
    }
    // Two texts are compared by their bytes, so "1" and "1.0" differ here. An object whose valueOf
    // gives 5 against "5" goes on to the numeric comparison, 5 == 5.
    if (leftPrimitive.IsString() && rightPrimitive.IsString()) {
        CountWork(static_cast<int64_t>(std::min(leftPrimitive.AsString().size(), rightPrimitive.AsString().size())));
        return leftPrimitive.AsString() == rightPrimitive.AsString();
    }
    return ToNumber(leftPrimitive) == ToNumber(rightPrimitive);
}

ScriptValue ScriptEngine::MakeString(std::string text) {
    // Only the part that will be kept is charged, plus the value itself, since the rest is cut off
    // below.
    CountWork(static_cast<int64_t>(sizeof(ScriptValue) + std::min(text.size(), kMaxStringBytes)));
    if (text.size() > kMaxStringBytes) {
        ++diagnostics_.limitRefusals;
        std::size_t end = kMaxStringBytes;
        // text[end] is the first byte to be dropped. If it continues a UTF-8 character (10xxxxxx),
        // the cut would split that character, so it moves back to the lead byte. With a three-byte
        // character starting at 16,777,215, end goes from 16,777,216 to 16,777,215 and the
        // character is dropped whole.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;  // not within a character
        }
        text.resize(end);
    }
    return ScriptValue::String(std::move(text));
}

// Objects -------------------------------------------------------------------------------

std::optional<ScriptObjectHandle> ScriptEngine::AllocateObject(ObjectKind kind, ScriptValue prototype) {
    // Charged before the heap is asked, so a refused object costs the same work. Counting the
    // refusal is left to the callers.
    CountWork(sizeof(ScriptObject));
    return heap_.Allocate(kind, std::move(prototype));
}

// Besides wrapper objects, this makes the activation object of Call, with an empty prototype and
// an undefined primitive.
ScriptValue ScriptEngine::NewBoxed(ScriptValue prototype, ScriptValue primitive) {
    const auto handle = AllocateObject(ObjectKind::Boxed, std::move(prototype));
    if (!handle) {
        ++diagnostics_.limitRefusals;
        return {};
    }
    heap_.Get(*handle)->SetPrimitive(std::move(primitive));
    return ScriptValue::Object(*handle);
}

ScriptValue ScriptEngine::NewObject() {
    const auto handle = AllocateObject(ObjectKind::Plain, prototypes_.object);
    if (!handle) {
        ++diagnostics_.limitRefusals;
        return {};
    }
    return ScriptValue::Object(*handle);
}

ScriptValue ScriptEngine::NewArray(std::vector<ScriptValue> elements) {
    const auto handle = AllocateObject(ObjectKind::Array, prototypes_.array);
    if (!handle) {
        ++diagnostics_.limitRefusals;
        return {};
    }
    // An oversized list is cut and counted, not refused; the charge below then covers the elements
    // kept.
    if (elements.size() > kMaxArrayElements) {
        ++diagnostics_.limitRefusals;
        elements.resize(kMaxArrayElements);
    }
    CountValues(elements);
    heap_.Get(*handle)->Elements() = std::move(elements);
    return ScriptValue::Object(*handle);
}

ScriptValue ScriptEngine::NewNativeFunction(NativeFunction function) {
    const auto handle = AllocateObject(ObjectKind::NativeFunction, prototypes_.function);
    if (!handle) {
        ++diagnostics_.limitRefusals;
        return {};
    }
    heap_.Get(*handle)->SetNative(function);
    return ScriptValue::Object(*handle);
}

// Makes two objects: the function and the `prototype` object that Construct gives to its
// instances. If either is refused the result is undefined and the function is not set up.
ScriptValue ScriptEngine::NewFunction(std::unique_ptr<ScriptFunction> function) {
    const auto handle = AllocateObject(ObjectKind::Function, prototypes_.function);
    const ScriptValue prototype = NewObject();
    if (!handle || prototype.IsUndefined()) {
        ++diagnostics_.limitRefusals;
        return {};
    }
    const ScriptValue value = ScriptValue::Object(*handle);
    heap_.Get(*handle)->SetFunction(std::move(function));
    // The two objects refer to each other, both members hidden from for-in. A collection must
    // therefore cope with cycles.
    heap_.Get(*handle)->Define("prototype", prototype, kHiddenValueMember);
    heap_.Get(prototype)->Define("constructor", value, kHiddenValueMember);
    return value;
}

void ScriptEngine::DefineMethods(
    const ScriptValue& object, std::initializer_list<std::pair<const char*, NativeFunction>> methods) {
    // This pointer is used across the allocations in the loop, so the code depends on the heap
    // leaving objects in place while it grows.
    ScriptObject* target = heap_.Get(object);
    if (target == nullptr) {
        return;
    }
    for (const auto& [name, function] : methods) {
        target->Define(name, NewNativeFunction(function), kHiddenValueMember);
    }
}

ScriptValue ScriptEngine::LookupInChain(const ScriptValue& start, std::string_view name, int depth) {
    ScriptObject* object = heap_.Get(start);
    for (; object != nullptr && depth < kMaxPrototypeChain; ++depth) {
        // Charged for each object passed, so a lookup through a long chain uses up the event's
        // budget in proportion.
        CountWork(kObjectVisitWork + static_cast<int64_t>(name.size()));
        if (const ScriptProperty* property = object->Find(name)) {
            return property->value;
        }
        object = heap_.Get(object->Prototype());
    }
    // Also the answer for a member that holds undefined; HasMember walks the chain itself to tell
    // the two apart.
    return {};
}

bool ScriptEngine::InheritsFrom(const ScriptValue& value, const ScriptValue& prototype) {
    if (!prototype.IsObject()) {
        return false;
    }
    ScriptObject* object = heap_.Get(value.IsClip() ? prototypes_.movieClip : value);
    // The walk below compares only the prototypes of the objects it visits, never the first object
    // itself. A clip starts at the MovieClip prototype, so that one needs its own test.
    if (value.IsClip() && prototype == prototypes_.movieClip) {
        return true;
    }
    for (int depth = 0; object != nullptr && depth < kMaxPrototypeChain; ++depth) {
        CountWork(kObjectVisitWork);
        if (object->Prototype() == prototype) {
            return true;
        }
        object = heap_.Get(object->Prototype());
    }
    return false;
}

// Members -------------------------------------------------------------------------------

ScriptValue ScriptEngine::GetMember(const ScriptValue& value, std::string_view name) {
    if (value.IsClip()) {
        const DisplayTarget target = Resolve(value.AsClip());
        return target.clip || target.object ? GetClipMember(target, name) : ScriptValue();
    }
    if (value.IsString()) {
        if (name == "length") {
            CountWork(static_cast<int64_t>(value.AsString().size()));
            return ScriptValue::Number(static_cast<double>(CharacterCount(value.AsString())));
        }
        // Primitives have no members of their own and start at the prototype of their class.
        // CallMethod still passes the primitive itself as `this`.
        return LookupInChain(prototypes_.string, name, 0);
    }
    if (value.IsNumber()) {
        return LookupInChain(prototypes_.number, name, 0);
    }
    if (value.IsBoolean()) {
        return LookupInChain(prototypes_.boolean, name, 0);
    }
    ScriptObject* object = heap_.Get(value);
    if (object == nullptr) {
        return {};
    }
    if (name == "__proto__") {
        return object->Prototype();
    }
    if (object->Kind() == ObjectKind::Array) {
        if (name == "length") {
            return ScriptValue::Number(static_cast<double>(object->Elements().size()));
        }
        // An index never reaches the prototype chain: in an array of three elements, "3" gives
        // undefined at once. A name such as "01" is no index and is looked up as usual.
        if (const auto index = ArrayIndex(name)) {
            return *index < object->Elements().size() ? object->Elements()[*index] : ScriptValue();
        }
    }
    return LookupInChain(value, name, 0);
}

void ScriptEngine::SetMember(const ScriptValue& value, std::string_view name, ScriptValue member) {
    if (value.IsClip()) {
        // A conversion may run a script that removes the clip: convert first, find after.
        if (IsDisplayPropertyName(name) || name == "text" || name == "textColor") {
            member = ToPrimitive(member);
        }
        const DisplayTarget target = Resolve(value.AsClip());
        if (target.clip || target.object) {
            SetClipMember(target, name, std::move(member));
        }
        return;
    }
    // Writing a member of a primitive, or of an object the heap cannot resolve, does nothing.
    ScriptObject* object = heap_.Get(value);
    if (object == nullptr) {
        return;
    }
    if (name == "__proto__") {
        object->SetPrototype(std::move(member));
        return;
    }
    if (object->Kind() == ObjectKind::Array) {
        std::vector<ScriptValue>& elements = object->Elements();
        if (name == "length") {
            // The conversion may run a script that changes this same array, so the sizes below are
            // read only after it.
            const double length = ToNumber(member);
            // NaN fails the first comparison and is refused like a negative or oversized length,
            // leaving the array as it was. A fraction is dropped: 2.7 gives 2.
            if (length >= 0 && length <= kMaxArrayElements) {
                // The charge is for the elements added or removed: going from 10 to 4, or from 4
                // to 10, costs six values.
                CountWork(static_cast<int64_t>(std::max(static_cast<std::size_t>(length), elements.size()) -
                                               std::min(static_cast<std::size_t>(length), elements.size())) *
                          static_cast<int64_t>(sizeof(ScriptValue)));
                elements.resize(static_cast<std::size_t>(length));
            } else {
                ++diagnostics_.limitRefusals;
            }
            return;
        }
        if (const auto index = ArrayIndex(name)) {
            if (*index >= kMaxArrayElements) {
                ++diagnostics_.limitRefusals;
                return;
            }
            // Writing past the end fills the gap with undefined: index 5 in an array of two grows
            // it to six and charges four values.
            if (*index >= elements.size()) {
                CountWork(static_cast<int64_t>((*index + 1 - elements.size()) * sizeof(ScriptValue)));
                elements.resize(*index + 1);
            }
            elements[*index] = std::move(member);
            return;
        }
    }
    // Reached for ordinary names, including an array's members that are neither `length` nor an
    // index. The charge is the same whether the member is new or replaced.
    CountWork(kObjectVisitWork + static_cast<int64_t>(sizeof(ScriptProperty) + name.size()));
    object->Set(name, std::move(member));
}

bool ScriptEngine::HasMember(const ScriptValue& value, std::string_view name) {
    if (value.IsClip()) {
        const DisplayTarget target = Resolve(value.AsClip());
        if (target.clip == nullptr) {
            return false;
        }
        // The tests run in this order and stop at the first hit, so the children are searched only
        // when no display property or variable has the name.
        return GetDisplayProperty(*this, target, name).has_value() ||
               target.clip->Variables().Find(name) != nullptr ||
               ChildNamed(*target.clip, name) != nullptr ||
               !LookupInChain(prototypes_.movieClip, name, 0).IsUndefined();
    }
    ScriptObject* object = heap_.Get(value);
    if (object == nullptr) {
        return false;
    }
    // An index below the length exists even if its element is undefined, as in a gap left by
    // SetMember.
    if (object->Kind() == ObjectKind::Array &&
        (name == "length" || (ArrayIndex(name) && *ArrayIndex(name) < object->Elements().size()))) {
        return true;
    }
    // Find tells a member holding undefined from a missing one, which LookupInChain cannot.
    for (int depth = 0; object != nullptr && depth < kMaxPrototypeChain; ++depth) {
        CountWork(kObjectVisitWork + static_cast<int64_t>(name.size()));
        if (object->Find(name) != nullptr) {
            return true;
        }
        object = heap_.Get(object->Prototype());
    }
    return false;
}

bool ScriptEngine::DeleteMember(const ScriptValue& value, std::string_view name) {
    if (value.IsClip()) {
        // Only a clip's variables can be deleted; display properties, children and the MovieClip
        // methods stay.
        MovieClip* clip = ResolveClip(value);
        return clip != nullptr && clip->Variables().Remove(name);
    }
    ScriptObject* object = heap_.Get(value);
    return object != nullptr && object->Delete(name);
}

std::vector<std::string> ScriptEngine::MemberNames(const ScriptValue& value) {
    std::vector<std::string> names;
    if (value.IsClip()) {
        if (MovieClip* clip = ResolveClip(value)) {
            CountWork(clip->Variables().OwnBytes());
            names = clip->Variables().Names();
        }
        return names;
    }
    ScriptObject* object = heap_.Get(value);
    if (object != nullptr && object->Kind() == ObjectKind::Array) {
        CountValues(object->Elements());
        // Indexes come first, in order, gaps included; the array's named members and those of its
        // prototypes follow.
        for (std::size_t index = 0; index < object->Elements().size(); ++index) {
            names.push_back(std::to_string(index));
        }
    }
    std::set<std::string> seen;
    for (int depth = 0; object != nullptr && depth < kMaxPrototypeChain; ++depth) {
        CountWork(object->OwnBytes());
        for (const ScriptProperty* property : object->Properties()) {
            const std::string key = ToLowerAscii(property->name);
            // The name is entered in `seen` before its flags are tested, so a hidden member also
            // hides a namesake further up the chain. Names that differ only in ASCII case count as
            // one, and the spelling nearest to the object is listed.
            if (seen.insert(key).second && !(property->flags & kHiddenValueMember)) {
                names.push_back(property->name);
            }
        }
        object = heap_.Get(object->Prototype());
    }
    return names;
}

// Calls ---------------------------------------------------------------------------------

ScriptValue ScriptEngine::Call(const ScriptValue& function, const ScriptValue& thisValue,
                               std::span<const ScriptValue> arguments) {
    ScriptObject* callee = heap_.Get(function);
    // EnterCall comes last in the test: a value that is not callable must not take a level, since
    // nothing would give it back.
    if (callee == nullptr || !callee->IsCallable() || !EnterCall()) {
        return {};
    }
    // Gives the level back on each return below and also when MovieBudgetExceeded unwinds the
    // call.
    struct CallLevel {
        ScriptEngine& engine;
        ~CallLevel() { engine.LeaveCall(); }
    } level{*this};
    if (callee->Kind() == ObjectKind::NativeFunction) {
        NativeCall call{*this, thisValue, arguments};
        return callee->Native()(call);
    }
    const ScriptFunction& definition = *callee->Function();
    // A call copies the scope it captured and its arguments.
    CountWork(static_cast<int64_t>(definition.scope.size() * sizeof(ScopeEntry)));
    CountValues(arguments);
    ExecutionContext context;
    context.scope = definition.scope;
    context.constants = definition.constants;
    const std::span<const uint8_t> body = definition.body;
    const std::vector<std::string> parameters = definition.parameters;
    // The last Target entry wins. Scopes grow at the end, so this is the innermost target the
    // function captured.
    for (const ScopeEntry& entry : context.scope) {
        if (entry.kind == ScopeKind::Target) {
            context.target = entry.object;
        }
    }
    context.originalTarget = context.target;
    // A call without an object runs with the target clip as `this`.
    context.thisValue = thisValue.IsUndefined() ? context.target : thisValue;
    // The locals have no prototype, so a name not found among them is not taken from the Object
    // prototype by mistake.
    const ScriptValue activation = NewBoxed({}, {});
    const ScriptValue argumentList =
        NewArray(std::vector<ScriptValue>(arguments.begin(), arguments.end()));
    // Without room for the locals or the argument list the body does not run and the caller gets
    // undefined; the refusal was counted where it happened.
    if (activation.IsUndefined() || argumentList.IsUndefined()) {
        return {};
    }
    // Lets a function without a name call itself through arguments.callee.
    heap_.Get(argumentList)->Define("callee", function, kHiddenValueMember);
    ScriptObject* locals = heap_.Get(activation);
    locals->Define("arguments", argumentList, 0);
    // A parameter without an argument is still set, to undefined, so it hides an outer variable of
    // that name: f(a, b) called with 1 has a = 1 and b undefined. Surplus arguments are found only
    // in `arguments`.
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        locals->Set(parameters[index], index < arguments.size() ? arguments[index] : ScriptValue());
    }
    // Added last, so the locals are the innermost scope.
    context.scope.push_back(ScopeEntry{ScopeKind::Local, activation});
    return ActionInterpreter(*this, context).Run(body);
}

ScriptValue ScriptEngine::CallMethod(const ScriptValue& object, std::string_view name,
                                     std::span<const ScriptValue> arguments) {
    // The function may come from a prototype, but `this` is the object it was asked of. A missing
    // method yields undefined, which Call answers with undefined.
    return Call(GetMember(object, name), object, arguments);
}

ScriptValue ScriptEngine::Construct(const ScriptValue& constructor,
                                    std::span<const ScriptValue> arguments) {
    ScriptObject* function = heap_.Get(constructor);
    if (function == nullptr || !function->IsCallable()) {
        return {};
    }
    // Read at the time of the call, so replacing a constructor's `prototype` affects only objects
    // made afterwards.
    const auto handle = AllocateObject(ObjectKind::Plain, GetMember(constructor, "prototype"));
    if (!handle) {
        ++diagnostics_.limitRefusals;
        return {};
    }
    const ScriptValue made = ScriptValue::Object(*handle);
    // Set before the constructor runs, so its body can already read this.constructor.
    heap_.Get(made)->Define("constructor", constructor, kHiddenValueMember);
    const ScriptValue result = Call(constructor, made, arguments);
    // An object returned by the constructor replaces the new one; a number, a text or a clip does
    // not. If the call was refused for its depth, the new object is returned without the
    // constructor having run.
    return result.IsObject() ? result : made;
}

}  // namespace tarveny
