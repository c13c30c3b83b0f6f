#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/swf/action_expr.h"
#include "authoring/swf/swf_action_assembler.h"
#include "core/swf/swf_action_code.h"

namespace tarveny {

// Structured ActionScript over SwfActionAssembler: statements (assignments, if/else,
// while, function definitions, calls) whose expressions are ActionExpr trees. The
// builder lays out the branches itself with labels of its own, and joins literals pushed
// one after another into one Push action, so the code stays small.
//
//   ActionBuilder code;
//   code.Set("count", 0);
//   code.While(as::Var("count") < 3, [](ActionBuilder& loop) {
//       loop.Set("count", as::Var("count") + 1);
//   });
//   std::vector<uint8_t> actions = code.Finish();  // for DoAction
//
// Misuse throws std::invalid_argument (a dotted name where a plain one is needed, code
// past the assembler's limits).
class ActionBuilder {
public:
    // Statements ------------------------------------------------------------------------

    // name = value, in the scope chain (SetVariable); name is a plain name.
    ActionBuilder& Set(std::string name, ActionExpr value);
    // var name = value, local to the function being built (DefineLocal).
    ActionBuilder& Local(std::string name, ActionExpr value);
    // object.name = value and object[key] = value.
    ActionBuilder& SetMember(ActionExpr object, std::string name, ActionExpr value);
    ActionBuilder& SetMemberAt(ActionExpr object, ActionExpr key, ActionExpr value);
    // An expression whose value is not wanted (a call, usually).
    ActionBuilder& Do(ActionExpr expression);

    ActionBuilder& If(ActionExpr condition, const ActionBody& then);
    ActionBuilder& If(ActionExpr condition, const ActionBody& then, const ActionBody& otherwise);
    ActionBuilder& While(ActionExpr condition, const ActionBody& body);

    // function name(parameters) { body }, defined in the current scope.
    ActionBuilder& Function(std::string name, std::vector<std::string> parameters,
                            const ActionBody& body);
    ActionBuilder& Return(ActionExpr value);
    ActionBuilder& Return();

    // Timeline control of the clip that runs the code.
    ActionBuilder& Stop();
    ActionBuilder& Play();
    ActionBuilder& GotoLabel(std::string_view label);
    // gotoAndStop / gotoAndPlay of a frame number (1-based) or label computed at run time.
    ActionBuilder& GotoAndStop(ActionExpr frame);
    ActionBuilder& GotoAndPlay(ActionExpr frame);
    ActionBuilder& StopSounds();
    // fscommand(command, arguments): GetURL2 of "FSCommand:" + command to the host.
    ActionBuilder& FsCommand(std::string_view command, ActionExpr arguments);
    ActionBuilder& Trace(ActionExpr value);

    // The code ended with End, for DoAction and clip or button actions.
    std::vector<uint8_t> Finish();
    // The code without End, as a function body; used by the function statements.
    const SwfActionAssembler& Body();

    // Emitting, for ActionExpr --------------------------------------------------------------

    // Pushes a value; literals pushed one after another share one Push action.
    void Push(SwfPushValue value);
    void Emit(SwfActionCode code);
    void EmitDefineFunction(std::string_view name, const std::vector<std::string>& parameters,
                            const ActionBody& body);
    // A label for a branch, unique within this builder.
    std::string NewLabel();
    void EmitLabel(const std::string& label);
    void EmitIf(const std::string& label);
    void EmitJump(const std::string& label);

private:
    void FlushPushes();
    ActionBuilder& FrameGoto(ActionExpr frame, bool play);

    SwfActionAssembler assembler_;
    std::vector<SwfPushValue> pendingPushes_;
    std::size_t pendingPushBytes_ = 0;
    int labelCount_ = 0;
};

}  // namespace tarveny
