#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace tarveny::test {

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
