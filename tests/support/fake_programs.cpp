/*
 * Writes shell scripts into a temporary folder and points the process's PATH at it; the
 * constructor keeps the old value and the destructor sets it again.
 */
#include "tests/support/fake_programs.h"

#include <cstdlib>
#include <filesystem>

namespace tarveny::test {

FakePrograms::FakePrograms(FakeProgramsPath path) {
    const char* oldPath = std::getenv("PATH");
    oldPath_ = oldPath != nullptr ? oldPath : "";
    const std::string fakes = folder_.Path().string();
    setenv("PATH", (path == FakeProgramsPath::Only ? fakes : fakes + ":" + oldPath_).c_str(), 1);
}

FakePrograms::~FakePrograms() {
    setenv("PATH", oldPath_.c_str(), 1);
}

void FakePrograms::Add(const std::string& name, const std::string& commands) {
    const std::string path = folder_.File(name);
    WriteTestFile(path, "#!/bin/sh\n" + commands + "\n");
    // The lookup through PATH runs only files with execute permission.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace tarveny::test
