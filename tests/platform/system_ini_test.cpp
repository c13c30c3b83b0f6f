/*
 * Checks that the installed screen saver is recorded in the application's own system.ini and read
 * back from there. The saver counts as active while a path is recorded, and installing an empty
 * path clears it.
 */
#include "platform/system_ini.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using SystemIniTest = test::EnvironmentTest;

TEST_F(SystemIniTest, ScreenSaverIsRecordedInTheBootSection) {
    EXPECT_EQ(GetInstalledScreenSaver(), "");
    EXPECT_FALSE(IsScreenSaverActive());

    // Blanks and double quotes must survive the trip through the INI file unchanged.
    const std::string saver = "/home/user/My Shows/Holiday \"2024\".scr";
    ASSERT_TRUE(InstallScreenSaver(saver));
    EXPECT_EQ(GetInstalledScreenSaver(), saver);
    EXPECT_TRUE(IsScreenSaverActive());
    EXPECT_EQ(SystemIniFile(), environment_.ConfigFolder() / "Ostrevane" / "system.ini");
    // Reads the raw file because the section and key names are part of what is promised, not just
    // the round trip.
    const auto bytes = test::ReadTestFile(SystemIniFile());
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("[boot]"), std::string::npos);
    EXPECT_NE(text.find("SCRNSAVE.EXE"), std::string::npos);
}

TEST_F(SystemIniTest, AnEmptyPathRemovesTheScreenSaver) {
    ASSERT_TRUE(InstallScreenSaver("/opt/show.scr"));
    ASSERT_TRUE(InstallScreenSaver(""));
    EXPECT_EQ(GetInstalledScreenSaver(), "");
    EXPECT_FALSE(IsScreenSaverActive());
}

}  // namespace
}  // namespace tarveny
