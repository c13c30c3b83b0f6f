/*
 * Turns ActionScript expressions into closures that write stack code once a statement asks for it.
 * The helpers in the unnamed namespace hold their operands by value and, when run, emit the
 * operands first and the action that consumes them last; the operators and the functions in `as`
 * build on them. Nesting the closures forms the tree, and the ActionBuilder passed down through
 * Emit gathers the output and hands out the labels. Each closure has to leave one value net on the
 * stack, because the closure around it counts on that.
 */
#include "authoring/swf/action_expr.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "authoring/swf/action_builder.h"

namespace tarveny {
namespace {

// Goes through the builder's Push rather than emitting an action itself, so a literal can share a
// Push action with the literals next to it.
ActionExpr PushOf(SwfPushValue value) {
    return ActionExpr([value](ActionBuilder& builder) { builder.Push(value); });
}

// Left is emitted before right, so right lies on top when the action pops both: 7 - 2 pushes 7,
// then 2, and Subtract takes the top from the value below it. Swapping the two would reverse
// Subtract, Divide, Less2 and GetMember, and also the order of side effects.
ActionExpr Binary(ActionExpr left, ActionExpr right, SwfActionCode code) {
    return ActionExpr([left = std::move(left), right = std::move(right), code](ActionBuilder& b) {
        left.Emit(b);
        right.Emit(b);
        b.Emit(code);
    });
}

ActionExpr Unary(ActionExpr operand, SwfActionCode code) {
    return ActionExpr([operand = std::move(operand), code](ActionBuilder& b) {
        operand.Emit(b);
        b.Emit(code);
    });
}

// Call arguments go on the stack last first, then their count.
void EmitArguments(ActionBuilder& b, const std::vector<ActionExpr>& arguments) {
    // Walking backwards leaves the first argument nearest the top: f(8, 9) pushes 9, then 8, then
    // the count 2. Side effects inside arguments therefore run from the last argument to the
    // first.
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        argument->Emit(b);
    }
    // Pushed even for an empty list, as 0: the consuming action pops the count first to learn how
    // many values are its own.
    b.Push(SwfPushValue::Integer(static_cast<int32_t>(arguments.size())));
}

// Logical operators keep the deciding operand: the first one when `keepFirstWhen` is what
// it converts to, else the second.
ActionExpr ShortCircuit(ActionExpr left, ActionExpr right, bool keepFirstWhen) {
    return ActionExpr([left = std::move(left), right = std::move(right),
                       keepFirstWhen](ActionBuilder& b) {
        // The label is made while emitting, not while building the tree, so an expression used
        // twice gets a new label each time. A label shared by both uses would be defined twice,
        // which the assembler refuses.
        const std::string end = b.NewLabel();
        left.Emit(b);
        b.Emit(SwfActionCode::PushDuplicate);
        // EmitIf jumps on true. Or tests the copy as it is, while And inverts it so as to jump
        // when left is false. Only the copy is inverted and consumed; the operand below it stays
        // as the possible result.
        if (!keepFirstWhen) {
            b.Emit(SwfActionCode::Not);
        }
        b.EmitIf(end);
        // Reached only when left did not decide. Its value is dropped before right is emitted, so
        // both ways arrive at the end label with one value on the stack.
        b.Emit(SwfActionCode::Pop);
        right.Emit(b);
        b.EmitLabel(end);
    });
}

}  // namespace

ActionExpr::ActionExpr(int value) : ActionExpr(PushOf(SwfPushValue::Integer(value))) {}

// 3.0 becomes the integer 3, while 0.5 stays a double. NaN fails the first test because it never
// equals itself, and infinities fail the range test, so neither reaches the cast. The bound is
// symmetric, so -2147483648.0 is pushed as a double too.
ActionExpr::ActionExpr(double value)
    : ActionExpr(PushOf(std::trunc(value) == value &&
                                std::abs(value) <= std::numeric_limits<int32_t>::max()
                            ? SwfPushValue::Integer(static_cast<int32_t>(value))
                            : SwfPushValue::Double(value))) {}

ActionExpr::ActionExpr(const char* text) : ActionExpr(std::string(text)) {}

ActionExpr::ActionExpr(std::string text) : ActionExpr(PushOf(SwfPushValue::String(text))) {}

ActionExpr ActionExpr::Get(std::string name) const {
    return At(ActionExpr(std::move(name)));
}

// The key may be any expression, and it is evaluated after the object. Get is the same access with
// a literal text as the key.
ActionExpr ActionExpr::At(ActionExpr key) const {
    return Binary(*this, std::move(key), SwfActionCode::GetMember);
}

// CallMethod pops the method name, then the object, then the count and the arguments, so they are
// pushed in the reverse order. The object expression is therefore evaluated after the arguments.
ActionExpr ActionExpr::Call(std::string method, std::vector<ActionExpr> arguments) const {
    return ActionExpr([object = *this, method = std::move(method),
                       arguments = std::move(arguments)](ActionBuilder& b) {
        EmitArguments(b, arguments);
        object.Emit(b);
        b.Push(SwfPushValue::String(method));
        b.Emit(SwfActionCode::CallMethod);
    });
}

namespace as {

ActionExpr Null() { return PushOf(SwfPushValue::Null()); }

ActionExpr Undefined() { return PushOf(SwfPushValue::Undefined()); }

ActionExpr Bool(bool value) { return PushOf(SwfPushValue::Boolean(value)); }

// The check runs when the tree is built, so a dotted name throws here and not later at emission.
ActionExpr Var(std::string name) {
    if (name.find('.') != std::string::npos) {
        throw std::invalid_argument("as::Var: \"" + name + "\" is a path; use as::Path");
    }
    return Unary(ActionExpr(std::move(name)), SwfActionCode::GetVariable);
}

// For "a.b.c" the first dot is at 1, so value starts as the variable a; the loop then wraps it in
// Get("b") and Get("c"). Without a dot firstDot is npos, substr takes the whole text and the loop
// does not run. At the last name next is npos, and substr cuts the oversized length to what
// remains.
ActionExpr Path(std::string_view dottedPath) {
    const std::size_t firstDot = dottedPath.find('.');
    ActionExpr value = Var(std::string(dottedPath.substr(0, firstDot)));
    for (std::size_t start = firstDot; start != std::string_view::npos;) {
        const std::size_t next = dottedPath.find('.', start + 1);
        value = value.Get(std::string(dottedPath.substr(start + 1, next - start - 1)));
        start = next;
    }
    return value;
}

ActionExpr This() { return Var("this"); }

ActionExpr Call(std::string function, std::vector<ActionExpr> arguments) {
    return ActionExpr([function = std::move(function),
                       arguments = std::move(arguments)](ActionBuilder& b) {
        EmitArguments(b, arguments);
        b.Push(SwfPushValue::String(function));
        b.Emit(SwfActionCode::CallFunction);
    });
}

ActionExpr New(std::string className, std::vector<ActionExpr> arguments) {
    return ActionExpr([className = std::move(className),
                       arguments = std::move(arguments)](ActionBuilder& b) {
        EmitArguments(b, arguments);
        b.Push(SwfPushValue::String(className));
        b.Emit(SwfActionCode::NewObject);
    });
}

// Because the elements are pushed last first, InitArray pops element 0 first and the array keeps
// the order of the list.
ActionExpr Array(std::vector<ActionExpr> elements) {
    return ActionExpr([elements = std::move(elements)](ActionBuilder& b) {
        EmitArguments(b, elements);
        b.Emit(SwfActionCode::InitArray);
    });
}

// Unlike arguments, members are emitted in list order, each name below its value, with the number
// of pairs (not of pushed values) on top: {x: 1, y: 2} pushes "x", 1, "y", 2, 2.
ActionExpr Object(std::vector<std::pair<std::string, ActionExpr>> members) {
    return ActionExpr([members = std::move(members)](ActionBuilder& b) {
        for (const auto& [name, value] : members) {
            b.Push(SwfPushValue::String(name));
            value.Emit(b);
        }
        b.Push(SwfPushValue::Integer(static_cast<int32_t>(members.size())));
        b.Emit(SwfActionCode::InitObject);
    });
}

// The empty name makes DefineFunction leave a function object on the stack instead of naming it in
// the scope. The body is kept until emission, so whatever it captures by reference must outlive
// this expression and its copies.
ActionExpr Function(std::vector<std::string> parameters, ActionBody body) {
    return ActionExpr([parameters = std::move(parameters), body = std::move(body)](
                          ActionBuilder& b) { b.EmitDefineFunction("", parameters, body); });
}

ActionExpr Equals(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Equals2);
}

ActionExpr NotEquals(ActionExpr left, ActionExpr right) {
    return Not(Equals(std::move(left), std::move(right)));
}

ActionExpr StrictEquals(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::StrictEquals);
}

// And(0, x) leaves 0 and skips x; And(5, x) drops 5 and leaves x, whatever x converts to.
ActionExpr And(ActionExpr left, ActionExpr right) {
    return ShortCircuit(std::move(left), std::move(right), false);
}

ActionExpr Or(ActionExpr left, ActionExpr right) {
    return ShortCircuit(std::move(left), std::move(right), true);
}

ActionExpr Not(ActionExpr operand) { return Unary(std::move(operand), SwfActionCode::Not); }

// The false branch comes first because EmitIf jumps on true: a true condition jumps over whenFalse
// and the jump after it, a false one runs whenFalse and then jumps over whenTrue. Only one branch
// runs, so the stack gains one value either way.
ActionExpr Choose(ActionExpr condition, ActionExpr whenTrue, ActionExpr whenFalse) {
    return ActionExpr([condition = std::move(condition), whenTrue = std::move(whenTrue),
                       whenFalse = std::move(whenFalse)](ActionBuilder& b) {
        const std::string chosen = b.NewLabel();
        const std::string end = b.NewLabel();
        condition.Emit(b);
        b.EmitIf(chosen);
        whenFalse.Emit(b);
        b.EmitJump(end);
        b.EmitLabel(chosen);
        whenTrue.Emit(b);
        b.EmitLabel(end);
    });
}

ActionExpr TypeOf(ActionExpr operand) { return Unary(std::move(operand), SwfActionCode::TypeOf); }

ActionExpr ToNumber(ActionExpr operand) {
    return Unary(std::move(operand), SwfActionCode::ToNumber);
}

ActionExpr ToText(ActionExpr operand) {
    return Unary(std::move(operand), SwfActionCode::ToString);
}

ActionExpr ToInteger(ActionExpr operand) {
    return Unary(std::move(operand), SwfActionCode::ToInteger);
}

}  // namespace as

ActionExpr operator+(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Add2);
}

ActionExpr operator-(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Subtract);
}

ActionExpr operator*(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Multiply);
}

ActionExpr operator/(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Divide);
}

ActionExpr operator%(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Modulo);
}

// Negation is written as 0 - operand, so it needs no action of its own.
ActionExpr operator-(ActionExpr operand) { return ActionExpr(0) - std::move(operand); }

ActionExpr operator<(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Less2);
}

// Uses Greater rather than Less2 with swapped operands, which keeps left evaluated before right.
ActionExpr operator>(ActionExpr left, ActionExpr right) {
    return Binary(std::move(left), std::move(right), SwfActionCode::Greater);
}

// a <= b is !(a > b) and a >= b is !(a < b): the same as the language's own operators
// except for NaN, which none of our scripts compare.
ActionExpr operator<=(ActionExpr left, ActionExpr right) {
    return as::Not(std::move(left) > std::move(right));
}

ActionExpr operator>=(ActionExpr left, ActionExpr right) {
    return as::Not(std::move(left) < std::move(right));
}

}  // namespace tarveny
