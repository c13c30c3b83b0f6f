#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// The exception codes a crash report names, as the program's support knows them.
inline constexpr uint32_t kAccessViolation = 0xC0000005;
inline constexpr uint32_t kStackOverflow = 0xC00000FD;
inline constexpr uint32_t kCppException = 0xE06D7363;
inline constexpr uint32_t kFatalAppExit = 0x40000015;

// The code of a fatal signal: its number, its si_code, the address it concerns and the
// stack pointer of the thread (a fault within 64 KiB below or above it is a stack
// overflow).
uint32_t ExceptionCodeOfSignal(int signalNumber, int signalCode, uintptr_t faultAddress, uintptr_t stackPointer);

// The name of a code ("ACCESS_VIOLATION"); empty for a code without one. Never allocates.
const char* ExceptionCodeName(uint32_t code);

// The system's text for an errno value; empty when it has none.
std::string FormatSystemMessage(int errorNumber);

}  // namespace tarveny
