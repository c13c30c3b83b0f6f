#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace tarveny::test {

// A stand-in online-show manager in the tools folder that writes its arguments, one a line,
// and its standard input into files beside it.
inline void InstallRecordingManager(const std::filesystem::path& tools) {
    std::filesystem::create_directories(tools);
    const std::filesystem::path program = tools / "velbrin";
    std::ofstream(program) << "#!/bin/sh\n"
                              "cd \"$(dirname \"$0\")\"\n"
                              "cat > input.part && mv input.part input.txt\n"
                              "printf '%s\\n' \"$@\" > arguments.part && "
                              "mv arguments.part arguments.txt\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

// The file's text once the started manager has written it (it runs on its own).
inline std::string WaitForFile(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tarveny::test
