/*
 * Appends text and hexadecimal digits to a fixed buffer through Char, which alone checks the space
 * left.
 */
#include "platform/crash_line.h"

namespace tarveny {

CrashLine& CrashLine::Char(char c) {
    // One byte stays free for the terminating zero.
    if (size_ + 1 < kCapacity) {
        buffer_[size_++] = c;
        buffer_[size_] = '\0';
    }
    return *this;
}

CrashLine& CrashLine::Text(const char* text) {
    for (; text != nullptr && *text != '\0'; ++text) {
        Char(*text);
    }
    return *this;
}

CrashLine& CrashLine::Hex(uint64_t value, int digits) {
    // Sixteen digits hold any 64-bit value, lowest digit first.
    char reversed[16];
    int count = 0;
    // Runs once even for zero, so that it still gives a digit.
    do {
        reversed[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // For 0x1A and 4 digits, count is 2: two zeros, then 1 and A.
    for (int i = count; i < digits; ++i) {
        Char('0');
    }
    while (count > 0) {
        Char(reversed[--count]);
    }
    return *this;
}

}  // namespace tarveny
