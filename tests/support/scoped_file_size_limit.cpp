/*
 * Lowers the process's soft file size limit with SIGXFSZ ignored, and puts the saved limit and
 * signal action back on destruction.
 */
#include "tests/support/scoped_file_size_limit.h"

#include <stdexcept>

namespace tarveny::test {

ScopedFileSizeLimit::ScopedFileSizeLimit(uint64_t maxBytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0 || ::sigaction(SIGXFSZ, &ignore, &oldAction_) != 0) {
        throw std::runtime_error("cannot limit the file size");
    }
    limit.rlim_cur = static_cast<rlim_t>(maxBytes);
    // The hard limit stays: an unprivileged process could not raise it again afterwards.
    limit.rlim_max = old_.rlim_max;
    // The destructor does not run after a throwing constructor, so the signal action goes back
    // here.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::sigaction(SIGXFSZ, &oldAction_, nullptr);
        throw std::runtime_error("cannot limit the file size");
    }
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::sigaction(SIGXFSZ, &oldAction_, nullptr);
}

}  // namespace tarveny::test
