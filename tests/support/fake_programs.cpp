#include "tests/output/video/fake_programs.h"

#include <cstdlib>
#include <filesystem>

namespace tarveny::test {

FakePrograms::FakePrograms() {
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    setenv("PATH", (folder_.Path().string() + ":" + oldPath_).c_str(), 1);
}

FakePrograms::~FakePrograms() {
    setenv("PATH", oldPath_.c_str(), 1);
}

void FakePrograms::Add(const std::string& name, const std::string& commands) {
    const std::string path = folder_.File(name);
    WriteTestFile(path, "#!/bin/sh\n" + commands + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace tarveny::test
