#include "pages/show_manager_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/files/program_folders.h"
#include "online/stored_account.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

// A stand-in manager that writes its arguments, one a line, and its standard input into
// files beside it.
void InstallRecordingManager(const std::filesystem::path& tools) {
    std::filesystem::create_directories(tools);
    const std::filesystem::path program = tools / "velbrin";
    std::ofstream(program) << "#!/bin/sh\n"
                              "cd \"$(dirname \"$0\")\"\n"
                              "cat > input.part && mv input.part input.txt\n"
                              "printf '%s\\n' \"$@\" > arguments.part && "
                              "mv arguments.part arguments.txt\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

std::string WaitForFile(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShowManagerLauncherTest, ArgumentsStayWholeAndThePasswordGoesToStandardInput) {
    test::TestEnvironment environment;
    const std::filesystem::path tools = GetCDToolsFolder();
    EXPECT_FALSE(IsShowManagerInstalled());
    EXPECT_FALSE(StartShowManager("hserver"));
    InstallRecordingManager(tools);
    ASSERT_TRUE(SaveStoredAccount({.userName = "Jo Doe", .password = "se cret", .autoLogin = true}));
    AppProfile().SetInt("FTPDetails", "QVPassive", 0);
    ASSERT_TRUE(StartShowManager("shows.example.org/jo"));
    EXPECT_EQ(WaitForFile(tools / "input.txt"), "se cret\n");
    EXPECT_EQ(WaitForFile(tools / "arguments.txt"), "shows.example.org/jo\nJo Doe\n0\n");
}

TEST(ShowManagerLauncherTest, PassiveModeIsTheDefault) {
    test::TestEnvironment environment;
    const std::filesystem::path tools = GetCDToolsFolder();
    InstallRecordingManager(tools);
    ASSERT_TRUE(StartShowManager(""));
    EXPECT_EQ(WaitForFile(tools / "arguments.txt"), "\n\n1\n");
    EXPECT_EQ(WaitForFile(tools / "input.txt"), "\n");
}

}  // namespace
}  // namespace tarveny
