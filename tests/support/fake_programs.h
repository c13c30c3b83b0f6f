#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace tarveny::test {

// Qt 6.4 starts a program with clone(CLONE_VM | CLONE_VFORK): until it execs, the child runs
// in our memory and on the starting thread's ThreadSanitizer state, which the sanitizer
// cannot follow. The test and those after it in the process then see false races, or the
// sanitizer stops the process ("starting new threads after multi-threaded fork"). Tests
// that start programs skip themselves in that build, saying so:
//   if (kStartingProgramsMisleadsThreadSanitizer) GTEST_SKIP() << kStartingProgramsSkipReason;
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kStartingProgramsMisleadsThreadSanitizer = true;
#else
inline constexpr bool kStartingProgramsMisleadsThreadSanitizer = false;
#endif
inline constexpr const char* kStartingProgramsSkipReason =
    "ThreadSanitizer cannot follow the vfork-like clone with which Qt 6.4 starts programs";

// Whether the system's programs stay on PATH behind the fakes.
enum class FakeProgramsPath { BeforeSystem = 1, Only };

// Puts shell scripts named as programs first on PATH (or alone on it) for the life of the
// object; PATH comes back afterwards.
class FakePrograms {
  public:
    explicit FakePrograms(FakeProgramsPath path = FakeProgramsPath::BeforeSystem);
    ~FakePrograms();
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;

    // A program that runs the shell commands given (its arguments are "$@").
    void Add(const std::string& name, const std::string& commands);
    // A file in the programs' folder, where scripts may write what they were given.
    std::string File(const std::string& name) const { return folder_.File(name); }

  private:
    TempFolder folder_;
    std::string oldPath_;
};

}  // namespace tarveny::test
