/*
 * Writes SWF action records into one growing byte buffer and resolves branches by label. Most
 * record functions build a payload and pass it to ActionWithPayload, which puts the code and a
 * 16-bit length before it. Label and BranchTo only note positions, so a branch may name a label
 * that comes later; Assemble fills in the distances on a copy of the buffer. Function and with
 * bodies are separate assemblers, assembled on their own and appended after their record. Assemble
 * adds no End action.
 */
#include "authoring/swf/swf_action_assembler.h"

#include <bit>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tarveny {
namespace {

// The type byte that stands before each value in a Push action; it tells the reader how many bytes
// follow.
enum PushType : uint8_t {
    kPushString = 0,
    kPushNull = 2,
    kPushUndefined = 3,
    kPushRegister = 4,
    kPushBoolean = 5,
    kPushDouble = 6,
    kPushInteger = 7,
    kPushConstant8 = 8,
    kPushConstant16 = 9,
};

// Guards the 16-bit size and count fields: 65535 passes, while 65536 throws instead of wrapping to
// 0. The text given in what completes the error message.
uint16_t CheckedCount(std::size_t count, const char* what) {
    if (count > std::numeric_limits<uint16_t>::max()) {
        throw std::invalid_argument(std::string("SwfActionAssembler: too many ") + what);
    }
    return static_cast<uint16_t>(count);
}

}  // namespace

SwfPushValue::SwfPushValue(uint8_t type, std::vector<uint8_t> payload)
    : type_(type), payload_(std::move(payload)) {}

SwfPushValue SwfPushValue::String(std::string_view text) {
    SwfBitWriter payload;
    payload.WriteString(text);
    return SwfPushValue(kPushString, payload.TakeBytes());
}

// 1.0 has the bits 3FF00000 00000000, so it is written as 00 00 F0 3F 00 00 00 00.
SwfPushValue SwfPushValue::Double(double value) {
    // The format stores a double as two little-endian 32-bit words, the high word first.
    const auto bits = std::bit_cast<uint64_t>(value);
    SwfBitWriter payload;
    payload.WriteU32(static_cast<uint32_t>(bits >> 32));
    payload.WriteU32(static_cast<uint32_t>(bits));
    return SwfPushValue(kPushDouble, payload.TakeBytes());
}

SwfPushValue SwfPushValue::Integer(int32_t value) {
    SwfBitWriter payload;
    payload.WriteU32(static_cast<uint32_t>(value));
    return SwfPushValue(kPushInteger, payload.TakeBytes());
}

SwfPushValue SwfPushValue::Boolean(bool value) {
    return SwfPushValue(kPushBoolean, {static_cast<uint8_t>(value ? 1 : 0)});
}

SwfPushValue SwfPushValue::Null() {
    return SwfPushValue(kPushNull, {});
}

SwfPushValue SwfPushValue::Undefined() {
    return SwfPushValue(kPushUndefined, {});
}

// Pushes what the register holds when the code runs, not the number itself.
SwfPushValue SwfPushValue::Register(uint8_t number) {
    return SwfPushValue(kPushRegister, {number});
}

// The index refers to a position in the constant pool. Up to 255 it takes one byte, from 256 on
// two, and the type byte tells them apart.
SwfPushValue SwfPushValue::Constant(uint16_t index) {
    if (index <= std::numeric_limits<uint8_t>::max()) {
        return SwfPushValue(kPushConstant8, {static_cast<uint8_t>(index)});
    }
    SwfBitWriter payload;
    payload.WriteU16(index);
    return SwfPushValue(kPushConstant16, payload.TakeBytes());
}

// Appends without a length or separator, so values can be written one after another into the
// payload of one Push.
void SwfPushValue::Encode(std::vector<uint8_t>& out) const {
    out.push_back(type_);
    out.insert(out.end(), payload_.begin(), payload_.end());
}

// Codes from the limit upwards are followed by a length field. Written without one, the reader
// would take the next actions for a length and payload, so such codes are refused here.
SwfActionAssembler& SwfActionAssembler::Action(SwfActionCode code) {
    if (static_cast<uint8_t>(code) >= kSwfFirstActionWithPayload) {
        throw std::invalid_argument("SwfActionAssembler: action " +
                                    std::to_string(static_cast<int>(code)) +
                                    " carries a payload; use its own function");
    }
    code_.WriteU8(static_cast<uint8_t>(code));
    return *this;
}

// The length counts the payload alone, without the code byte and the two length bytes, so a record
// takes payload size + 3 bytes.
SwfActionAssembler& SwfActionAssembler::ActionWithPayload(SwfActionCode code,
                                                          const std::vector<uint8_t>& payload) {
    code_.WriteU8(static_cast<uint8_t>(code));
    code_.WriteU16(CheckedCount(payload.size(), "payload bytes in one action"));
    code_.WriteBytes(payload);
    return *this;
}

// The values reach the stack in list order, so the last one ends on top. Their encoded bytes
// together must fit the 16-bit length.
SwfActionAssembler& SwfActionAssembler::Push(const std::vector<SwfPushValue>& values) {
    if (values.empty()) {
        throw std::invalid_argument("SwfActionAssembler: Push needs at least one value");
    }
    std::vector<uint8_t> payload;
    for (const SwfPushValue& value : values) {
        value.Encode(payload);
    }
    return ActionWithPayload(SwfActionCode::Push, payload);
}

// The order matters: Constant(0) refers to the first text here, Constant(1) to the second.
SwfActionAssembler& SwfActionAssembler::ConstantPool(const std::vector<std::string>& constants) {
    SwfBitWriter payload;
    payload.WriteU16(CheckedCount(constants.size(), "constants"));
    for (const std::string& constant : constants) {
        payload.WriteString(constant);
    }
    return ActionWithPayload(SwfActionCode::ConstantPool, payload.TakeBytes());
}

SwfActionAssembler& SwfActionAssembler::GotoFrame(uint16_t frame) {
    SwfBitWriter payload;
    payload.WriteU16(frame);
    return ActionWithPayload(SwfActionCode::GotoFrame, payload.TakeBytes());
}

SwfActionAssembler& SwfActionAssembler::GotoLabel(std::string_view label) {
    SwfBitWriter payload;
    payload.WriteString(label);
    return ActionWithPayload(SwfActionCode::GotoLabel, payload.TakeBytes());
}

// Takes the frame from the stack, so it has to be pushed before. Bit 0 chooses between playing and
// stopping there; the other bits stay clear, so no scene bias follows.
SwfActionAssembler& SwfActionAssembler::GotoFrame2(bool play) {
    return ActionWithPayload(SwfActionCode::GotoFrame2, {static_cast<uint8_t>(play ? 1 : 0)});
}

SwfActionAssembler& SwfActionAssembler::GetUrl(std::string_view url, std::string_view target) {
    SwfBitWriter payload;
    payload.WriteString(url);
    payload.WriteString(target);
    return ActionWithPayload(SwfActionCode::GetUrl, payload.TakeBytes());
}

// A host command is an ordinary GetUrl whose address starts with "FSCommand:", with the arguments
// in the place of the target. Both are fixed texts here.
SwfActionAssembler& SwfActionAssembler::FsCommand(std::string_view command,
                                                  std::string_view arguments) {
    return GetUrl("FSCommand:" + std::string(command), arguments);
}

// The address and target come from the stack; only the flags are in the record. Loading variables
// into a sprite with a method of value 1 gives 0x80 | 0x40 | 1 = 0xC1.
SwfActionAssembler& SwfActionAssembler::GetUrl2(SwfUrlMethod method, bool loadTargetIsSprite,
                                                bool loadVariables) {
    // LoadVariablesFlag, LoadTargetFlag, 4 reserved bits, SendVarsMethod.
    const auto flags = static_cast<uint8_t>((loadVariables ? 0x80 : 0) |
                                            (loadTargetIsSprite ? 0x40 : 0) |
                                            static_cast<uint8_t>(method));
    return ActionWithPayload(SwfActionCode::GetUrl2, {flags});
}

// Copies the top of the stack into the register and leaves it on the stack; a Pop must follow
// where the value is not wanted.
SwfActionAssembler& SwfActionAssembler::StoreRegister(uint8_t number) {
    return ActionWithPayload(SwfActionCode::StoreRegister, {number});
}

SwfActionAssembler& SwfActionAssembler::SetTarget(std::string_view target) {
    SwfBitWriter payload;
    payload.WriteString(target);
    return ActionWithPayload(SwfActionCode::SetTarget, payload.TakeBytes());
}

// The body resolves its labels by itself before it is appended, so a branch cannot cross between
// it and the code around it.
SwfActionAssembler& SwfActionAssembler::With(const SwfActionAssembler& body) {
    const std::vector<uint8_t> bodyCode = body.Assemble();
    SwfBitWriter payload;
    // As for DefineFunction, the body follows the action.
    payload.WriteU16(CheckedCount(bodyCode.size(), "bytes in a with body"));
    ActionWithPayload(SwfActionCode::With, payload.TakeBytes());
    code_.WriteBytes(bodyCode);
    return *this;
}

// skipCount is a number of actions, not of bytes, so adding or removing actions after this one
// changes what is skipped.
SwfActionAssembler& SwfActionAssembler::WaitForFrame(uint16_t frame, uint8_t skipCount) {
    SwfBitWriter payload;
    payload.WriteU16(frame);
    payload.WriteU8(skipCount);
    return ActionWithPayload(SwfActionCode::WaitForFrame, payload.TakeBytes());
}

SwfActionAssembler& SwfActionAssembler::WaitForFrame2(uint8_t skipCount) {
    return ActionWithPayload(SwfActionCode::WaitForFrame2, {skipCount});
}

// Takes any code, without the check in Action. Below the limit a record is the code byte alone,
// and the payload is not written.
SwfActionAssembler& SwfActionAssembler::RawRecord(uint8_t code, const std::vector<uint8_t>& payload) {
    code_.WriteU8(code);
    if (code >= kSwfFirstActionWithPayload) {
        code_.WriteU16(CheckedCount(payload.size(), "payload bytes"));
        code_.WriteBytes(payload);
    }
    return *this;
}

// Copied as they stand: branch distances inside the bytes are not adjusted, and labels can be set
// before or after them but not within.
SwfActionAssembler& SwfActionAssembler::RawBytes(const std::vector<uint8_t>& bytes) {
    code_.WriteBytes(bytes);
    return *this;
}

// The label marks the current end of the code, which is where the next action will start. It may
// also stand after the last action, so a branch can leave the code.
SwfActionAssembler& SwfActionAssembler::Label(std::string_view name) {
    if (!labels_.emplace(std::string(name), code_.Size()).second) {
        throw std::invalid_argument("SwfActionAssembler: the label \"" + std::string(name) +
                                    "\" is defined twice");
    }
    return *this;
}

// Writes a distance of 0 for now and remembers where those two bytes lie, the last two of the
// buffer. Assemble overwrites them once the labels are known.
SwfActionAssembler& SwfActionAssembler::BranchTo(SwfActionCode code, std::string_view label) {
    ActionWithPayload(code, {0, 0});
    branches_.push_back(Branch{code_.Size() - 2, std::string(label)});
    return *this;
}

SwfActionAssembler& SwfActionAssembler::If(std::string_view label) {
    return BranchTo(SwfActionCode::If, label);
}

SwfActionAssembler& SwfActionAssembler::Jump(std::string_view label) {
    return BranchTo(SwfActionCode::Jump, label);
}

SwfActionAssembler& SwfActionAssembler::DefineFunction(std::string_view name,
                                                       const std::vector<std::string>& parameters,
                                                       const SwfActionAssembler& body) {
    // Assembled first because the payload needs the final body size. An undefined label in the
    // body therefore throws before anything is written to this code.
    const std::vector<uint8_t> bodyCode = body.Assemble();
    SwfBitWriter payload;
    payload.WriteString(name);
    payload.WriteU16(CheckedCount(parameters.size(), "function parameters"));
    for (const std::string& parameter : parameters) {
        payload.WriteString(parameter);
    }
    // The body follows the action, outside its payload; the payload ends with its size.
    payload.WriteU16(CheckedCount(bodyCode.size(), "bytes in a function body"));
    ActionWithPayload(SwfActionCode::DefineFunction, payload.TakeBytes());
    code_.WriteBytes(bodyCode);
    return *this;
}

// Works on a copy, so it can be called repeatedly and code may still be added afterwards. Labels
// that no branch names are ignored.
std::vector<uint8_t> SwfActionAssembler::Assemble() const {
    SwfBitWriter code = code_;
    for (const Branch& branch : branches_) {
        const auto label = labels_.find(branch.label);
        if (label == labels_.end()) {
            throw std::invalid_argument("SwfActionAssembler: a branch names the undefined label \"" +
                                        branch.label + "\"");
        }
        // Offsets count from the end of the branch action, just after its offset field.
        const auto offset = static_cast<int64_t>(label->second) -
                            static_cast<int64_t>(branch.offsetField + 2);
        // Distances are signed 16-bit. A branch record of 5 bytes at 10 has its offset field at 13
        // and ends at 15: a label at 20 gives 5, and one at 0 gives -15, stored as 0xFFF1. Beyond
        // -32768 to 32767 the cast below would change the target, so it throws.
        if (offset < std::numeric_limits<int16_t>::min() ||
            offset > std::numeric_limits<int16_t>::max()) {
            throw std::invalid_argument("SwfActionAssembler: the label \"" + branch.label +
                                        "\" is out of a branch's reach");
        }
        code.PatchU16(branch.offsetField, static_cast<uint16_t>(static_cast<int16_t>(offset)));
    }
    return code.TakeBytes();
}

}  // namespace tarveny
