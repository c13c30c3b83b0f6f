#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/swf/swf_action_code.h"
#include "core/swf/swf_bit_writer.h"

namespace tarveny {

// One value of a Push action, with the format's type byte.
class SwfPushValue {
public:
    static SwfPushValue String(std::string_view text);
    static SwfPushValue Double(double value);
    static SwfPushValue Integer(int32_t value);
    static SwfPushValue Boolean(bool value);
    static SwfPushValue Null();
    static SwfPushValue Undefined();
    static SwfPushValue Register(uint8_t number);
    // An entry of the constant pool: the 8-bit form below 256, else the 16-bit one.
    static SwfPushValue Constant(uint16_t index);

    // Appends the type byte and the value.
    void Encode(std::vector<uint8_t>& out) const;

private:
    SwfPushValue(uint8_t type, std::vector<uint8_t> payload);

    uint8_t type_;
    std::vector<uint8_t> payload_;
};

// The target of GetURL2: a movie clip to load into (0x40) or a browser window, with the
// variables sent by GET or POST or not at all.
enum class SwfUrlMethod : uint8_t {
    None = 0,
    Get = 1,
    Post = 2,
};

// Assembles ActionScript byte code. Branches name labels, resolved by Assemble() once
// every action is known, so a branch may point forwards or backwards. Misuse throws
// std::invalid_argument: a label defined twice, a branch to an undefined label or one
// farther than a signed 16-bit offset reaches, a payload over 65535 bytes.
class SwfActionAssembler {
public:
    SwfActionAssembler& Push(const std::vector<SwfPushValue>& values);
    SwfActionAssembler& ConstantPool(const std::vector<std::string>& constants);

    SwfActionAssembler& GetVariable() { return Action(SwfActionCode::GetVariable); }
    SwfActionAssembler& SetVariable() { return Action(SwfActionCode::SetVariable); }
    SwfActionAssembler& GetProperty() { return Action(SwfActionCode::GetProperty); }
    SwfActionAssembler& SetProperty() { return Action(SwfActionCode::SetProperty); }
    SwfActionAssembler& GetMember() { return Action(SwfActionCode::GetMember); }
    SwfActionAssembler& SetMember() { return Action(SwfActionCode::SetMember); }
    SwfActionAssembler& CallFunction() { return Action(SwfActionCode::CallFunction); }
    SwfActionAssembler& CallMethod() { return Action(SwfActionCode::CallMethod); }
    SwfActionAssembler& InitObject() { return Action(SwfActionCode::InitObject); }
    SwfActionAssembler& InitArray() { return Action(SwfActionCode::InitArray); }
    SwfActionAssembler& NewObject() { return Action(SwfActionCode::NewObject); }
    SwfActionAssembler& Return() { return Action(SwfActionCode::Return); }
    SwfActionAssembler& Play() { return Action(SwfActionCode::Play); }
    SwfActionAssembler& Stop() { return Action(SwfActionCode::Stop); }
    // Any action without a payload (Add2, Equals2, Not, Pop, ...). Throws for a code that
    // carries one.
    SwfActionAssembler& Action(SwfActionCode code);

    // 0-based frame number.
    SwfActionAssembler& GotoFrame(uint16_t frame);
    SwfActionAssembler& GotoLabel(std::string_view label);
    // Goes to the frame on the stack (a number or a label), then plays or stops.
    SwfActionAssembler& GotoFrame2(bool play);
    SwfActionAssembler& GetUrl(std::string_view url, std::string_view target);
    // An FSCommand to the host: GetURL of "FSCommand:" and the command, the arguments
    // as target.
    SwfActionAssembler& FsCommand(std::string_view command, std::string_view arguments);
    // URL and target come from the stack.
    SwfActionAssembler& GetUrl2(SwfUrlMethod method, bool loadTargetIsSprite,
                                bool loadVariables);
    SwfActionAssembler& StoreRegister(uint8_t number);
    // tellTarget: the timeline actions after it go to the clip at the path ("" returns).
    SwfActionAssembler& SetTarget(std::string_view target);
    // with (object popped from the stack) { body }: the body is assembled apart.
    SwfActionAssembler& With(const SwfActionAssembler& body);
    // Skips `skipCount` actions when the frame is not loaded yet (0-based frame; the
    // frame for WaitForFrame2 comes from the stack).
    SwfActionAssembler& WaitForFrame(uint16_t frame, uint8_t skipCount);
    SwfActionAssembler& WaitForFrame2(uint8_t skipCount);
    // Any record as given, for unknown and damaged code: the code, and from 0x80 on the
    // payload's length and the payload.
    SwfActionAssembler& RawRecord(uint8_t code, const std::vector<uint8_t>& payload = {});
    // Bytes as given, such as a record cut short.
    SwfActionAssembler& RawBytes(const std::vector<uint8_t>& bytes);

    SwfActionAssembler& Label(std::string_view name);
    // Branches when the popped value is true.
    SwfActionAssembler& If(std::string_view label);
    SwfActionAssembler& Jump(std::string_view label);

    // DefineFunction: a function with named parameters whose body is assembled apart
    // (its labels are its own; no End). An empty name defines an anonymous function
    // left on the stack.
    SwfActionAssembler& DefineFunction(std::string_view name,
                                       const std::vector<std::string>& parameters,
                                       const SwfActionAssembler& body);

    // The End action closing a DoAction or a button's or clip's action list.
    SwfActionAssembler& End() { return Action(SwfActionCode::End); }

    // The byte code with every branch resolved.
    std::vector<uint8_t> Assemble() const;

private:
    struct Branch {
        std::size_t offsetField;  // where the 16-bit offset goes
        std::string label;
    };

    SwfActionAssembler& ActionWithPayload(SwfActionCode code, const std::vector<uint8_t>& payload);
    SwfActionAssembler& BranchTo(SwfActionCode code, std::string_view label);

    SwfBitWriter code_;
    std::map<std::string, std::size_t, std::less<>> labels_;
    std::vector<Branch> branches_;
};

}  // namespace tarveny
