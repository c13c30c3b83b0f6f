#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "flash/avm1/action_decoder.h"
#include "flash/avm1/script_object.h"
#include "flash/player/script_value.h"

namespace tarveny {

class ScriptEngine;
class MovieClip;
class SwfBitReader;

// Where a block of code runs: its scope chain (outermost first; `_global` lies beyond
// the first entry), `this`, the clip its timeline actions go to (SetTarget changes it),
// four registers and the constant pool.
struct ExecutionContext {
    std::vector<ScopeEntry> scope;
    ScriptValue thisValue;
    ScriptValue target;
    ScriptValue originalTarget;
    std::array<ScriptValue, 4> registers;
    std::shared_ptr<const std::vector<std::string>> constants;
};

// Runs one block of byte code: one switch sends each action to its own function. An
// unknown action is skipped by its length; a truncated one ends the block; nothing is
// fatal. Branches that leave the block end it.
class ActionInterpreter {
public:
    ActionInterpreter(ScriptEngine& engine, ExecutionContext& context);

    // The value Return gave, undefined when the block ended otherwise.
    ScriptValue Run(std::span<const uint8_t> block);

private:
    // Runs a block (the whole code or a With body); false once Return was met.
    bool RunBlock(std::span<const uint8_t> block);
    void Execute(const ActionRecord& record);

    // Stack.
    void Push(ScriptValue value);
    void PushBoolean(bool value);
    ScriptValue Pop();
    double PopNumber();
    std::string PopString();
    std::vector<ScriptValue> PopArguments();
    void ActionPush(std::span<const uint8_t> payload);
    // A zero-ended string of an action's payload, as UTF-8 by the movie's version.
    std::string ReadText(SwfBitReader& reader) const;

    // Arithmetic, comparison and texts.
    void Arithmetic(SwfActionCode code);
    void Compare(SwfActionCode code);
    void Bitwise(SwfActionCode code);
    void StringAction(SwfActionCode code);

    // Variables and scope.
    ScriptValue GetVariable(std::string_view name);
    void SetVariable(std::string_view name, ScriptValue value);
    ScriptValue LookupName(std::string_view name);
    void DefineLocal(std::string_view name, ScriptValue value);
    bool DeleteVariable(std::string_view name);
    MovieClip* TargetClip();
    MovieClip& BaseClip();
    // The clip value that paths start from: the target, else the code's own timeline.
    ScriptValue TargetOrBase();

    // Objects and functions.
    void ObjectAction(SwfActionCode code);
    std::size_t DefineFunction(const ActionRecord& record, std::span<const uint8_t> block);
    void Enumerate(const ScriptValue& object);

    // Timeline, clips and the host.
    void TimelineAction(const ActionRecord& record);
    void GotoFrame2(std::span<const uint8_t> payload);
    void SetTarget(const ScriptValue& target);
    void GetUrl(const std::string& url, const std::string& target);
    void PropertyAction(SwfActionCode code);
    void StartDrag();
    void CallFrame(const ScriptValue& frame);

    ScriptEngine& engine_;
    ExecutionContext& context_;
    std::vector<ScriptValue> stack_;
    bool returned_ = false;
    ScriptValue returnValue_;
};

}  // namespace tarveny
