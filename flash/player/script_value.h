#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tarveny {

// A value of the script engine's value type: undefined, null, a boolean, a number or a
// string (UTF-8). The script engine adds objects and clip references.
class ScriptValue {
public:
    ScriptValue() = default;
    static ScriptValue Null();
    static ScriptValue Boolean(bool value);
    static ScriptValue Number(double value);
    static ScriptValue String(std::string value);

    bool IsUndefined() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value_); }

    // The value as text, as the player shows it: numbers in the shortest form that holds
    // 15 significant digits, with a "." whatever the locale ("3", "0.5", "1e+21", "NaN",
    // "Infinity"), booleans as "true" and "false", null as "null", undefined as
    // "undefined".
    std::string ToText() const;

    friend bool operator==(const ScriptValue&, const ScriptValue&) = default;

private:
    using Value = std::variant<std::monostate, std::nullptr_t, bool, double, std::string>;
    explicit ScriptValue(Value value) : value_(std::move(value)) {}

    Value value_;
};

// A number as the player writes it (see ScriptValue::ToText).
std::string NumberToText(double value);

}  // namespace tarveny
