/*
 * The tests upload a small show and its web player to a local FTP server and compare the files
 * that arrive. The fixture creates both sides in one temporary folder. A test calls StartServer
 * before Plan, because a plan takes its address from the running server, and Run then starts the
 * flow and ticks it until the step is no longer Working. One flow object serves all runs of a
 * test, so they also show that it can be used again after success or failure.
 */
#include "online/show_upload_flow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/online/online_test_support.h"
#include "tests/support/local_ftp_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr char kUploadUser[] = "anna";
constexpr char kUploadPassword[] = "Upload_pw1";

std::string ReadText(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::ReadTestFile(path);
    return std::string(bytes.begin(), bytes.end());
}

class ShowUploadFlowTest : public test::EnvironmentTest {
protected:
    // Creates the server user's home with just the folder "shows" in it, the web player's two
    // files, and the three exported files of the show. The picture begins with bytes that are not
    // text, so a transfer that converted text would be noticed.
    ShowUploadFlowTest() {
        fs::create_directories(home_ / "shows");
        fs::create_directories(player_);
        test::WriteTestFile(player_ / "ruffle.js", "window.RufflePlayer = {};");
        test::WriteTestFile(player_ / "core.wasm", std::string(5000, '\x01'));
        const std::pair<const char*, std::string> exports[] = {
            {".swf", std::string(70 * 1024, 'S')}, {".html", "<html>My show</html>"},
            {".jpg", "\xFF\xD8 picture"}};
        for (const auto& [extension, content] : exports) {
            test::WriteTestFile(LocalBase() + extension, content);
        }
    }

    void StartServer(test::FtpTestMode mode = test::FtpTestMode::Normal) {
        test::FtpTestServerOptions options;
        // The user's home on the server is home_, so tests can look at uploaded files directly on
        // disk.
        options.users = {{kUploadUser, kUploadPassword, home_}};
        options.mode = mode;
        server_ = std::make_unique<test::LocalFtpServer>(options);
    }

    // Path of the exported show without an extension; the tests append .swf, .html or .jpg to it.
    std::string LocalBase() const { return (folder_.Path() / "My_show_1").string(); }

    ShowUploadPlan Plan(const std::string& remoteFolder = {}) const {
        // Reads the address from server_, which is empty until StartServer has run.
        return {{server_->Site(), kUploadUser, kUploadPassword, true}, remoteFolder, LocalBase(),
                "My_show_1", player_.string(), false};
    }

    ShowUploadFlow::Step Run(const ShowUploadPlan& plan) {
        EXPECT_TRUE(flow_.Start(plan));
        // Still Working if StepUntil runs out of time, so no expected outcome matches.
        ShowUploadFlow::Step step = ShowUploadFlow::Step::Working;
        test::StepUntil([&] { return (step = flow_.Tick()) != ShowUploadFlow::Step::Working; },
                        [&](std::chrono::milliseconds limit) { flow_.WaitForActivity(limit); });
        return step;
    }

    test::TempFolder folder_;
    // This and player_ are built from the temporary folder's path, so folder_ has to be declared
    // before them.
    fs::path home_ = folder_.Path() / "home";
    fs::path player_ = folder_.Path() / "player";
    std::unique_ptr<test::LocalFtpServer> server_;
    // As the last member, the flow is destroyed first, while the server and the folder still
    // exist.
    ShowUploadFlow flow_{test::FastOnlineOptions()};
};

TEST_F(ShowUploadFlowTest, ThreeFilesArriveByteExactWithAndWithoutAFolder) {
    StartServer();
    // An empty remote folder means the user's home itself. The two runs have different targets, so
    // neither finds an earlier show and no question is asked.
    for (const std::string& remoteFolder : {std::string(), std::string("shows")}) {
        SCOPED_TRACE(remoteFolder);
        ASSERT_EQ(Run(Plan(remoteFolder)), ShowUploadFlow::Step::Uploaded);
        const fs::path target = home_ / remoteFolder;
        for (const char* extension : {".swf", ".html", ".jpg"}) {
            EXPECT_EQ(ReadText(target / ("My_show_1" + std::string(extension))),
                      ReadText(LocalBase() + extension))
                << extension;
        }
        EXPECT_EQ(ReadText(target / "ruffle" / "ruffle.js"), "window.RufflePlayer = {};");
        EXPECT_EQ(ReadText(target / "ruffle" / "core.wasm"), std::string(5000, '\x01'));
    }
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(ShowUploadFlowTest, TheWebPlayerIsSentOnceAndAnExistingShowIsAskedFor) {
    StartServer();
    ASSERT_EQ(Run(Plan()), ShowUploadFlow::Step::Uploaded);
    // Marks the player file on the server. A second sending would replace the mark with the 5000
    // bytes of the local file.
    test::WriteTestFile(home_ / "ruffle" / "core.wasm", "kept");
    ASSERT_EQ(Run(Plan()), ShowUploadFlow::Step::Uploaded);
    EXPECT_EQ(ReadText(home_ / "ruffle" / "core.wasm"), "kept");
    // One question for two uploads: the first found no show, and the second went on after the
    // prompt was answered.
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Show with the same name already exist.\nOverwrite?"});
}

TEST_F(ShowUploadFlowTest, NoToTheOverwriteQuestionTransfersNothingSilently) {
    StartServer();
    // The movie alone is enough for the show to count as existing.
    test::WriteTestFile(home_ / "My_show_1.swf", "older show");
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    EXPECT_EQ(Run(Plan()), ShowUploadFlow::Step::Declined);
    EXPECT_EQ(ReadText(home_ / "My_show_1.swf"), "older show");
    EXPECT_FALSE(fs::exists(home_ / "My_show_1.html"));
    // The one text is the question itself; declining brings no further message.
    EXPECT_EQ(environment_.Prompts().Texts().size(), 1u);
}

TEST_F(ShowUploadFlowTest, AServerThatLosesTheMovieGivesTheQuotaMessage) {
    StartServer(test::FtpTestMode::HideStored);
    ShowUploadPlan plan = Plan();
    // The expected text speaks of a disk quota, so the plan is marked as hosted before the run.
    plan.hosted = true;
    EXPECT_EQ(Run(plan), ShowUploadFlow::Step::Failed);
    EXPECT_EQ(flow_.GetErrorText(),
              "Failed to transfer file to host server. Check your Tarveny Online disk quota");
    EXPECT_TRUE(environment_.Prompts().Texts().empty()) << "the owner shows it once its job ended";
}

TEST_F(ShowUploadFlowTest, LoginAndFolderFailuresHaveTheirMessages) {
    StartServer();
    // The home has no such folder. The flow reports this instead of creating it.
    EXPECT_EQ(Run(Plan("missing")), ShowUploadFlow::Step::Failed);
    EXPECT_EQ(flow_.GetErrorText(), "Failed to change directory to missing");
    // The right user with a wrong password gives the connection message, without a separate text
    // for the login.
    ShowUploadPlan wrong = Plan();
    wrong.login.password = "Wrong_pw9";
    EXPECT_EQ(Run(wrong), ShowUploadFlow::Step::Failed);
    EXPECT_EQ(flow_.GetErrorText(), "Failed to connect to host server");
    EXPECT_FALSE(fs::exists(home_ / "My_show_1.swf"));
    EXPECT_EQ(Run(Plan()), ShowUploadFlow::Step::Uploaded);
    // A successful run clears the text of the failure before it, so an owner has to read that text
    // before starting again.
    EXPECT_EQ(flow_.GetErrorText(), "");
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(ShowUploadFlowTest, CancelEndsTheUploadAtOnce) {
    StartServer();
    // With 64 MiB the movie should still be on its way when the first progress shows, which leaves
    // something to cancel.
    test::WriteTestFile(LocalBase() + ".swf", std::string(64 * 1024 * 1024, 'B'));
    ASSERT_TRUE(flow_.Start(Plan()));
    // Stops at the first progress, or when the upload ends early, so a failure does not wait for
    // the time limit.
    test::StepUntil([&] { return flow_.Tick() != ShowUploadFlow::Step::Working ||
                                 flow_.GetFraction() > 0; },
                    [&](std::chrono::milliseconds limit) { flow_.WaitForActivity(limit); });
    flow_.Cancel();
    // The flow is idle as soon as Cancel returns, without another Tick.
    EXPECT_FALSE(flow_.IsBusy());
    // The page is missing on the server because the upload stopped before its turn came.
    EXPECT_FALSE(fs::exists(home_ / "My_show_1.html"));
}

}  // namespace
}  // namespace tarveny
