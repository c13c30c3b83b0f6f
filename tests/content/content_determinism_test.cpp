// Two runs of the generator write the same bytes: everything comes from fixed seeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process.h"
#include "tests/content/content_check_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Every file of the second run is in the build's output with the same bytes (the build's
// content folder may hold more: other build steps put files into CDTools).
void ExpectSameFiles(const fs::path& secondRun, const fs::path& build) {
    const std::vector<fs::path> files = test::FilesBelow(secondRun.string(), "");
    EXPECT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const fs::path twin = build / fs::relative(file, secondRun);
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_TRUE(test::ReadTestFile(file) == test::ReadTestFile(twin)) << twin;
    }
}

class ContentDeterminismTest : public test::TempFolderTest {};

TEST_F(ContentDeterminismTest, ASecondRunWritesTheSameBytes) {
    ProcessRequest request;
    request.program = TARVENY_TEST_CONTENTGEN;
    request.arguments = {"--content", temp_.File("content"), "--template-movies", temp_.File("templates"),
                         "--bundles", temp_.File("bundles")};
    request.output = ProcessOutput::CaptureWithErrors;
    const ProcessResult run = RunProcess(request);
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ExpectSameFiles(temp_.File("content"), test::kContentDir);
    ExpectSameFiles(temp_.File("templates"), test::kTemplateMoviesDir);
    ExpectSameFiles(temp_.File("bundles"), TARVENY_TEST_CONTENT_BUNDLES_DIR);
}

}  // namespace
}  // namespace tarveny
