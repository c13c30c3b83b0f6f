/*
 * Runs an FTP client against a local test server and checks logins, uploads, downloads, folder
 * listings and TLS. The server serves a folder on disk, so the tests put files there or read them
 * back directly, without relying on the client under test. A transfer is started by one call and
 * then moved along by repeated steps, with a wait for network activity in between, until a step
 * returns false or the progress says done. Broken servers come from a mode in the server options,
 * and there the tests look at the error text and at what was left on disk.
 */
#include "online/ftp_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/online/download_test_support.h"
#include "tests/online/online_test_support.h"
#include "tests/support/local_ftp_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_certificates.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;
using test::FtpTestMode;
using test::FtpTestServerOptions;
using test::LocalFtpServer;

constexpr char kUser[] = "user";
constexpr char kPassword[] = "S3cret-pass";

class FtpClientTest : public ::testing::Test {
protected:
    FtpClientTest() { fs::create_directories(home_); }

    // Gives the server a single account whose root is home_, so a remote path such as
    // "shows/b.qvm" is the same path below home_.
    FtpTestServerOptions Options(FtpTestMode mode = FtpTestMode::Normal) const {
        FtpTestServerOptions options;
        options.users = {{kUser, kPassword, home_}};
        options.mode = mode;
        return options;
    }

    // Puts the file beside home_ and not inside it, so the server cannot already hold a file that
    // a test is about to upload.
    std::string LocalFile(const std::string& name, const std::string& content) const {
        const fs::path path = folder_.Path() / name;
        test::WriteTestFile(path, content);
        return path.string();
    }

    // Uploads through steps; the last step's result and the final progress.
    bool Upload(FtpClient& client, const std::string& local, const std::string& remote,
                FtpProgress& progress) {
        // A refused start returns before any step, so progress keeps the values the caller gave
        // it.
        if (!client.UploadFile(local, remote, true)) {
            return false;
        }
        bool stepped = false;
        // The assignment inside the condition keeps the result of the last step for the return
        // below. Stepping ends on a failed step as well as on done, so the end of the loop alone
        // does not mean success.
        test::StepUntil([&] { return !(stepped = client.UploadStep(progress)) || progress.done; },
                        [&](std::chrono::milliseconds limit) { client.WaitForActivity(limit); });
        return stepped && progress.done;
    }

    // Reads the uploaded file from the server's folder on disk, so a client that misreports its
    // own upload is caught.
    std::string Remote(const std::string& name) const {
        const std::vector<uint8_t> bytes = test::ReadTestFile(home_ / name);
        return std::string(bytes.begin(), bytes.end());
    }

    test::TempFolder folder_;
    // Must stay below folder_: members are initialized in the order they are declared, and this
    // initializer reads folder_.Path().
    fs::path home_ = folder_.Path() / "home";
};

TEST_F(FtpClientTest, LogsInWithOrWithoutTheSchemeAndKeepsThePasswordOutOfErrors) {
    LocalFtpServer server(Options());
    // The login happens in the constructor, so a temporary client can be asked for its state right
    // away.
    EXPECT_TRUE(FtpClient(server.Site(), kUser, kPassword, true, test::FastOnlineOptions()).IsConnected());
    EXPECT_TRUE(FtpClient("ftp://" + server.Site() + "/", kUser, kPassword, true, test::FastOnlineOptions())
                    .IsConnected());
    FtpClient wrong(server.Site(), kUser, "Wr0ng-secret", true, test::FastOnlineOptions());
    EXPECT_FALSE(wrong.IsConnected());
    // Compares just the first line, which leaves the detail after it free to vary. The next check
    // then searches the whole text for the password.
    EXPECT_TRUE(wrong.GetErrorText().starts_with("Failed to open FTP site!\n"));
    EXPECT_EQ(wrong.GetErrorText().find("Wr0ng-secret"), std::string::npos);
    // The server and login are the same good ones as above, so the http scheme is what makes this
    // fail.
    EXPECT_FALSE(FtpClient("http://" + server.Site(), kUser, kPassword, true).IsConnected());
}

TEST_F(FtpClientTest, UploadsArriveByteExactPassiveAndActive) {
    LocalFtpServer server(Options());
    for (const bool passive : {true, false}) {
        FtpClient client(server.Site(), kUser, kPassword, passive, test::FastOnlineOptions());
        ASSERT_TRUE(client.IsConnected()) << client.GetErrorText();
        // The sizes include an empty file, which must still finish at 100 percent, and sizes that
        // are no multiple of 1024. The total in kilobytes is rounded down: 10'001 bytes give 9 and
        // 300'000 give 292.
        for (const size_t size : {size_t{0}, size_t{4000}, size_t{10'001}, size_t{300'000}}) {
            const std::string content = test::PatternBody(size);
            // The p or a in the name keeps the two rounds apart: the active round writes
            // show-4000a.swf and cannot pass on the show-4000p.swf left by the passive one.
            const std::string name = "show-" + std::to_string(size) + (passive ? "p" : "a") + ".swf";
            FtpProgress progress;
            EXPECT_TRUE(Upload(client, LocalFile(name, content), name, progress)) << client.GetErrorText();
            EXPECT_EQ(progress.percent, 100);
            EXPECT_EQ(progress.kilobytesTotal, static_cast<int64_t>(size / 1024));
            EXPECT_EQ(Remote(name), content) << name;
        }
        // PutFile sends the whole file in one call, so the bytes must be on disk when it returns,
        // with no stepping.
        EXPECT_TRUE(client.PutFile(LocalFile("put.bin", "whole"), "put.bin"));
        EXPECT_EQ(Remote("put.bin"), "whole");
    }
}

// Whichever stage breaks, the upload must return false, leave done unset and keep an error text
// that names that stage.
TEST_F(FtpClientTest, BrokenServersEndUploadsInFailure) {
    struct Case {
        FtpTestMode mode;
        const char* errorStart;
    };
    // In the first three cases the login works and the transfer fails. In the last two the login
    // itself fails, and the attempt to upload on that unconnected client must not replace the
    // login error.
    const Case cases[] = {
        {FtpTestMode::DropData, "Cannot write file to the FTP site!\n"},
        {FtpTestMode::FullDisk, "Cannot write file to the FTP site!\n"},
        {FtpTestMode::No226, "Cannot write file to the FTP site!\n"},
        {FtpTestMode::NoBanner, "Failed to open FTP site!\n"},
        {FtpTestMode::Malformed, "Failed to open FTP site!\n"},
    };
    const std::string content = test::PatternBody(200'000);
    const std::string local = LocalFile("show.swf", content);
    for (const Case& c : cases) {
        LocalFtpServer server(Options(c.mode));
        FtpClient client(server.Site(), kUser, kPassword, true, test::FastOnlineOptions());
        FtpProgress progress;
        EXPECT_FALSE(Upload(client, local, "show.swf", progress));
        EXPECT_FALSE(progress.done);
        EXPECT_TRUE(client.GetErrorText().starts_with(c.errorStart)) << client.GetErrorText();
    }
}

TEST_F(FtpClientTest, ALocalFileCutShortMidUploadIsNoSuccess) {
    LocalFtpServer server(Options());
    FtpClient client(server.Site(), kUser, kPassword, true, test::FastOnlineOptions());
    const std::string local = LocalFile("show.swf", test::PatternBody(500'000));
    ASSERT_TRUE(client.UploadFile(local, "show.swf", true));
    FtpProgress progress;
    // One step has to succeed before the file is cut, so that the upload is under way and not
    // refused at its start.
    EXPECT_TRUE(client.UploadStep(progress));
    // The upload began with 500'000 bytes to send, and now the file ends at 70'000. Reaching the
    // end of the local file must therefore not be taken for a finished upload.
    fs::resize_file(local, 70'000);
    bool stepped = true;
    test::StepUntil([&] { return !(stepped = client.UploadStep(progress)) || progress.done; },
                    [&](std::chrono::milliseconds limit) { client.WaitForActivity(limit); });
    EXPECT_FALSE(stepped);
    EXPECT_FALSE(progress.done);
    EXPECT_TRUE(client.GetErrorText().starts_with("Cannot write file to the FTP site!\n"));
}

TEST_F(FtpClientTest, FoldersAndListings) {
    fs::create_directories(home_ / "shows" / "Holiday");
    test::WriteTestFile(home_ / "shows" / "a.qvm", std::string("a"));
    test::WriteTestFile(home_ / "shows" / "z-last.qvm", std::string("z"));
    LocalFtpServer server(Options());
    FtpClient client(server.Site(), kUser, kPassword, true, test::FastOnlineOptions());
    // A failed change must leave the current folder as it was: empty here at the root, and still
    // "shows" after the failed change to "nope".
    EXPECT_FALSE(client.ChangeDirectory("missing"));
    EXPECT_EQ(client.GetErrorText(), "Cannot change FTP directory!");
    EXPECT_EQ(client.CurrentFolder(), "");
    ASSERT_TRUE(client.ChangeDirectory("shows"));
    EXPECT_FALSE(client.ChangeDirectory("nope"));
    EXPECT_EQ(client.CurrentFolder(), "shows");

    EXPECT_TRUE(client.EntryExists("z-last.qvm"));
    EXPECT_TRUE(client.EntryExists("Holiday"));
    // Names must match in case and in full, so neither the upper-case spelling nor the name
    // without its extension is found.
    EXPECT_FALSE(client.EntryExists("Z-LAST.qvm"));
    EXPECT_FALSE(client.EntryExists("z-last"));

    bool ok = false;
    bool isFolder = false;
    std::map<std::string, bool> listed;
    // An empty name with ok still true means the listing has ended, while ok false means it
    // failed. The loop stops on both, and the comparison of the map below shows whether entries
    // are missing.
    for (std::string name = client.FindFirst("*", ok, isFolder); ok && !name.empty();
         name = client.FindNext(ok, isFolder)) {
        listed[name] = isFolder;
    }
    EXPECT_EQ(listed, (std::map<std::string, bool>{{"Holiday", true}, {"a.qvm", false}, {"z-last.qvm", false}}));
    // A pattern without a match is an empty listing and not an error, so ok stays true.
    EXPECT_EQ(client.FindFirst("*.none", ok, isFolder), "");
    EXPECT_TRUE(ok);

    FtpProgress progress;
    EXPECT_TRUE(Upload(client, LocalFile("b.qvm", "bee"), "b.qvm", progress));
    // The plain name "b.qvm" was resolved against the current folder, so it lands in shows and not
    // in the root.
    EXPECT_EQ(Remote("shows/b.qvm"), "bee");
    // The name would climb out of shows into its parent, and UploadFile refuses it before there is
    // anything to step.
    EXPECT_FALSE(client.UploadFile(LocalFile("c.qvm", "c"), "../c.qvm", true));
}

TEST_F(FtpClientTest, DownloadsReplaceTheLocalFileOnlyWhenWhole) {
    const std::string content = test::PatternBody(150'000);
    test::WriteTestFile(home_ / "remote.bin", content);
    const std::string local = LocalFile("local.bin", "keep me");
    // The order matters: the dropped transfer runs first, while the local file still holds "keep
    // me", because the normal one replaces that text.
    for (const FtpTestMode mode : {FtpTestMode::DropData, FtpTestMode::Normal}) {
        LocalFtpServer server(Options(mode));
        FtpClient client(server.Site(), kUser, kPassword, true, test::FastOnlineOptions());
        ASSERT_TRUE(client.StartDownload(local, "remote.bin", true));
        FtpProgress progress;
        bool stepped = true;
        test::StepUntil([&] { return !(stepped = client.DownloadStep(progress)) || progress.done; },
                        [&](std::chrono::milliseconds limit) { client.WaitForActivity(limit); });
        const std::vector<uint8_t> now = test::ReadTestFile(local);
        if (mode == FtpTestMode::DropData) {
            EXPECT_FALSE(stepped);
            EXPECT_EQ(std::string(now.begin(), now.end()), "keep me");
        } else {
            EXPECT_TRUE(progress.done);
            EXPECT_EQ(std::string(now.begin(), now.end()), content);
        }
        // The two entries are home and local.bin. A third would be a partial download left behind,
        // and the check runs after the failed transfer as well as after the good one.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 2);
    }
}

TEST_F(FtpClientTest, TlsIsUsedWhenOfferedAndMustVerify) {
    test::TestCertificateAuthority authority;
    const auto [certificate, key] =
        authority.IssueServerCertificate("127.0.0.1").WriteTo(folder_.Path(), "server");
    FtpTestServerOptions options = Options();
    options.certificateFile = certificate;
    options.keyFile = key;
    LocalFtpServer server(options);

    // Nothing vouches for the test authority here, so the login must fail. It may not go on with
    // an unverified certificate or fall back to plain FTP.
    EXPECT_FALSE(FtpClient(server.Site(), kUser, kPassword, true, test::FastOnlineOptions()).IsConnected());
    InternetSessionOptions trusting = test::FastOnlineOptions();
    // The first of the returned pair is the certificate path, as in the server's pair above.
    // Trusting that authority is the sole change from the failed attempt.
    trusting.caFile = authority.Identity().WriteTo(folder_.Path(), "ca").first;
    FtpClient client(server.Site(), kUser, kPassword, true, trusting);
    ASSERT_TRUE(client.IsConnected()) << client.GetErrorText();
    FtpProgress progress;
    EXPECT_TRUE(Upload(client, LocalFile("tls.bin", test::PatternBody(100'000)), "tls.bin", progress))
        << client.GetErrorText();
    EXPECT_EQ(Remote("tls.bin"), test::PatternBody(100'000));
    // Looking up the entry after the upload shows that the session still works over TLS once a
    // transfer has ended.
    EXPECT_TRUE(client.EntryExists("tls.bin"));
}


}  // namespace
}  // namespace tarveny
