/*
 * Starts a recording program in place of the show manager and compares the arguments and the
 * standard input it received. The recorder is installed in the tools folder and leaves
 * arguments.txt and input.txt there, which the tests wait for before comparing.
 */
#include "online/show_manager_launcher.h"

#include <gtest/gtest.h>

#include "core/files/program_folders.h"
#include "online/stored_account.h"
#include "platform/profile.h"
#include "tests/pages/recording_show_manager.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using test::InstallRecordingManager;
using test::WaitForFile;

TEST(ShowManagerLauncherTest, ArgumentsStayWholeAndThePasswordGoesToStandardInput) {
    test::TestEnvironment environment;
    const std::filesystem::path tools = GetCDToolsFolder();
    EXPECT_FALSE(IsShowManagerInstalled());
    EXPECT_FALSE(StartShowManager("hserver"));
    InstallRecordingManager(tools);
    ASSERT_TRUE(SaveStoredAccount({.userName = "Jo Doe", .password = "se cret", .autoLogin = true}));
    // The 0 arrives as the third argument, and the blank in "Jo Doe" must not split the second.
    AppProfile().SetInt("FTPDetails", "QVPassive", 0);
    ASSERT_TRUE(StartShowManager("shows.example.org/jo"));
    EXPECT_EQ(WaitForFile(tools / "input.txt"), "se cret\n");
    EXPECT_EQ(WaitForFile(tools / "arguments.txt"), "shows.example.org/jo\nJo Doe\n0\n");
}

TEST(ShowManagerLauncherTest, PassiveModeIsTheDefault) {
    test::TestEnvironment environment;
    const std::filesystem::path tools = GetCDToolsFolder();
    InstallRecordingManager(tools);
    // With no stored account the name and password are empty, yet each still gets its line.
    ASSERT_TRUE(StartShowManager(""));
    EXPECT_EQ(WaitForFile(tools / "arguments.txt"), "\n\n1\n");
    EXPECT_EQ(WaitForFile(tools / "input.txt"), "\n");
}

}  // namespace
}  // namespace tarveny
