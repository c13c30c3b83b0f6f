// The command line in a child process, as an author runs it: no display at all.
#include "authoring/command/authoring_command.h"

#include <gtest/gtest.h>

#include "platform/process.h"
#include "platform/profile.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class AuthoringCommandTest : public test::TempFolderTest {
protected:
    // Plants a known profile before any child process runs, so that ExpectProfileUnchanged has a
    // fixed text to measure against.
    AuthoringCommandTest() {
        fs::create_directories(AppProfileFile().parent_path());
        test::WriteTestFile(AppProfileFile(), std::string("[InsertSWF]\nMultiPath=/somewhere\n"));
    }

    // Starts the tool through env, whose -u options drop the display variables from the child's
    // environment; the tool's path, the command word and the folder follow. Since env is the
    // program launched, a tool that cannot be found still counts as started and shows up as exit
    // code 127.
    ProcessResult Run(const std::string& command, const std::string& folder) const {
        ProcessRequest request;
        request.program = "env";
        request.arguments = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                             TARVENY_TEST_AUTHORING_COMMAND, command, folder};
        request.output = ProcessOutput::CaptureWithErrors;
        return RunProcess(request);
    }

    // Compares the file's length with the 33 bytes the constructor wrote, so a command that stored
    // a further setting there would be noticed.
    void ExpectProfileUnchanged() const {
        EXPECT_EQ(test::ReadTestFile(AppProfileFile()).size(), std::string("[InsertSWF]\nMultiPath=/somewhere\n").size());
    }
};

TEST_F(AuthoringCommandTest, EachCommandWritesItsFilesAndEndsClean) {
    test::WriteTestClip(temp_.Path() / "Clipart_Source-D" / "Party", "Hat", true);
    test::WriteTestFile(temp_.Path() / "Songs" / "Pop" / "Tune.mp3", test::TestMovie(1));
    // Without this text file pack-music would skip the song and report a problem, and its exit
    // code would no longer be 0.
    test::WriteTestFile(temp_.Path() / "Songs" / "Pop" / "Tune.txt", std::string("Ann\n"));
    for (const char* file : {"clipmusic.html", "customtemplate.html", "themetemplate.html", "bundle.html",
                             "images/back.gif", "images/downins.gif"}) {
        test::WriteTestFile(temp_.Path() / "Site" / "Website" / file, std::string("<!-START-->\n"));
    }

    struct Case {
        std::string command;
        // Both this and the written path are relative to the test's temporary folder.
        std::string folder;
        fs::path written;
    };
    // The order matters: encode-artwork reads the Clipart-D folder that pack-clips has just
    // written and turns its Hat.qvc into Hat.kvc.
    const std::vector<Case> cases{
        {"pack-clips", "Clipart_Source-D", "Clipart-D/Party/Hat.qvc"},
        {"encode-artwork", "Clipart-D", "Zevudid_EZ_Eraduva/Party/Hat.kvc"},
        {"pack-music", "Songs", "Music-Bundled/Pop/Tune.ac3"},
        {"make-website", "Site", "Site/Website/Build/clipmusic.html"},
    };
    for (const Case& run : cases) {
        const ProcessResult result = Run(run.command, temp_.File(run.folder));
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0) << run.command << ": " << result.standardError;
        EXPECT_TRUE(fs::exists(temp_.Path() / run.written)) << run.written;
    }
    ExpectProfileUnchanged();
}

// A missing picture is a problem met during the run, so the exit code is 1 and the message reaches
// the error output instead of a prompt window.
TEST_F(AuthoringCommandTest, ProblemsEndWithOneAndTheirLine) {
    test::WriteTestClip(temp_.Path() / "Clipart_Source-D" / "Party", "Hat", false);

    const ProcessResult result = Run("pack-clips", temp_.File("Clipart_Source-D"));

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.standardError.find("Missing thumbnail for " + temp_.File("Clipart_Source-D/Party/Hat.jpg")),
              std::string::npos)
        << result.standardError;
    ExpectProfileUnchanged();
}

// A folder that does not exist and an unknown command word share exit code 2, which sets them
// apart from runs that worked but met problems.
TEST_F(AuthoringCommandTest, AMissingFolderOrBadArgumentsEndWithTwo) {
    EXPECT_EQ(Run("pack-music", temp_.File("Missing")).exitCode, 2);
    EXPECT_EQ(Run("unknown", temp_.File("Missing")).exitCode, 2);
    ExpectProfileUnchanged();
}

}  // namespace
}  // namespace tarveny
