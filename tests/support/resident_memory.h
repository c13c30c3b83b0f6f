#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace tarveny::test {

// The bytes of this process in memory now (what the system counts as resident), which
// includes freed memory the heap keeps; 0 when /proc cannot tell.
inline int64_t ResidentMemoryBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace tarveny::test
