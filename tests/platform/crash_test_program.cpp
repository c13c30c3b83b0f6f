// A program that installs the crash handler and crashes as its argument says; started again
// with --crash-report, it records its arguments, one a line, in the file that
// TARVENY_CRASH_RECORD names.

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/crash_handler.h"

namespace {

[[gnu::noinline]] void WriteThroughNull() {
    volatile int* volatile target = nullptr;
    *target = 1;
}

[[gnu::noinline]] void MeasureNull() {
    using Length = std::size_t (*)(const char*);
    volatile Length length = std::strlen;
    static_cast<void>(length(nullptr));
}

[[gnu::noinline]] void DivideByZero() {
    // Both volatile: 1 / x alone is folded into a comparison, with no division left.
    volatile int dividend = 7;
    volatile int zero = 0;
    volatile int quotient = dividend / zero;
    static_cast<void>(quotient);
}

volatile bool keepRecursing = true;

[[gnu::noinline]] void Trap() {
    __builtin_trap();
}

[[gnu::noinline]] void Abort() {
    std::abort();
}

[[gnu::noinline]] void Throw() {
    throw std::runtime_error("x");
}

[[gnu::noinline]] int Recurse(int depth) {
    volatile char pad[256];
    pad[0] = static_cast<char>(depth);
    return keepRecursing ? Recurse(depth + 1) + pad[0] : 0;
}

// Each crash happens a few calls deep, so that the report's call stack has frames of ours.
[[gnu::noinline]] void Crash(const std::string& how) {
    if (how == "null-write") {
        WriteThroughNull();
    } else if (how == "libc") {
        MeasureNull();
    } else if (how == "divide") {
        DivideByZero();
    } else if (how == "trap") {
        Trap();
    } else if (how == "recursion") {
        Recurse(0);
    } else if (how == "exception") {
        Throw();
    } else if (how == "abort") {
        Abort();
    } else if (how == "thread") {
        std::thread worker([] {
            tarveny::CrashHandler::PrepareThread();
            WriteThroughNull();
            keepRecursing = true;  // so the call above is not a tail call
        });
        worker.join();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--crash-report") {
        const char* record = std::getenv("TARVENY_CRASH_RECORD");
        std::ofstream file(record != nullptr ? record : "/dev/null");
        for (int i = 1; i < argc; ++i) {
            file << argv[i] << '\n';
        }
        return 0;
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    tarveny::CrashHandler handler;
    if (argc >= 2) {
        Crash(argv[1]);
    }
    return 3;
}
