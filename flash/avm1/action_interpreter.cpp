/*
 * Executes blocks of ActionScript bytecode on a value stack. RunBlock decodes one record after
 * another and handles those that move the position or open a body, such as branches, With and
 * Return; the rest go to Execute, which does them itself or passes them to a helper for their
 * group. Operands and results travel over stack_, while registers, constants and the scope chain
 * live in context_. The engine supplies conversions and is told of each action and its work. Once
 * returned_ is set, the loops of the nested blocks stop too.
 */
#include "flash/avm1/action_interpreter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_text.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

constexpr double kInterpreterNaN = std::numeric_limits<double>::quiet_NaN();
// Before this version scripts have no Boolean type, so PushBoolean gives 1 or 0; Divide uses the
// same border.
constexpr uint8_t kFirstBooleanVersion = 5;

// The type byte in front of each value in a Push payload. The numbers belong to the SWF format and
// cannot be reordered.
enum class PushType : uint8_t {
    String = 0,
    Float = 1,
    Null = 2,
    Undefined = 3,
    Register = 4,
    Boolean = 5,
    Double = 6,
    Integer = 7,
    Constant8 = 8,
    Constant16 = 9,
};

// The payload of With, DefineFunction and Try says how many bytes of body follow it.
std::size_t BodyEnd(std::size_t start, std::size_t bodySize, std::size_t blockSize) {
    // Cuts a body that claims more than the block holds: start 20 and size 100 in a block of 50
    // bytes end at 50. This keeps the subspan taken for a With body within range.
    return std::min(start + bodySize, blockSize);
}

}  // namespace

ActionInterpreter::ActionInterpreter(ScriptEngine& engine, ExecutionContext& context)
    : engine_(engine), context_(context) {}

ScriptValue ActionInterpreter::Run(std::span<const uint8_t> block) {
    RunBlock(block);
    // A block that ends without a Return action yields undefined.
    return returned_ ? returnValue_ : ScriptValue();
}

// Gives false once a Return has run and true when the block simply ended, including by a branch
// out of it.
bool ActionInterpreter::RunBlock(std::span<const uint8_t> block) {
    const ActionDecoder decoder(block);
    std::size_t position = 0;
    while (!returned_) {
        const auto record = decoder.ReadAt(position);
        if (!record) {
            // Arriving exactly at the block's end is a normal finish without an End action.
            // Anything earlier means that the record there is cut off.
            if (position < block.size()) {
                engine_.CountMalformedAction();
            }
            break;
        }
        if (record->code == SwfActionCode::End) {
            break;
        }
        // What an action reads from its payload (texts, pushed values) costs by its size.
        engine_.CountAction();
        engine_.CountWork(static_cast<int64_t>(record->payload.size()));
        // Set before the action runs, so that an action which does not branch continues with the
        // next record, and a body that follows its record starts at position.
        position = record->end;
        switch (record->code) {
            case SwfActionCode::If:
            case SwfActionCode::Jump: {
                if (record->payload.size() < 2) {
                    engine_.CountMalformedAction();
                    break;
                }
                // For Jump the || stops before Pop(), so only If takes a condition off the stack.
                const bool taken =
                    record->code == SwfActionCode::Jump || engine_.ToBoolean(Pop());
                if (taken) {
                    // The offset is a signed little-endian 16-bit number counted from the record's
                    // end. Bytes F6 FF give -10, so a branch whose record ends at 15 goes to 5.
                    const auto offset = static_cast<int16_t>(record->payload[0] | record->payload[1] << 8);
                    const auto target = static_cast<int64_t>(record->end) + offset;
                    // The signed 64-bit target lets a negative result be seen before it becomes a
                    // size. A target equal to the block size is allowed and ends the loop
                    // normally. One outside ends only this block: in a With body, the outer block
                    // goes on after the body.
                    if (target < 0 || target > static_cast<int64_t>(block.size())) {
                        return true;
                    }
                    position = static_cast<std::size_t>(target);
                }
                break;
            }
            case SwfActionCode::Return:
                returnValue_ = Pop();
                returned_ = true;
                break;
            case SwfActionCode::With: {
                // The object is popped even when it turns out to be unusable, which keeps the
                // stack balanced.
                const ScriptValue object = Pop();
                const std::size_t size =
                    record->payload.size() >= 2 ? (record->payload[0] | record->payload[1] << 8) : 0;
                const std::size_t end = BodyEnd(position, size, block.size());
                // Each With block nests the interpreter once more: it counts as a call.
                if (object.IsObject() || object.IsClip()) {
                    const NestingLevel level(engine_);
                    if (level.Entered()) {
                        context_.scope.push_back(ScopeEntry{ScopeKind::With, object});
                        // The body runs as a block of its own on the same stack, with positions
                        // counted from the body's start, so its branches are bounded by the body.
                        // After a Return inside it, control still comes back here and the scope
                        // entry is removed.
                        RunBlock(block.subspan(position, end - position));
                        context_.scope.pop_back();
                    }
                }
                // Moves past the body whether it ran, the value was no object or the nesting level
                // was refused.
                position = end;
                break;
            }
            case SwfActionCode::DefineFunction:
                position = DefineFunction(*record, block);
                break;
            case SwfActionCode::DefineFunction2:
            case SwfActionCode::Try: {
                // Version 7 only: the body is skipped, so none of it runs inline.
                SwfBitReader reader(record->payload);
                std::size_t bodySize = 0;
                if (record->code == SwfActionCode::Try) {
                    // Try begins with a flags byte, followed by the sizes of its try, catch and
                    // finally parts. Sizes of 30, 20 and 10 make 60 bytes to skip.
                    reader.ReadU8();
                    bodySize = std::size_t{reader.ReadU16()} + reader.ReadU16() + reader.ReadU16();
                } else if (!record->payload.empty()) {
                    // The body size of DefineFunction2 is its last field, after names of varying
                    // length, so it is read from the payload's end.
                    bodySize = record->payload.size() >= 2
                                   ? (record->payload[record->payload.size() - 2] |
                                      record->payload[record->payload.size() - 1] << 8)
                                   : 0;
                }
                engine_.CountMalformedAction();
                position = BodyEnd(position, bodySize, block.size());
                break;
            }
            default:
                Execute(*record);
                break;
        }
    }
    return !returned_;
}

// Operands come off in the reverse of the order they were pushed. Cases with several operands pop
// them into locals one at a time, because C++ does not fix the order in which function arguments
// are evaluated.
void ActionInterpreter::Execute(const ActionRecord& record) {
    using Code = SwfActionCode;
    switch (record.code) {
        case Code::Push:
            ActionPush(record.payload);
            break;
        case Code::Pop:
            Pop();
            break;
        case Code::PushDuplicate: {
            const ScriptValue top = Pop();
            Push(top);
            Push(top);
            break;
        }
        // With 1 below 2, the pops give 2 and then 1, and pushing them in that same order leaves 1
        // on top.
        case Code::StackSwap: {
            const ScriptValue top = Pop();
            const ScriptValue below = Pop();
            Push(top);
            Push(below);
            break;
        }
        // The value is popped, stored and pushed back, so the stack ends as it began. A register
        // number beyond the context's registers is ignored.
        case Code::StoreRegister: {
            const ScriptValue top = Pop();
            if (!record.payload.empty() && record.payload[0] < context_.registers.size()) {
                context_.registers[record.payload[0]] = top;
            }
            Push(top);
            break;
        }
        case Code::ConstantPool: {
            SwfBitReader reader(record.payload);
            const uint16_t count = reader.ReadU16();
            // The new pool is built in its own vector and then replaces the pointer, so whoever
            // still holds the old pool keeps its texts unchanged.
            auto constants = std::make_shared<std::vector<std::string>>();
            // The count is only an upper bound: a record that claims 500 texts but holds three
            // gives three.
            for (uint16_t index = 0; index < count && !reader.AtEnd(); ++index) {
                // An empty text takes one byte of payload but a whole std::string in memory, so
                // each is counted on its own.
                engine_.CountWork(sizeof(std::string));
                constants->push_back(ReadText(reader));
            }
            context_.constants = std::move(constants);
            break;
        }
        case Code::Add:
        case Code::Subtract:
        case Code::Multiply:
        case Code::Divide:
        case Code::Modulo:
        case Code::Add2:
        case Code::Increment:
        case Code::Decrement:
        case Code::ToInteger:
        case Code::ToNumber:
        case Code::ToString:
        case Code::Not:
        case Code::And:
        case Code::Or:
            Arithmetic(record.code);
            break;
        case Code::Equals:
        case Code::Less:
        case Code::Equals2:
        case Code::Less2:
        case Code::Greater:
        case Code::StrictEquals:
        case Code::StringEquals:
        case Code::StringLess:
        case Code::StringGreater:
            Compare(record.code);
            break;
        case Code::BitAnd:
        case Code::BitOr:
        case Code::BitXor:
        case Code::BitLShift:
        case Code::BitRShift:
        case Code::BitURShift:
            Bitwise(record.code);
            break;
        case Code::StringAdd:
        case Code::StringLength:
        case Code::MbStringLength:
        case Code::StringExtract:
        case Code::MbStringExtract:
        case Code::CharToAscii:
        case Code::MbCharToAscii:
        case Code::AsciiToChar:
        case Code::MbAsciiToChar:
            StringAction(record.code);
            break;
        case Code::GetVariable: {
            const std::string name = PopString();
            Push(GetVariable(name));
            break;
        }
        case Code::SetVariable: {
            ScriptValue value = Pop();
            const std::string name = PopString();
            SetVariable(name, std::move(value));
            break;
        }
        case Code::DefineLocal: {
            ScriptValue value = Pop();
            const std::string name = PopString();
            DefineLocal(name, std::move(value));
            break;
        }
        case Code::DefineLocal2: {
            const std::string name = PopString();
            // Declares a variable without a value. It acts only when the innermost scope is a
            // local one that lacks the name, so a repeated declaration does not wipe the existing
            // value.
            if (!context_.scope.empty() && context_.scope.back().kind == ScopeKind::Local &&
                !engine_.HasMember(context_.scope.back().object, name)) {
                DefineLocal(name, ScriptValue());
            }
            break;
        }
        case Code::Delete: {
            const std::string name = PopString();
            const ScriptValue object = Pop();
            PushBoolean(engine_.DeleteMember(object, name));
            break;
        }
        case Code::Delete2:
            PushBoolean(DeleteVariable(PopString()));
            break;
        case Code::Trace: {
            const ScriptValue value = Pop();
            // Undefined is written out by name here, so the trace does not depend on what ToString
            // makes of it.
            engine_.Trace(value.IsUndefined() ? "undefined" : engine_.ToString(value));
            break;
        }
        case Code::GetTime:
            Push(ScriptValue::Number(static_cast<double>(engine_.Host().Milliseconds())));
            break;
        case Code::RandomNumber: {
            const double limit = std::trunc(PopNumber());
            // The generator is advanced before the limit is looked at, so each action uses one
            // number even when the result is 0. A limit of 5 and a drawn 13 give 3; a limit below
            // 1, NaN or infinity gives 0.
            const int value = engine_.Random().Next();
            Push(ScriptValue::Number(limit >= 1 && std::isfinite(limit)
                                         ? std::fmod(static_cast<double>(value), limit)
                                         : 0));
            break;
        }
        case Code::ToggleQuality:
            break;  // one quality
        case Code::StopSounds:
            engine_.Host().StopSounds();
            break;
        case Code::WaitForFrame:
            break;  // the whole movie is loaded: never skips
        case Code::WaitForFrame2:
            // The frame operand comes from the stack in this variant and has to be removed even
            // though nothing is skipped.
            Pop();
            break;
        case Code::CallFunction:
        case Code::CallMethod:
        case Code::NewObject:
        case Code::NewMethod:
        case Code::InitArray:
        case Code::InitObject:
        case Code::GetMember:
        case Code::SetMember:
        case Code::TypeOf:
        case Code::InstanceOf:
        case Code::Enumerate:
        case Code::Enumerate2:
        case Code::TargetPath:
            ObjectAction(record.code);
            break;
        case Code::GetProperty:
        case Code::SetProperty:
        case Code::CloneSprite:
        case Code::RemoveSprite:
            PropertyAction(record.code);
            break;
        case Code::StartDrag:
            StartDrag();
            break;
        default:
            // Gets the whole record, since these actions may need the payload and not just the
            // code.
            TimelineAction(record);
            break;
    }
}

void ActionInterpreter::Push(ScriptValue value) {
    // At the limit the value is dropped and the refusal counted, while the script carries on.
    if (stack_.size() >= kMaxStackValues) {
        engine_.CountLimitRefusal();
        return;
    }
    stack_.push_back(std::move(value));
}

void ActionInterpreter::PushBoolean(bool value) {
    Push(engine_.Version() < kFirstBooleanVersion ? ScriptValue::Number(value ? 1 : 0)
                                                  : ScriptValue::Boolean(value));
}

ScriptValue ActionInterpreter::Pop() {
    // An empty stack reads as undefined, so an action with too few operands still runs.
    if (stack_.empty()) {
        return {};
    }
    ScriptValue value = std::move(stack_.back());
    stack_.pop_back();
    return value;
}

double ActionInterpreter::PopNumber() {
    return engine_.ToNumber(Pop());
}

std::string ActionInterpreter::PopString() {
    return engine_.ToString(Pop());
}

// The count lies on top, followed by the arguments. The first one popped becomes arguments[0], so
// the last value pushed before the count is the first argument.
std::vector<ScriptValue> ActionInterpreter::PopArguments() {
    const double count = PopNumber();
    std::vector<ScriptValue> arguments;
    // Written as a negation so that NaN, which fails every comparison, also gives no arguments.
    if (!(count > 0)) {
        return arguments;
    }
    // The minimum is taken as a double before the cast, because converting a huge or infinite
    // count directly would be undefined. A count of 5 with two values left gives 2.
    const auto wanted = static_cast<std::size_t>(std::min<double>(count, stack_.size()));
    engine_.CountWork(static_cast<int64_t>(wanted * sizeof(ScriptValue)));
    arguments.reserve(wanted);
    for (std::size_t index = 0; index < wanted; ++index) {
        arguments.push_back(Pop());
    }
    return arguments;
}

std::string ActionInterpreter::ReadText(SwfBitReader& reader) const {
    // SWF texts are UTF-8 from version 6 on and in a local code page before, so the conversion
    // needs the version.
    return SwfTextToUtf8(reader.ReadString(), engine_.Version());
}

// One record may hold many values, each with its own type byte; they are pushed in the order read,
// so the last ends on top.
void ActionInterpreter::ActionPush(std::span<const uint8_t> payload) {
    SwfBitReader reader(payload);
    while (!reader.AtEnd()) {
        const auto type = static_cast<PushType>(reader.ReadU8());
        // A record of one-byte values pushes many: each costs its room on the stack.
        engine_.CountWork(sizeof(ScriptValue));
        switch (type) {
            case PushType::String:
                Push(ScriptValue::String(ReadText(reader)));
                break;
            case PushType::Float: {
                const uint32_t bits = reader.ReadU32();
                // The four bytes are reinterpreted as a float, not converted, and the number keeps
                // the float's precision.
                Push(ScriptValue::Number(std::bit_cast<float>(bits)));
                break;
            }
            case PushType::Null:
                Push(ScriptValue::Null());
                break;
            case PushType::Undefined:
                Push(ScriptValue());
                break;
            case PushType::Register: {
                const uint8_t number = reader.ReadU8();
                // An unknown register pushes undefined instead of nothing, so the operands around
                // it keep their places.
                Push(number < context_.registers.size() ? context_.registers[number] : ScriptValue());
                break;
            }
            case PushType::Boolean:
                Push(ScriptValue::Boolean(reader.ReadU8() != 0));
                break;
            case PushType::Double: {
                // The high 32-bit word comes first, each word little-endian.
                const uint64_t high = reader.ReadU32();
                const uint64_t low = reader.ReadU32();
                Push(ScriptValue::Number(std::bit_cast<double>(high << 32 | low)));
                break;
            }
            case PushType::Integer:
                // The cast brings back the sign: FF FF FF FF is pushed as -1.
                Push(ScriptValue::Number(static_cast<int32_t>(reader.ReadU32())));
                break;
            case PushType::Constant8:
            case PushType::Constant16: {
                const uint16_t index = type == PushType::Constant8 ? reader.ReadU8() : reader.ReadU16();
                // The pool pointer is null until a pool has been set, and an index may lie beyond
                // its end; both cases push undefined.
                const bool known = context_.constants && index < context_.constants->size();
                if (known) {
                    // A one-byte index can push a long text, so the text's size is counted as well
                    // as the payload.
                    engine_.CountWork(static_cast<int64_t>((*context_.constants)[index].size()));
                }
                Push(known ? ScriptValue::String((*context_.constants)[index]) : ScriptValue());
                break;
            }
            default:
                // Without a known type the length of the value is unknown too, so the rest of the
                // record cannot be read. Values already pushed stay.
                engine_.CountMalformedAction();
                return;
        }
        if (reader.PastEnd()) {
            engine_.CountMalformedAction();
            Pop();
            return;
        }
    }
}

void ActionInterpreter::Arithmetic(SwfActionCode code) {
    using Code = SwfActionCode;
    switch (code) {
        case Code::Add2: {
            // Both operands become primitives before the test for text, so an object whose
            // primitive is a string is joined as text. "1" and 2 give "12", while 1 and 2 give 3.
            const ScriptValue right = engine_.ToPrimitive(Pop());
            const ScriptValue left = engine_.ToPrimitive(Pop());
            if (left.IsString() || right.IsString()) {
                Push(engine_.MakeString(engine_.ToString(left) + engine_.ToString(right)));
            } else {
                Push(ScriptValue::Number(engine_.ToNumber(left) + engine_.ToNumber(right)));
            }
            return;
        }
        case Code::Increment:
            Push(ScriptValue::Number(PopNumber() + 1));
            return;
        case Code::Decrement:
            Push(ScriptValue::Number(PopNumber() - 1));
            return;
        case Code::ToInteger:
            // Cuts towards zero, so -2.7 becomes -2, and stays a double, so large values do not
            // wrap to 32 bits.
            Push(ScriptValue::Number(std::trunc(PopNumber())));
            return;
        case Code::ToNumber:
            Push(ScriptValue::Number(PopNumber()));
            return;
        case Code::ToString:
            Push(engine_.MakeString(PopString()));
            return;
        case Code::Not:
            PushBoolean(!engine_.ToBoolean(Pop()));
            return;
        case Code::And:
        case Code::Or: {
            // Both operands are popped before they are combined; with the pops inside && or ||,
            // short-circuiting could leave one on the stack.
            const bool right = engine_.ToBoolean(Pop());
            const bool left = engine_.ToBoolean(Pop());
            PushBoolean(code == Code::And ? left && right : left || right);
            return;
        }
        default:
            break;
    }
    // The remaining codes take two numbers, the right one on top: 5 pushed before 3 gives 2 for
    // Subtract.
    const double right = PopNumber();
    const double left = PopNumber();
    switch (code) {
        case Code::Add:
            Push(ScriptValue::Number(left + right));
            break;
        case Code::Subtract:
            Push(ScriptValue::Number(left - right));
            break;
        case Code::Multiply:
            Push(ScriptValue::Number(left * right));
            break;
        case Code::Divide:
            // Version 4 gives "#ERROR#" for a division by 0; from 5 on, IEEE results.
            Push(right == 0 && engine_.Version() < kFirstBooleanVersion
                     ? ScriptValue::String("#ERROR#")
                     : ScriptValue::Number(left / right));
            break;
        default:
            // Modulo: fmod keeps the sign of the left operand, so -7 and 3 give -1.
            Push(ScriptValue::Number(right == 0 ? kInterpreterNaN : std::fmod(left, right)));
            break;
    }
}

void ActionInterpreter::Compare(SwfActionCode code) {
    using Code = SwfActionCode;
    const ScriptValue right = Pop();
    const ScriptValue left = Pop();
    switch (code) {
        case Code::Equals:
            PushBoolean(engine_.ToNumber(left) == engine_.ToNumber(right));
            return;
        case Code::Less:
            PushBoolean(engine_.ToNumber(left) < engine_.ToNumber(right));
            return;
        case Code::Equals2:
            PushBoolean(engine_.LooselyEquals(left, right));
            return;
        case Code::StrictEquals:
            if (left.IsString() && right.IsString()) {
                // A comparison of two texts reads at most the length of the shorter, and that is
                // the work counted.
                engine_.CountWork(static_cast<int64_t>(std::min(left.AsString().size(), right.AsString().size())));
            }
            // Numbers are compared as doubles, so NaN differs from itself and 0 equals -0. Other
            // pairs use the equality of ScriptValue.
            PushBoolean(left.IsNumber() && right.IsNumber() ? left.AsNumber() == right.AsNumber()
                                                            : left == right);
            return;
        case Code::StringEquals:
            PushBoolean(engine_.ToString(left) == engine_.ToString(right));
            return;
        case Code::StringLess:
            // std::string compares byte by byte, so the order is case-sensitive: "Z" comes before
            // "a".
            PushBoolean(engine_.ToString(left) < engine_.ToString(right));
            return;
        case Code::StringGreater:
            PushBoolean(engine_.ToString(left) > engine_.ToString(right));
            return;
        default:
            break;
    }
    // Less2 and Greater: texts compare as texts, anything else as numbers; NaN gives
    // undefined.
    const ScriptValue first = engine_.ToPrimitive(code == Code::Less2 ? left : right);
    // Greater is computed as right < left by swapping the operands: 5 > 3 becomes 3 < 5, so both
    // codes share the code below.
    const ScriptValue second = engine_.ToPrimitive(code == Code::Less2 ? right : left);
    if (first.IsString() && second.IsString()) {
        engine_.CountWork(static_cast<int64_t>(std::min(first.AsString().size(), second.AsString().size())));
        PushBoolean(first.AsString() < second.AsString());
        return;
    }
    const double a = engine_.ToNumber(first);
    const double b = engine_.ToNumber(second);
    if (std::isnan(a) || std::isnan(b)) {
        Push(ScriptValue());
        return;
    }
    PushBoolean(a < b);
}

void ActionInterpreter::Bitwise(SwfActionCode code) {
    using Code = SwfActionCode;
    const int32_t right = ToInt32(PopNumber());
    const int32_t left = ToInt32(PopNumber());
    // Only the low five bits count, so a shift of 33 moves by 1 and -1 by 31. Shifting a 32-bit
    // value by 32 or more would be undefined in C++.
    const auto shift = static_cast<uint32_t>(right) & 31;
    // A double holds both the signed results and the unsigned one of BitURShift exactly.
    double result = 0;
    switch (code) {
        case Code::BitAnd:
            result = left & right;
            break;
        case Code::BitOr:
            result = left | right;
            break;
        case Code::BitXor:
            result = left ^ right;
            break;
        case Code::BitLShift:
            // Shifts as unsigned and reads the bits back as signed: 1 shifted by 31 gives
            // -2147483648.
            result = static_cast<int32_t>(static_cast<uint32_t>(left) << shift);
            break;
        case Code::BitRShift:
            // The sign is kept here: -8 shifted by 1 gives -4.
            result = left >> shift;
            break;
        default:
            // BitURShift fills with zeros and the result stays unsigned: -1 shifted by 28 gives
            // 15, and by 0 gives 4294967295.
            result = static_cast<uint32_t>(left) >> shift;
            break;
    }
    Push(ScriptValue::Number(result));
}

void ActionInterpreter::StringAction(SwfActionCode code) {
    using Code = SwfActionCode;
    switch (code) {
        case Code::StringAdd: {
            const std::string right = PopString();
            const std::string left = PopString();
            Push(engine_.MakeString(left + right));
            break;
        }
        case Code::StringLength:
        case Code::MbStringLength:
            // The plain and the Mb code share this path, so both give the same length for a text.
            Push(ScriptValue::Number(static_cast<double>(CharacterCount(PopString()))));
            break;
        case Code::StringExtract:
        case Code::MbStringExtract: {
            const double count = PopNumber();
            const double index = PopNumber();
            const std::string text = PopString();
            // The index is 1-based; a negative count takes the rest. Texts are far shorter
            // than the clamp.
            constexpr double kFarthest = 1e9;
            // A start of 3 becomes 2, while NaN and anything up to 1 begin at the first character.
            // The clamp comes before the cast because a double too large for size_t has no defined
            // conversion. "photo" with index 2 and count 3 gives "hot".
            const std::size_t start = index > 1 ? static_cast<std::size_t>(std::min(index, kFarthest)) - 1 : 0;
            const std::size_t length =
                count < 0 || std::isnan(count) ? std::string::npos
                                               : static_cast<std::size_t>(std::min(count, kFarthest));
            Push(engine_.MakeString(CharacterSlice(text, start, length)));
            break;
        }
        case Code::CharToAscii:
        case Code::MbCharToAscii: {
            const double characterCode = CharacterCodeAt(PopString(), 0);
            // A NaN from CharacterCodeAt is pushed as 0, so the script gets an ordinary number.
            Push(ScriptValue::Number(std::isnan(characterCode) ? 0 : characterCode));
            break;
        }
        default: {
            // Only the low 16 bits are kept, so 65601 gives the same character as 65.
            const auto character = static_cast<uint32_t>(ToInt32(PopNumber())) & 0xFFFF;
            // Code 0 gives an empty text instead of one holding a NUL character.
            Push(ScriptValue::String(character != 0 ? CharacterOfCode(character) : ""));
            break;
        }
    }
}

}  // namespace tarveny
