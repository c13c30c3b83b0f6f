// The interpreter's actions on variables, objects and functions.
#include <cmath>

#include "core/swf/swf_bit_reader.h"
#include "core/text/text_checks.h"
#include "flash/avm1/action_interpreter.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/clip_paths.h"
#include "flash/player/variable_path.h"

namespace tarveny {

// Walks from the innermost scope entry outwards and takes the first Target entry whose clip still
// resolves, passing over those whose clip is gone. The root is the last resort, so callers get a
// reference and need no null check.
MovieClip& ActionInterpreter::BaseClip() {
    for (auto entry = context_.scope.rbegin(); entry != context_.scope.rend(); ++entry) {
        if (entry->kind == ScopeKind::Target) {
            if (MovieClip* clip = engine_.ResolveClip(entry->object)) {
                return *clip;
            }
        }
    }
    return engine_.Root();
}

// Unlike TargetClip this gives a usable start even after SetTarget failed to find its clip, which
// leaves context_.target undefined.
ScriptValue ActionInterpreter::TargetOrBase() {
    return TargetClip() ? context_.target : engine_.ClipValue(BaseClip());
}

// Resolved again on each call, because a script may have removed the clip since the last one.
// Callers must be ready for null.
MovieClip* ActionInterpreter::TargetClip() {
    return engine_.ResolveClip(context_.target);
}

// Finds a name without path syntax. The reserved names come before the scope chain, so a variable
// cannot hide them; "this" must match in case, the others need not. Then the scope is searched
// from the innermost entry outwards, and _global comes last.
ScriptValue ActionInterpreter::LookupName(std::string_view name) {
    if (name == "this") {
        return context_.thisValue;
    }
    if (EqualsNoCase(name, "_global")) {
        return engine_.Global();
    }
    if (EqualsNoCase(name, "_root") || EqualsNoCase(name, "_level0")) {
        return engine_.ClipValue(engine_.Root());
    }
    for (auto entry = context_.scope.rbegin(); entry != context_.scope.rend(); ++entry) {
        // Counted per entry visited, so that a long scope chain costs more work than a short one.
        engine_.CountWork(kObjectVisitWork);
        // The test is for presence, not value: a member that exists but holds undefined still ends
        // the search and hides outer ones.
        if (engine_.HasMember(entry->object, name)) {
            return engine_.GetMember(entry->object, name);
        }
    }
    return engine_.GetMember(engine_.Global(), name);
}

// Reads four forms of name, tested in this order: "/a/b:x" is a variable of another clip, "/a/b" a
// clip, "a.b.c" a chain of members and "x" a plain name. The colon must be tested before the
// slash, or "/a/b:x" would be taken for a clip path.
ScriptValue ActionInterpreter::GetVariable(std::string_view name) {
    if (name.find(':') != std::string_view::npos) {
        const VariablePath path = SplitVariablePath(name);
        MovieClip* clip = engine_.ResolvePath(TargetClip() ? *TargetClip() : BaseClip(), path.target);
        return clip ? engine_.GetMember(engine_.ClipValue(*clip), path.name) : ScriptValue();
    }
    if (name.find('/') != std::string_view::npos) {
        MovieClip* clip = engine_.ResolvePath(TargetClip() ? *TargetClip() : BaseClip(), name);
        return clip ? engine_.ClipValue(*clip) : ScriptValue();
    }
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return LookupName(name);
    }
    // The first part alone goes through the scope; each later part is a member of the value before
    // it. For "a.b.c" LookupName finds a, then the loop takes b from it and c from that.
    ScriptValue value = LookupName(name.substr(0, dot));
    std::string_view rest = name.substr(dot + 1);
    while (!rest.empty()) {
        const std::size_t next = rest.find('.');
        value = engine_.GetMember(value, rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return value;
}

// Writes to the clip before a colon, to the object before the last dot or, for a plain name, to
// the scope.
void ActionInterpreter::SetVariable(std::string_view name, ScriptValue value) {
    if (name.find(':') != std::string_view::npos) {
        const VariablePath path = SplitVariablePath(name);
        MovieClip* clip = engine_.ResolvePath(TargetClip() ? *TargetClip() : BaseClip(), path.target);
        if (clip != nullptr) {
            engine_.SetMember(engine_.ClipValue(*clip), path.name, std::move(value));
        }
        return;
    }
    // Splits at the last dot, where GetVariable splits at the first: "a.b.c" reads "a.b" as a
    // whole and sets c on the result.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        engine_.SetMember(GetVariable(name.substr(0, dot)), name.substr(dot + 1), std::move(value));
        return;
    }
    for (auto entry = context_.scope.rbegin(); entry != context_.scope.rend(); ++entry) {
        // A Target entry takes the name even if it does not have it yet, while other entries must
        // already have it. So assigning an undeclared name inside a function creates a timeline
        // variable, not a local one.
        if (entry->kind == ScopeKind::Target || engine_.HasMember(entry->object, name)) {
            engine_.SetMember(entry->object, name, std::move(value));
            return;
        }
    }
    // Reached when the chain has no Target entry and nothing in it has the name; BaseClip then
    // gives the root.
    engine_.SetMember(engine_.ClipValue(BaseClip()), name, std::move(value));
}

// Sets the name on the innermost Local or Target entry. Entries of other kinds are passed over
// even if they have a member of that name, which is how this differs from SetVariable.
void ActionInterpreter::DefineLocal(std::string_view name, ScriptValue value) {
    for (auto entry = context_.scope.rbegin(); entry != context_.scope.rend(); ++entry) {
        if (entry->kind == ScopeKind::Local || entry->kind == ScopeKind::Target) {
            engine_.SetMember(entry->object, name, std::move(value));
            return;
        }
    }
}

// Deletes from the innermost entry that has the name and goes no further, so an outer variable of
// the same name becomes visible again. The name is taken whole, without splitting at dots or
// colons.
bool ActionInterpreter::DeleteVariable(std::string_view name) {
    for (auto entry = context_.scope.rbegin(); entry != context_.scope.rend(); ++entry) {
        if (engine_.HasMember(entry->object, name)) {
            return engine_.DeleteMember(entry->object, name);
        }
    }
    return engine_.DeleteMember(engine_.Global(), name);
}

// Leaves the member names on the stack for a loop to pop. Names a, b, c are pushed as null, c, b,
// a, so the loop gets a, b, c and then the null.
void ActionInterpreter::Enumerate(const ScriptValue& object) {
    // A null ends the list the loop takes names from.
    Push(ScriptValue::Null());
    std::vector<std::string> names = engine_.MemberNames(object);
    // Pushed last to first, so that the loop takes them in their order.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        engine_.CountWork(static_cast<int64_t>(sizeof(ScriptValue) + name->size()));
        Push(ScriptValue::String(std::move(*name)));
    }
}

// Operands are popped into locals one statement at a time, because C++ does not fix the order in
// which the arguments of a call are evaluated. Keep that when adding a case: two pops within one
// call could swap operands.
void ActionInterpreter::ObjectAction(SwfActionCode code) {
    using Code = SwfActionCode;
    switch (code) {
        case Code::CallFunction: {
            const std::string name = PopString();
            const std::vector<ScriptValue> arguments = PopArguments();
            // GetVariable also accepts a dotted name, so "a.b" finds the function b of a, but it
            // is still called with an undefined `this`.
            Push(engine_.Call(GetVariable(name), ScriptValue(), arguments));
            break;
        }
        case Code::CallMethod: {
            const ScriptValue nameValue = Pop();
            const ScriptValue object = Pop();
            const std::vector<ScriptValue> arguments = PopArguments();
            // Converted after the other operands are off the stack, since a conversion may run a
            // script.
            const std::string name = engine_.ToString(nameValue);
            // An empty name calls the object itself.
            Push(name.empty() ? engine_.Call(object, ScriptValue(), arguments)
                              : engine_.CallMethod(object, name, arguments));
            break;
        }
        case Code::NewObject: {
            const std::string name = PopString();
            const std::vector<ScriptValue> arguments = PopArguments();
            Push(engine_.Construct(GetVariable(name), arguments));
            break;
        }
        case Code::NewMethod: {
            const std::string name = PopString();
            const ScriptValue object = Pop();
            const std::vector<ScriptValue> arguments = PopArguments();
            Push(engine_.Construct(name.empty() ? object : engine_.GetMember(object, name), arguments));
            break;
        }
        case Code::InitArray: {
            std::vector<ScriptValue> elements = PopArguments();
            Push(engine_.NewArray(std::move(elements)));
            break;
        }
        case Code::InitObject: {
            const double count = PopNumber();
            std::vector<std::pair<std::string, ScriptValue>> members;
            // The count stays a double, so NaN fails the first comparison and yields no pairs, and
            // a huge count needs no conversion to an integer. The check for an empty stack bounds
            // the loop when the count exceeds what was pushed.
            for (double index = 0; index < count && !stack_.empty(); ++index) {
                engine_.CountWork(sizeof(ScriptValue));
                ScriptValue value = Pop();
                // The value lay on top of its name, so it has to be popped first.
                members.emplace_back(PopString(), std::move(value));
            }
            // The last pair comes off the stack first: set them in the written order.
            const ScriptValue object = engine_.NewObject();
            // The order also settles duplicates: for a:1 followed by a:2, the 2 is set last and
            // stays.
            for (auto member = members.rbegin(); member != members.rend(); ++member) {
                engine_.SetMember(object, member->first, std::move(member->second));
            }
            Push(object);
            break;
        }
        case Code::GetMember: {
            const std::string name = PopString();
            const ScriptValue object = Pop();
            Push(engine_.GetMember(object, name));
            break;
        }
        case Code::SetMember: {
            ScriptValue value = Pop();
            const std::string name = PopString();
            const ScriptValue object = Pop();
            engine_.SetMember(object, name, std::move(value));
            break;
        }
        case Code::TypeOf:
            Push(ScriptValue::String(engine_.TypeOf(Pop())));
            break;
        case Code::InstanceOf: {
            const ScriptValue constructor = Pop();
            const ScriptValue object = Pop();
            // Uses the prototype the constructor has now, so replacing that member changes the
            // answer for objects made earlier.
            PushBoolean(engine_.InheritsFrom(object, engine_.GetMember(constructor, "prototype")));
            break;
        }
        case Code::Enumerate:
            // Takes a variable's name from the stack, whereas Enumerate2 takes the object itself.
            Enumerate(GetVariable(PopString()));
            break;
        case Code::Enumerate2:
            Enumerate(Pop());
            break;
        // Gives a live clip's dotted path, and undefined for other values or a clip that is gone.
        // Codes without a case above also end here.
        default: {
            const ScriptValue value = Pop();
            MovieClip* clip = value.IsClip() ? engine_.ResolveClip(value) : nullptr;
            Push(clip ? engine_.MakeString(DotPathOf(*clip)) : ScriptValue());
            break;
        }
    }
}

// Reads the function's header from the payload and takes its body from the bytes that follow the
// record in the block. The returned offset is where execution goes on: past the body, so that
// defining a function does not run it.
std::size_t ActionInterpreter::DefineFunction(const ActionRecord& record,
                                              std::span<const uint8_t> block) {
    SwfBitReader reader(record.payload);
    auto function = std::make_unique<ScriptFunction>();
    function->name = ReadText(reader);
    const uint16_t parameterCount = reader.ReadU16();
    // The test for the end stops a parameter count larger than the payload can hold.
    for (uint16_t index = 0; index < parameterCount && !reader.AtEnd(); ++index) {
        function->parameters.push_back(ReadText(reader));
    }
    const uint16_t bodySize = reader.ReadU16();
    if (reader.PastEnd()) {
        // Without a whole header the body's length is unknown: nothing is defined.
        engine_.CountMalformedAction();
        return record.end;
    }
    // The body is cut at the end of the block: with record.end 100, a body size of 50 and a block
    // of 120 bytes, it runs from 100 to 120.
    const std::size_t end = std::min(record.end + bodySize, block.size());
    function->body = block.subspan(record.end, end - record.end);
    engine_.CountWork(static_cast<int64_t>(context_.scope.size() * sizeof(ScopeEntry) +
                                           function->parameters.size() * sizeof(std::string)));
    // The function takes the scope chain as it is now, so a later SetTarget, which changes the
    // context's own entry, does not redirect it.
    function->scope = context_.scope;
    function->constants = context_.constants;
    // Copied before the move below, after which function is null.
    const std::string name = function->name;
    ScriptValue value = engine_.NewFunction(std::move(function));
    // A function without a name is an expression and leaves its value on the stack; a named one
    // becomes a local variable and pushes nothing.
    if (name.empty()) {
        Push(std::move(value));
    } else {
        DefineLocal(name, std::move(value));
    }
    return end;
}

}  // namespace tarveny
