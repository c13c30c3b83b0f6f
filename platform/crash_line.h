#pragma once

#include <cstddef>
#include <cstdint>

namespace tarveny {

// One line of a crash report, formatted without allocating, locking or calling stdio, so
// that a signal handler may use it. Text beyond the buffer is cut off.
class CrashLine {
  public:
    static constexpr std::size_t kCapacity = 1024;

    CrashLine& Text(const char* text);
    // The value in upper-case hexadecimal, at least `digits` digits with leading zeros
    // (as "%0*llX").
    CrashLine& Hex(uint64_t value, int digits);
    // "\r\n".
    CrashLine& End() { return Text("\r\n"); }

    const char* Data() const { return buffer_; }
    std::size_t Size() const { return size_; }
    void Clear() { size_ = 0; buffer_[0] = '\0'; }

  private:
    CrashLine& Char(char c);

    char buffer_[kCapacity] = {};
    std::size_t size_ = 0;
};

}  // namespace tarveny
