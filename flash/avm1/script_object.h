#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flash/player/script_value.h"

namespace tarveny {

class ScriptEngine;

// Attributes of a property, combined with |.
enum class PropertyFlag : uint8_t {
    DontEnum = 0x01,
    DontDelete = 0x02,
    ReadOnly = 0x04,
};

struct ScriptProperty {
    std::string name;  // as first set
    ScriptValue value;
    uint8_t flags = 0;  // PropertyFlag values
    uint64_t order = 0;  // for enumeration in the order of creation
};

enum class ScopeKind : uint8_t {
    Local = 1,  // a function's activation
    With,       // a With object
    Target,     // the clip whose timeline the code belongs to: new variables go here
};

// One link of a scope chain; `_global` follows the last.
struct ScopeEntry {
    ScopeKind kind = ScopeKind::Target;
    ScriptValue object;  // an object or a clip
};

// The arguments of a call to a built-in function.
struct NativeCall {
    ScriptEngine& engine;
    ScriptValue thisValue;
    std::span<const ScriptValue> arguments;

    // The argument at an index; undefined past the last.
    ScriptValue Argument(std::size_t index) const {
        return index < arguments.size() ? arguments[index] : ScriptValue();
    }
};

using NativeFunction = ScriptValue (*)(NativeCall& call);

// A DefineFunction: its body (in the movie's bytes), parameters, and what it captured:
// the scope chain and the constant pool of the code that defined it.
struct ScriptFunction {
    std::string name;
    std::vector<std::string> parameters;
    std::span<const uint8_t> body;
    std::vector<ScopeEntry> scope;
    std::shared_ptr<const std::vector<std::string>> constants;
};

enum class ObjectKind : uint8_t {
    Plain = 1,
    Array,
    Function,        // a DefineFunction closure
    NativeFunction,  // a built-in
    Boxed,           // a String, Number or Boolean object, or a Color or Sound
};

// An object of the heap: properties by name (compared without case up to version 6),
// its `__proto__`, and what its kind adds.
class ScriptObject {
public:
    ScriptObject(ObjectKind kind, ScriptValue prototype, bool caseSensitive)
        : kind_(kind), prototype_(std::move(prototype)), caseSensitive_(caseSensitive) {}

    ObjectKind Kind() const { return kind_; }
    const ScriptValue& Prototype() const { return prototype_; }
    void SetPrototype(ScriptValue prototype) { prototype_ = std::move(prototype); }

    // The object's own property; nullptr when it has none of that name.
    const ScriptProperty* Find(std::string_view name) const;
    // Sets an own property, keeping its flags; false for a read-only one.
    bool Set(std::string_view name, ScriptValue value);
    void Define(std::string_view name, ScriptValue value, uint8_t flags);
    // False for a property that may not be deleted or is missing.
    bool Delete(std::string_view name);
    // Own properties in the order they were made.
    std::vector<const ScriptProperty*> Properties() const;

    std::vector<ScriptValue>& Elements() { return elements_; }
    const std::vector<ScriptValue>& Elements() const { return elements_; }

    const ScriptFunction* Function() const { return function_.get(); }
    void SetFunction(std::unique_ptr<ScriptFunction> function) { function_ = std::move(function); }
    NativeFunction Native() const { return native_; }
    void SetNative(NativeFunction native) { native_ = native; }
    bool IsCallable() const { return kind_ == ObjectKind::Function || kind_ == ObjectKind::NativeFunction; }

    // The value a Boxed object wraps (for Color and Sound: their target clip).
    const ScriptValue& Primitive() const { return primitive_; }
    void SetPrimitive(ScriptValue value) { primitive_ = std::move(value); }

    // Calls `visit` with every value the object holds.
    template <typename Visit>
    void VisitValues(Visit&& visit) const;
    // The bytes the object holds itself: its own size, its members' names and slots, its
    // elements' slots and a function's captured scope; not the texts its values hold.
    int64_t OwnBytes() const;

private:
    std::string Key(std::string_view name) const;

    ObjectKind kind_;
    ScriptValue prototype_;
    bool caseSensitive_;
    std::map<std::string, ScriptProperty, std::less<>> properties_;
    uint64_t nextOrder_ = 0;
    std::vector<ScriptValue> elements_;
    std::unique_ptr<ScriptFunction> function_;
    NativeFunction native_ = nullptr;
    ScriptValue primitive_;
};

template <typename Visit>
void ScriptObject::VisitValues(Visit&& visit) const {
    visit(prototype_);
    visit(primitive_);
    for (const auto& [key, property] : properties_) {
        visit(property.value);
    }
    for (const ScriptValue& element : elements_) {
        visit(element);
    }
    if (function_) {
        for (const ScopeEntry& entry : function_->scope) {
            visit(entry.object);
        }
    }
}

}  // namespace tarveny
