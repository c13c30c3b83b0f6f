/*
 * Drives a runner that carries out FTP work as background jobs, one at a time, against a local
 * server. A Start call tells whether the job was accepted, and its outcome is known after waiting
 * for the end and polling. Connecting comes first, and later jobs share that connection and its
 * current folder, so the order of the jobs in a test matters.
 */
#include "online/ftp_job_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/online/download_test_support.h"
#include "tests/online/online_test_support.h"
#include "tests/support/local_ftp_server.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr char kRunnerUser[] = "runner";
constexpr char kRunnerPassword[] = "Runner_pass1";
// Bounds the wait for one job, and also the wait for the first bytes in the abort test.
constexpr std::chrono::seconds kRunnerJobLimit{30};

class FtpJobRunnerTest : public ::testing::Test {
protected:
    FtpJobRunnerTest() {
        fs::create_directories(home_ / "shows");
        test::FtpTestServerOptions options;
        options.users = {{kRunnerUser, kRunnerPassword, home_}};
        server_ = std::make_unique<test::LocalFtpServer>(options);
    }

    FtpLogin Login(const std::string& password = kRunnerPassword) const {
        return {server_->Site(), kRunnerUser, password, true};
    }

    // Waits before polling, so the status is the final one. A job that overruns the limit is
    // reported here, and the status is still returned for the caller to compare.
    FtpJobRunner::Status Finish() {
        EXPECT_TRUE(runner_.WaitForEnd(kRunnerJobLimit));
        return runner_.Poll();
    }

    test::TempFolder folder_;
    fs::path home_ = folder_.Path() / "home";
    std::unique_ptr<test::LocalFtpServer> server_;
    // Declared last and so destroyed first, while the server and the folder that its jobs use
    // still exist.
    FtpJobRunner runner_{test::FastOnlineOptions()};
};

TEST_F(FtpJobRunnerTest, JobsRunOneAfterAnotherAndUploadByteExact) {
    // No job but a connect is accepted before the runner has logged in.
    EXPECT_FALSE(runner_.StartChangeDirectory("shows"));
    ASSERT_TRUE(runner_.StartConnect(Login()));
    EXPECT_FALSE(runner_.StartEntryExists("x")) << "a second job while one runs";
    ASSERT_EQ(Finish(), FtpJobRunner::Status::Succeeded);
    EXPECT_TRUE(runner_.IsConnected());

    ASSERT_TRUE(runner_.StartChangeDirectory("shows"));
    ASSERT_EQ(Finish(), FtpJobRunner::Status::Succeeded);
    ASSERT_TRUE(runner_.StartEntryExists("show.swf"));
    ASSERT_EQ(Finish(), FtpJobRunner::Status::Succeeded);
    // The job succeeded although the file is missing: its status says that the question was
    // answered, and EntryFound holds the answer.
    EXPECT_FALSE(runner_.EntryFound());

    std::string content(300 * 1024, '\0');
    for (size_t i = 0; i < content.size(); ++i) {
        // The values run from 0 to 250 and repeat after 251 bytes; byte 36, for example, is 252 %
        // 251 = 1. As 251 does not divide a power of two, a lost or swapped block of such a size
        // changes the content.
        content[i] = static_cast<char>(i * 7 % 251);
    }
    const fs::path local = folder_.Path() / "local.swf";
    test::WriteTestFile(local, content);
    ASSERT_TRUE(runner_.StartUpload(local.string(), "show.swf"));
    ASSERT_EQ(Finish(), FtpJobRunner::Status::Succeeded);
    EXPECT_EQ(runner_.Percent(), 100);
    // The upload named just "show.swf", so finding it in shows proves that the folder set by the
    // earlier job still applies.
    const std::vector<uint8_t> arrived = test::ReadTestFile(home_ / "shows" / "show.swf");
    EXPECT_EQ(std::string(arrived.begin(), arrived.end()), content);

    ASSERT_TRUE(runner_.StartEntryExists("show.swf"));
    ASSERT_EQ(Finish(), FtpJobRunner::Status::Succeeded);
    EXPECT_TRUE(runner_.EntryFound());
}

TEST_F(FtpJobRunnerTest, AWrongPasswordFailsWithoutNamingIt) {
    ASSERT_TRUE(runner_.StartConnect(Login("Wrong_secret9")));
    // A wrong password does not stop the job from starting; it shows up in the final status.
    ASSERT_EQ(Finish(), FtpJobRunner::Status::Failed);
    EXPECT_FALSE(runner_.IsConnected());
    EXPECT_FALSE(runner_.GetErrorText().empty());
    EXPECT_EQ(runner_.GetErrorText().find("Wrong_secret9"), std::string::npos);
    EXPECT_FALSE(runner_.StartUpload("/nonexistent", "x"));
}

TEST_F(FtpJobRunnerTest, AbortEndsAnUploadUnderWay) {
    ASSERT_TRUE(runner_.StartConnect(Login()));
    ASSERT_EQ(Finish(), FtpJobRunner::Status::Succeeded);
    const fs::path local = folder_.Path() / "big.bin";
    // 64 MiB is large enough that the upload should still be running when the abort comes.
    test::WriteTestFile(local, std::string(64 * 1024 * 1024, 'b'));
    ASSERT_TRUE(runner_.StartUpload(local.string(), "big.bin"));
    const auto deadline = std::chrono::steady_clock::now() + kRunnerJobLimit;
    // Waits for the first bytes so that the abort hits a running transfer and not its setup. The
    // other two conditions keep the loop from hanging if the job ends early or never sends.
    while (runner_.BytesSent() == 0 && runner_.IsRunning() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    runner_.RequestAbort();
    EXPECT_EQ(Finish(), FtpJobRunner::Status::Failed);
    EXPECT_LT(runner_.Percent(), 100);
    EXPECT_FALSE(runner_.StartEntryExists("big.bin")) << "no job after an abort";
}

}  // namespace
}  // namespace tarveny
