#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarveny {

class ActionBuilder;

// An ActionScript expression: code that leaves exactly one value on the stack. Expressions
// are small trees of closures; nothing is emitted until a statement of ActionBuilder uses
// one, so the same expression may be used several times. Numbers and texts convert
// implicitly into literals; variables are always named through Var() or Path().
class ActionExpr {
public:
    using Emitter = std::function<void(ActionBuilder&)>;

    explicit ActionExpr(Emitter emitter) : emit_(std::move(emitter)) {}
    // Literals: whole numbers within 32 bits are pushed as integers, others as doubles.
    ActionExpr(int value);
    ActionExpr(double value);
    ActionExpr(const char* text);
    ActionExpr(std::string text);

    // Appends the code that pushes the value.
    void Emit(ActionBuilder& builder) const { emit_(builder); }

    // Member access: object.name and object[key].
    ActionExpr Get(std::string name) const;
    ActionExpr At(ActionExpr key) const;
    // object.method(arguments...), with `this` the object.
    ActionExpr Call(std::string method, std::vector<ActionExpr> arguments = {}) const;

private:
    Emitter emit_;
};

// Builds the parameter and body of a function literal or definition.
using ActionBody = std::function<void(ActionBuilder&)>;

namespace as {

ActionExpr Null();
ActionExpr Undefined();
ActionExpr Bool(bool value);
// A variable of the scope chain by its plain name.
ActionExpr Var(std::string name);
// A dotted path such as "_root.kvcsel": the first name as a variable, the rest as members.
ActionExpr Path(std::string_view dottedPath);
ActionExpr This();

// name(arguments...) of a function in the scope chain (built-ins too: parseInt, ...).
ActionExpr Call(std::string function, std::vector<ActionExpr> arguments = {});
// new Class(arguments...).
ActionExpr New(std::string className, std::vector<ActionExpr> arguments = {});
// [a, b, ...] and {name: value, ...}.
ActionExpr Array(std::vector<ActionExpr> elements);
ActionExpr Object(std::vector<std::pair<std::string, ActionExpr>> members);
// function (parameters) { body }: a function object.
ActionExpr Function(std::vector<std::string> parameters, ActionBody body);

// Comparisons as version 6 makes them: abstract equality, strict equality, numeric or
// text order.
ActionExpr Equals(ActionExpr left, ActionExpr right);
ActionExpr NotEquals(ActionExpr left, ActionExpr right);
ActionExpr StrictEquals(ActionExpr left, ActionExpr right);
// Short-circuit logic: the value of the first operand that decides, as in the language.
ActionExpr And(ActionExpr left, ActionExpr right);
ActionExpr Or(ActionExpr left, ActionExpr right);
ActionExpr Not(ActionExpr operand);
// condition ? whenTrue : whenFalse.
ActionExpr Choose(ActionExpr condition, ActionExpr whenTrue, ActionExpr whenFalse);
ActionExpr TypeOf(ActionExpr operand);
ActionExpr ToNumber(ActionExpr operand);
ActionExpr ToText(ActionExpr operand);
ActionExpr ToInteger(ActionExpr operand);

}  // namespace as

// Arithmetic and order. + is Add2: it joins texts when either side is a text.
ActionExpr operator+(ActionExpr left, ActionExpr right);
ActionExpr operator-(ActionExpr left, ActionExpr right);
ActionExpr operator*(ActionExpr left, ActionExpr right);
ActionExpr operator/(ActionExpr left, ActionExpr right);
ActionExpr operator%(ActionExpr left, ActionExpr right);
ActionExpr operator-(ActionExpr operand);
ActionExpr operator<(ActionExpr left, ActionExpr right);
ActionExpr operator>(ActionExpr left, ActionExpr right);
ActionExpr operator<=(ActionExpr left, ActionExpr right);
ActionExpr operator>=(ActionExpr left, ActionExpr right);

}  // namespace tarveny
