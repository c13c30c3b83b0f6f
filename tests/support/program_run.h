#pragma once

#include <string>
#include <vector>

namespace tarveny::test {

struct ProgramOutput {
    bool started = false;
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs an outside program (a checking tool such as ffprobe) with an argument list, never
// through a shell, waits for it and keeps both its output streams.
ProgramOutput RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace tarveny::test
