#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace tarveny::test {

// Limits the size of the files this process writes (RLIMIT_FSIZE), so that a test can make
// a write fail part way like a full disc. SIGXFSZ is ignored meanwhile, so the write fails
// with EFBIG instead of ending the process. Both are restored when the object dies.
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(uint64_t maxBytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit old_{};
    struct sigaction oldAction_ {};
};

}  // namespace tarveny::test
