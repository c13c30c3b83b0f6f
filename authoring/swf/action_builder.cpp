/*
 * Writes SWF actions for a stack machine: expressions put their operands on the stack and the
 * statement's action then consumes them. Literals are not written at once but collected, so that
 * neighbours share one Push action. Whatever else goes to the assembler must flush them first, or
 * the values would arrive after the action that needs them. Conditions and loops are made of
 * generated labels and jumps, and function bodies are built in a builder of their own. Finish ends
 * the code and returns the bytes.
 */
#include "authoring/swf/action_builder.h"

#include <stdexcept>
#include <utility>

namespace tarveny {
namespace {

// A Push action's payload may hold 65535 bytes; joined literals stay well below.
constexpr std::size_t kMaxJoinedPushBytes = 60000;

// Throws on an empty name or one with a dot, such as "a.b"; members are set through SetMember. The
// statements call this before they emit anything, so a refused name leaves the builder as it was.
void RequirePlainName(const std::string& name, const char* statement) {
    if (name.empty() || name.find('.') != std::string::npos) {
        throw std::invalid_argument(std::string("ActionBuilder::") + statement +
                                    ": \"" + name + "\" is not a plain name");
    }
}

// Measured by encoding into a scratch buffer, so the count follows the real encoding of each value
// type.
std::size_t EncodedSize(const SwfPushValue& value) {
    std::vector<uint8_t> bytes;
    value.Encode(bytes);
    return bytes.size();
}

}  // namespace

// The name must lie below the value on the stack, so it is pushed before the value is evaluated.
ActionBuilder& ActionBuilder::Set(std::string name, ActionExpr value) {
    RequirePlainName(name, "Set");
    Push(SwfPushValue::String(name));
    value.Emit(*this);
    Emit(SwfActionCode::SetVariable);
    return *this;
}

ActionBuilder& ActionBuilder::Local(std::string name, ActionExpr value) {
    RequirePlainName(name, "Local");
    Push(SwfPushValue::String(name));
    value.Emit(*this);
    Emit(SwfActionCode::DefineLocal);
    return *this;
}

ActionBuilder& ActionBuilder::SetMember(ActionExpr object, std::string name, ActionExpr value) {
    return SetMemberAt(std::move(object), ActionExpr(std::move(name)), std::move(value));
}

ActionBuilder& ActionBuilder::SetMemberAt(ActionExpr object, ActionExpr key, ActionExpr value) {
    object.Emit(*this);
    key.Emit(*this);
    value.Emit(*this);
    Emit(SwfActionCode::SetMember);
    return *this;
}

// The expression's result is popped, since nothing uses it; otherwise each such statement would
// leave a value behind on the stack.
ActionBuilder& ActionBuilder::Do(ActionExpr expression) {
    expression.Emit(*this);
    Emit(SwfActionCode::Pop);
    return *this;
}

ActionBuilder& ActionBuilder::If(ActionExpr condition, const ActionBody& then) {
    const std::string end = NewLabel();
    condition.Emit(*this);
    // The If action jumps when its operand is true, but the jump here must skip the body, so the
    // condition is inverted.
    Emit(SwfActionCode::Not);
    EmitIf(end);
    then(*this);
    EmitLabel(end);
    return *this;
}

ActionBuilder& ActionBuilder::If(ActionExpr condition, const ActionBody& then,
                                 const ActionBody& otherwise) {
    const std::string elseLabel = NewLabel();
    const std::string end = NewLabel();
    condition.Emit(*this);
    Emit(SwfActionCode::Not);
    EmitIf(elseLabel);
    then(*this);
    // Keeps a true condition from running on into the else branch.
    EmitJump(end);
    EmitLabel(elseLabel);
    otherwise(*this);
    EmitLabel(end);
    return *this;
}

ActionBuilder& ActionBuilder::While(ActionExpr condition, const ActionBody& body) {
    const std::string top = NewLabel();
    const std::string end = NewLabel();
    // The label stands before the condition, so the jump back evaluates it again on each round.
    EmitLabel(top);
    condition.Emit(*this);
    Emit(SwfActionCode::Not);
    EmitIf(end);
    body(*this);
    EmitJump(top);
    EmitLabel(end);
    return *this;
}

ActionBuilder& ActionBuilder::Function(std::string name, std::vector<std::string> parameters,
                                       const ActionBody& body) {
    RequirePlainName(name, "Function");
    EmitDefineFunction(name, parameters, body);
    return *this;
}

ActionBuilder& ActionBuilder::Return(ActionExpr value) {
    value.Emit(*this);
    Emit(SwfActionCode::Return);
    return *this;
}

// The Return action takes a value from the stack, so a bare return supplies undefined.
ActionBuilder& ActionBuilder::Return() { return Return(as::Undefined()); }

ActionBuilder& ActionBuilder::Stop() {
    Emit(SwfActionCode::Stop);
    return *this;
}

ActionBuilder& ActionBuilder::Play() {
    Emit(SwfActionCode::Play);
    return *this;
}

ActionBuilder& ActionBuilder::GotoLabel(std::string_view label) {
    FlushPushes();
    assembler_.GotoLabel(label);
    return *this;
}

ActionBuilder& ActionBuilder::GotoAndStop(ActionExpr frame) {
    return FrameGoto(std::move(frame), false);
}

ActionBuilder& ActionBuilder::GotoAndPlay(ActionExpr frame) {
    return FrameGoto(std::move(frame), true);
}

ActionBuilder& ActionBuilder::FrameGoto(ActionExpr frame, bool play) {
    frame.Emit(*this);
    FlushPushes();
    assembler_.GotoFrame2(play);
    return *this;
}

ActionBuilder& ActionBuilder::StopSounds() {
    Emit(SwfActionCode::StopSounds);
    return *this;
}

ActionBuilder& ActionBuilder::FsCommand(std::string_view command, ActionExpr arguments) {
    // GetUrl2 takes a URL and a target: the prefixed command goes in as the URL and the arguments
    // as the target. The command "quit" becomes "FSCommand:quit".
    Push(SwfPushValue::String("FSCommand:" + std::string(command)));
    arguments.Emit(*this);
    FlushPushes();
    assembler_.GetUrl2(SwfUrlMethod::None, false, false);
    return *this;
}

ActionBuilder& ActionBuilder::Trace(ActionExpr value) {
    value.Emit(*this);
    Emit(SwfActionCode::Trace);
    return *this;
}

std::vector<uint8_t> ActionBuilder::Finish() {
    FlushPushes();
    assembler_.End();
    return assembler_.Assemble();
}

// The code without an End action, as needed for a function body set inside other code. It flushes
// first, so literals still waiting are not lost.
const SwfActionAssembler& ActionBuilder::Body() {
    FlushPushes();
    return assembler_;
}

// A literal that would take the joined size over the limit starts a new Push: with 59990 bytes
// waiting, one of 20 bytes flushes them and then waits alone. The size is taken before the value
// is moved away.
void ActionBuilder::Push(SwfPushValue value) {
    const std::size_t size = EncodedSize(value);
    if (pendingPushBytes_ + size > kMaxJoinedPushBytes) {
        FlushPushes();
    }
    pendingPushes_.push_back(std::move(value));
    pendingPushBytes_ += size;
}

void ActionBuilder::Emit(SwfActionCode code) {
    FlushPushes();
    assembler_.Action(code);
}

// The body gets its own builder, so its literals and labels stay apart from the outer code, and
// its labels count from their own start. The outer literals are flushed before the definition is
// added. The name is not checked here; Function does that.
void ActionBuilder::EmitDefineFunction(std::string_view name,
                                       const std::vector<std::string>& parameters,
                                       const ActionBody& body) {
    ActionBuilder bodyBuilder;
    body(bodyBuilder);
    FlushPushes();
    assembler_.DefineFunction(name, parameters, bodyBuilder.Body());
}

std::string ActionBuilder::NewLabel() { return "L" + std::to_string(labelCount_++); }

// The flush keeps waiting literals ahead of the label. Placed after it, they would also be pushed
// by code that jumps there.
void ActionBuilder::EmitLabel(const std::string& label) {
    FlushPushes();
    assembler_.Label(label);
}

void ActionBuilder::EmitIf(const std::string& label) {
    FlushPushes();
    assembler_.If(label);
}

void ActionBuilder::EmitJump(const std::string& label) {
    FlushPushes();
    assembler_.Jump(label);
}

// Does nothing when no literal is waiting, so no empty Push is written. List and byte count are
// reset together, because Push relies on them agreeing.
void ActionBuilder::FlushPushes() {
    if (pendingPushes_.empty()) {
        return;
    }
    assembler_.Push(pendingPushes_);
    pendingPushes_.clear();
    pendingPushBytes_ = 0;
}

}  // namespace tarveny
