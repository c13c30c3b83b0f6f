/*
 * Gives scripts the Object and Function classes and holds the helpers that bind a class or a plain
 * object to a global name. DefineClass ties a native constructor and an existing prototype to each
 * other and publishes the constructor; the Install function then adds the methods to the
 * prototype. The engine's prototypes and global object must therefore exist before a class is
 * defined.
 */
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

constexpr uint8_t kHiddenObjectMember = static_cast<uint8_t>(PropertyFlag::DontEnum);

// Object(x) hands back the same object when x is one; for a primitive the value is dropped and a
// new object returned.
ScriptValue ObjectConstructor(NativeCall& call) {
    const ScriptValue value = call.Argument(0);
    return value.IsObject() ? value : call.engine.NewObject();
}

ScriptValue HasOwnProperty(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const std::string name = engine.ToString(call.Argument(0));
    // For a clip just its own variables count, not display properties such as _width nor child
    // names; a clip that no longer resolves has none.
    if (call.thisValue.IsClip()) {
        MovieClip* clip = engine.ResolveClip(call.thisValue);
        return ScriptValue::Boolean(clip != nullptr && clip->Variables().Find(name) != nullptr);
    }
    ScriptObject* object = engine.Heap().Get(call.thisValue);
    if (object == nullptr) {
        return ScriptValue::Boolean(false);
    }
    // Array elements are kept apart from named members, so an index is tested against the size:
    // with 3 elements "2" is found and "3" is not. "-1" and "1.5" fail the digit test and are
    // looked up as names.
    const bool element = object->Kind() == ObjectKind::Array && !name.empty() &&
                         name.find_first_not_of("0123456789") == std::string::npos &&
                         TextToNumber(name) < static_cast<double>(object->Elements().size());
    return ScriptValue::Boolean(element || object->Find(name) != nullptr);
}

// A clip gives the path stored in its reference without being resolved, so this works after the
// clip is removed too.
ScriptValue ObjectToString(NativeCall& call) {
    return ScriptValue::String(call.thisValue.IsClip() ? call.thisValue.AsClip().path
                                                        : "[object Object]");
}

ScriptValue ValueOf(NativeCall& call) {
    if (ScriptObject* object = call.engine.Heap().Get(call.thisValue)) {
        // Boxed objects without a value, as the engine makes for its prototypes and global object,
        // must return themselves rather than undefined.
        if (object->Kind() == ObjectKind::Boxed && !object->Primitive().IsUndefined() &&
            !object->Primitive().IsClip()) {
            return object->Primitive();
        }
    }
    return call.thisValue;
}

ScriptValue FunctionConstructor(NativeCall& call) {
    return call.Argument(0);
}

// Function.call(this, arguments...).
ScriptValue CallWith(NativeCall& call) {
    // Calling subspan(1) on an empty span is undefined, so f.call() without arguments passes the
    // empty span on.
    const std::span<const ScriptValue> rest =
        call.arguments.empty() ? call.arguments : call.arguments.subspan(1);
    return call.engine.Call(call.thisValue, call.Argument(0), rest);
}

// Function.apply(this, array).
ScriptValue ApplyWith(NativeCall& call) {
    std::vector<ScriptValue> arguments;
    if (ScriptObject* list = call.engine.Heap().Get(call.Argument(1))) {
        if (list->Kind() == ObjectKind::Array) {
            // The copy is charged before it is made. The callee gets this copy, so it may change
            // the array while it runs. Anything but an array gives no arguments.
            call.engine.CountValues(list->Elements());
            arguments = list->Elements();
        }
    }
    return call.engine.Call(call.thisValue, call.Argument(0), arguments);
}

}  // namespace

ScriptValue DefineClass(ScriptEngine& engine, std::string_view name, NativeFunction constructor,
                        const ScriptValue& prototype) {
    const ScriptValue function = engine.NewNativeFunction(constructor);
    ScriptObject* functionObject = engine.Heap().Get(function);
    ScriptObject* prototypeObject = engine.Heap().Get(prototype);
    // Nothing is published unless both objects exist; the caller then gets an empty value and has
    // to check it before using the constructor.
    if (functionObject == nullptr || prototypeObject == nullptr) {
        return {};
    }
    functionObject->Define("prototype", prototype, kHiddenObjectMember);
    prototypeObject->Define("constructor", function, kHiddenObjectMember);
    engine.Heap().Get(engine.Global())->Define(name, function, kHiddenObjectMember);
    return function;
}

ScriptValue DefineGlobalObject(ScriptEngine& engine, std::string_view name) {
    const ScriptValue object = engine.NewObject();
    if (ScriptObject* global = engine.Heap().Get(engine.Global())) {
        global->Define(name, object, kHiddenObjectMember);
    }
    return object;
}

void InstallObjectAndFunction(ScriptEngine& engine) {
    const BuiltinPrototypes& prototypes = engine.Prototypes();
    DefineClass(engine, "Object", ObjectConstructor, prototypes.object);
    engine.DefineMethods(prototypes.object, {{"hasOwnProperty", HasOwnProperty},
                                             {"toString", ObjectToString},
                                             {"valueOf", ValueOf}});
    DefineClass(engine, "Function", FunctionConstructor, prototypes.function);
    engine.DefineMethods(prototypes.function, {{"call", CallWith}, {"apply", ApplyWith}});
}

}  // namespace tarveny
