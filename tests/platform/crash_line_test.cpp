/*
 * Compares the hexadecimal output of CrashLine with snprintf and its buffer handling with fixed
 * results, then pins the exception names, the mapping from signals to codes and the error texts.
 * The CrashLine tests build a line through chained calls and read it back through Data and Size.
 * The other tests are lookups that share no state.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "platform/crash_line.h"
#include "platform/exception_codes.h"

namespace tarveny {
namespace {

TEST(CrashLineTest, HexMatchesSnprintf) {
    // The digits are a minimum width, not a limit: 0x7 with 4 digits gives 0007, while 0x12345
    // with 2 still gives 12345.
    const std::pair<uint64_t, int> cases[] = {
        {0, 8}, {0xC0000005, 8}, {0x1A, 2}, {0x7, 4}, {0x12345, 2}, {UINT64_MAX, 16}, {0x401136, 16}, {0, 1}, {0xABC, 0},
    };
    for (const auto& [value, digits] : cases) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%0*" PRIX64, digits, value);
        CrashLine line;
        line.Hex(value, digits);
        EXPECT_EQ(std::string(line.Data(), line.Size()), expected) << value << " " << digits;
    }
}

TEST(CrashLineTest, JoinsTextAndCutsWhatDoesNotFit) {
    CrashLine line;
    line.Text("Exception code: ").Hex(0xE06D7363, 8).Text(" ").Text(nullptr).End();
    // Reading Data without a size relies on a terminating NUL. The null text adds nothing, so a
    // single blank stays before the line end.
    EXPECT_EQ(std::string(line.Data()), "Exception code: E06D7363 \r\n");
    line.Clear();
    const std::string longText(3000, 'x');
    line.Text(longText.c_str()).End();
    EXPECT_EQ(line.Size(), CrashLine::kCapacity - 1);
}

TEST(ExceptionCodesTest, NamesTheTablesCodesAndOursOnly) {
    EXPECT_STREQ(ExceptionCodeName(0xC0000005), "ACCESS_VIOLATION");
    EXPECT_STREQ(ExceptionCodeName(0xC00000FD), "STACK_OVERFLOW");
    EXPECT_STREQ(ExceptionCodeName(0x80000001), "GUARD_PAGE");
    EXPECT_STREQ(ExceptionCodeName(0xE06D7363), "CPP_EXCEPTION");
    EXPECT_STREQ(ExceptionCodeName(0x40000015), "FATAL_APP_EXIT");
    EXPECT_STREQ(ExceptionCodeName(0x12345678), "");
}

TEST(ExceptionCodesTest, MapsSignalsToCodes) {
    struct Case {
        int signal;
        int code;
        uintptr_t address;
        uint32_t expected;
    };
    // A fixed stack pointer keeps the cases independent of the real stack: an unmapped address 8
    // bytes below it counts as a stack overflow, address 0 as an access violation.
    const uintptr_t sp = 0x7ffe00100000;
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0, 0xC0000005},        {SIGSEGV, SEGV_MAPERR, sp - 8, 0xC00000FD},
        {SIGSEGV, SEGV_ACCERR, sp + 70000, 0xC0000005}, {SIGBUS, BUS_ADRALN, 0, 0x80000002},
        {SIGBUS, BUS_ADRERR, 0, 0xC0000006},          {SIGFPE, FPE_INTDIV, 0, 0xC0000094},
        {SIGFPE, FPE_INTOVF, 0, 0xC0000095},          {SIGFPE, FPE_FLTDIV, 0, 0xC000008E},
        {SIGFPE, FPE_FLTINV, 0, 0xC0000090},          {SIGILL, ILL_ILLOPN, 0, 0xC000001D},
        {SIGILL, ILL_PRVOPC, 0, 0xC0000096},          {SIGTRAP, TRAP_BRKPT, 0, 0x80000003},
        {SIGTRAP, TRAP_TRACE, 0, 0x80000004},         {SIGABRT, SI_TKILL, 0, 0x40000015},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExceptionCodeOfSignal(c.signal, c.code, c.address, sp), c.expected) << c.signal << " " << c.code;
    }
}

TEST(ExceptionCodesTest, SystemMessagesComeFromTheCLibrary) {
    EXPECT_EQ(FormatSystemMessage(ENOENT), "No such file or directory");
    // An unknown number must give an empty text, not the "Unknown error" wording that strerror
    // would supply.
    EXPECT_EQ(FormatSystemMessage(99999), "");
}

}  // namespace
}  // namespace tarveny
