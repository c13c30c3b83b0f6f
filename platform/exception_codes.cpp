/*
 * Translates POSIX signals into Windows exception codes, and codes and errno values into text. A
 * signal's number, its detail code and two addresses select the code, whose name then comes from a
 * table. The functions keep nothing between calls.
 */
#include "platform/exception_codes.h"

#include <signal.h>
#include <string.h>

#include <cstdio>

namespace tarveny {
namespace {

struct NamedCode {
    uint32_t code;
    const char* name;
};

// A code returned by ExceptionCodeOfSignal needs a row here to have a name.
constexpr NamedCode kNames[] = {
    {0x80000001, "GUARD_PAGE"},
    {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE_STEP"},
    {kAccessViolation, "ACCESS_VIOLATION"},
    {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},
    {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"},
    {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},
    {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},
    {kStackOverflow, "STACK_OVERFLOW"},
    {kCppException, "CPP_EXCEPTION"},
    {kFatalAppExit, "FATAL_APP_EXIT"},
};

constexpr uintptr_t kStackOverflowReach = 64 * 1024;

uint32_t FloatingPointCode(int signalCode) {
    switch (signalCode) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        // FPE_FLTINV and unlisted details count as an invalid operation.
        default: return 0xC0000090;
    }
}

}  // namespace

uint32_t ExceptionCodeOfSignal(int signalNumber, int signalCode, uintptr_t faultAddress, uintptr_t stackPointer) {
    switch (signalNumber) {
        case SIGSEGV: {
            // An overflowing stack faults close to the stack pointer, on either side; the larger
            // value comes first because an unsigned difference would wrap. A fault 4096 bytes away
            // counts as a stack overflow, one exactly 65536 away as an access violation.
            const uintptr_t distance = faultAddress > stackPointer ? faultAddress - stackPointer
                                                                   : stackPointer - faultAddress;
            return distance < kStackOverflowReach ? kStackOverflow : kAccessViolation;
        }
        case SIGBUS:
            return signalCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
        case SIGFPE:
            return FloatingPointCode(signalCode);
        case SIGILL:
            return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
        case SIGTRAP:
            return signalCode == TRAP_TRACE ? 0x80000004 : 0x80000003;
        case SIGABRT:
            return kFatalAppExit;
        default:
            // 0 means that the signal has no code; ExceptionCodeName gives "" for it.
            return 0;
    }
}

const char* ExceptionCodeName(uint32_t code) {
    for (const NamedCode& named : kNames) {
        if (named.code == code) {
            return named.name;
        }
    }
    return "";
}

std::string FormatSystemMessage(int errorNumber) {
    char buffer[512];
    // The GNU strerror_r gives its own text for numbers it does not know.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    // For a number it does not know, strerror_r answers "Unknown error 9999", say. Building the
    // same words here lets that case be recognised and returned as an empty string. The answer may
    // lie outside buffer, so it is read through text.
    char unknown[64];
    std::snprintf(unknown, sizeof unknown, "Unknown error %d", errorNumber);
    return text == nullptr || std::string(text) == unknown ? std::string() : std::string(text);
}

}  // namespace tarveny
