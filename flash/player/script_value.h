#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace tarveny {

// An object of the script engine's heap, by its slot. Values never own objects: the heap
// frees what no root reaches.
struct ScriptObjectHandle {
    uint32_t slot = 0;
    friend bool operator==(const ScriptObjectHandle&, const ScriptObjectHandle&) = default;
};

// A display object (a clip, a text field) named by its target path in dot form
// ("_level0", "_level0.mc.sub"), with the instance number of the object it last named as a
// cache. The path decides: when the object is gone, the path is resolved again.
struct ClipReference {
    std::string path;
    uint32_t instanceNumber = 0;
    friend bool operator==(const ClipReference& left, const ClipReference& right) {
        return left.path == right.path;
    }
};

// A string value's text. Short texts are held in place; longer ones are shared by every
// copy of the value, so that copying a value never copies a long text (a script may hold
// a 16 MB text in many variables at the cost of one).
class ScriptText {
public:
    // Texts up to this many bytes are copied with their values.
    static constexpr std::size_t kLongestCopiedBytes = 256;

    explicit ScriptText(std::string text);
    const std::string& Get() const;
    // The shared text of a long one, to tell copies apart from equal texts; nullptr for a
    // short one.
    const std::string* Shared() const;

    friend bool operator==(const ScriptText& left, const ScriptText& right) {
        return left.Get() == right.Get();
    }

private:
    std::variant<std::string, std::shared_ptr<const std::string>> text_;
};

// A value of the script engine: undefined, null, a boolean, a number, a string (UTF-8),
// an object of the heap or a clip reference.
class ScriptValue {
public:
    ScriptValue() = default;
    static ScriptValue Null();
    static ScriptValue Boolean(bool value);
    static ScriptValue Number(double value);
    static ScriptValue String(std::string value);
    static ScriptValue Object(ScriptObjectHandle handle);
    static ScriptValue Clip(ClipReference reference);

    bool IsUndefined() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool IsBoolean() const { return std::holds_alternative<bool>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<ScriptText>(value_); }
    bool IsObject() const { return std::holds_alternative<ScriptObjectHandle>(value_); }
    bool IsClip() const { return std::holds_alternative<ClipReference>(value_); }

    // Whether both values are of one kind (both numbers, both clips, ...).
    bool SameKind(const ScriptValue& other) const { return value_.index() == other.value_.index(); }

    // The held value; only for a value of that kind.
    bool AsBoolean() const { return std::get<bool>(value_); }
    double AsNumber() const { return std::get<double>(value_); }
    const std::string& AsString() const { return std::get<ScriptText>(value_).Get(); }
    const ScriptText& AsText() const { return std::get<ScriptText>(value_); }
    ScriptObjectHandle AsObject() const { return std::get<ScriptObjectHandle>(value_); }
    const ClipReference& AsClip() const { return std::get<ClipReference>(value_); }
    ClipReference& AsClip() { return std::get<ClipReference>(value_); }

    // The value as text without the engine: numbers in the shortest form that holds 15
    // significant digits, with a "." whatever the locale ("3", "0.5", "1e+21", "NaN",
    // "Infinity"), booleans as "true" and "false", null as "null", undefined as
    // "undefined", a clip as its path, an object as "[object Object]".
    std::string ToText() const;

    friend bool operator==(const ScriptValue&, const ScriptValue&) = default;

private:
    using Value = std::variant<std::monostate, std::nullptr_t, bool, double, ScriptText,
                               ScriptObjectHandle, ClipReference>;
    explicit ScriptValue(Value value) : value_(std::move(value)) {}

    Value value_;
};

// A number as the player writes it (see ScriptValue::ToText).
std::string NumberToText(double value);

}  // namespace tarveny
