/*
 * Runs a content download from a local scripted server through to its installation. Start takes
 * the address, Step is repeated until the state leaves Fetching, and then the caller either
 * installs or cancels. The fixture gives the download two separate temporary folders, one as the
 * program folder and one for scratch files. The tests check both: the program folder for what was
 * installed, the scratch folder for leftovers, which must be gone after an install, a cancel or a
 * failure.
 */
#include "online/content_file_download.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/online/download_test_support.h"
#include "tests/online/online_test_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

const char kDownloadMusicPath[] = "/Component/Music-DownloadMore/Jazz/Blue_Night.ap3";

std::string DownloadMusicBody(const std::string& title) {
    return test::BytesAsText(test::MusicBundleBytes(test::TestMusicBundle(title)));
}

class ContentFileDownloadTest : public ::testing::Test {
protected:
    // The scratch folder is made first because std::filesystem::is_empty throws for a path that
    // does not exist. The download sits in an optional so that it can be built after the folder
    // and the options are ready.
    ContentFileDownloadTest() {
        std::filesystem::create_directories(ScratchFolder());
        FetcherOptions options;
        options.session = test::FastOnlineOptions();
        download_.emplace(program_.Path().string(), ScratchFolder(), options);
    }

    std::string ScratchFolder() const { return (scratch_.Path() / "Scratch").string(); }

    void Serve(const std::string& path, int status, std::string body) {
        HttpTestResponse response;
        response.status = status;
        response.body = std::move(body);
        server_.Serve(path, response);
    }

    // Steps the download to its end and returns the state it stopped in. The percentage is needed
    // for the call but is not checked. A refused Start is recorded as a failure without ending the
    // test, and if the loop gave up early, the returned state would still be Fetching and fail the
    // caller's comparison.
    ContentFileDownloadState Fetch(const std::string& path) {
        EXPECT_TRUE(download_->Start(server_.Url(path)));
        int32_t percent = 0;
        test::StepUntil(
            [&] { return download_->Step(percent) != ContentFileDownloadState::Fetching; },
            [&](std::chrono::milliseconds limit) { download_->WaitForActivity(limit); });
        return download_->State();
    }

    bool ScratchIsEmpty() const { return std::filesystem::is_empty(ScratchFolder()); }

    test::TempFolder program_;
    test::TempFolder scratch_;
    test::ScriptedHttpServer server_;
    // Declared last, so it is destroyed first, while the server and both folders still exist.
    std::optional<ContentFileDownload> download_;
};

TEST_F(ContentFileDownloadTest, AFetchedBundleInstallsAndSaysSo) {
    Serve(kDownloadMusicPath, 200, DownloadMusicBody("Blue Night"));
    ASSERT_EQ(Fetch(kDownloadMusicPath), ContentFileDownloadState::Fetched);
    EXPECT_FALSE(download_->IsAlreadyInstalled());
    EXPECT_TRUE(download_->Install());
    // The message uses the file name from the address, "Blue_Night", and not the title stored in
    // the bundle, "Blue Night".
    EXPECT_EQ(download_->Message(), "Blue_Night has been installed.");
    const auto installed = MusicBundle::Load(program_.File("Music/Jazz/Blue_Night.ac3"));
    ASSERT_TRUE(installed.has_value());
    EXPECT_EQ(installed->title, "Blue Night");
    EXPECT_TRUE(ScratchIsEmpty());
}

TEST_F(ContentFileDownloadTest, ASecondFetchOfAnInstalledItemIsToldBeforeItReplaces) {
    Serve(kDownloadMusicPath, 200, DownloadMusicBody("First"));
    ASSERT_EQ(Fetch(kDownloadMusicPath), ContentFileDownloadState::Fetched);
    ASSERT_TRUE(download_->Install());
    // Serving the same path again replaces the earlier response, so the second fetch brings a
    // different title for the same target.
    Serve(kDownloadMusicPath, 200, DownloadMusicBody("Second"));
    ASSERT_EQ(Fetch(kDownloadMusicPath), ContentFileDownloadState::Fetched);
    // An existing item does not block the fetch; it is only reported, and the caller decides.
    // Cancelling must keep the "First" file and drop the fetched one.
    EXPECT_TRUE(download_->IsAlreadyInstalled());
    download_->Cancel();
    EXPECT_EQ(MusicBundle::Load(program_.File("Music/Jazz/Blue_Night.ac3"))->title, "First");
    EXPECT_TRUE(ScratchIsEmpty());
}

// Covers three stages of failure: the server's status ends the fetch, Start refuses an address
// with no install target, and Install refuses bytes that are no bundle.
TEST_F(ContentFileDownloadTest, FailuresGiveTheirMessagesAndInstallNothing) {
    Serve("/Component/Templates-DownloadMore/Cat/x.AFT", 404, "missing");
    EXPECT_EQ(Fetch("/Component/Templates-DownloadMore/Cat/x.AFT"), ContentFileDownloadState::Failed);
    EXPECT_EQ(download_->Message(), "Failed to download x.AFT!");

    EXPECT_FALSE(download_->Start(server_.Url("/Elsewhere/x.aft")));
    EXPECT_EQ(download_->Message(), "This file cannot be installed.");

    Serve("/Component/ClipArt-DownloadMore/Cat/Broken.qvc", 200, "<html>not a bundle</html>");
    // A 200 reply counts as Fetched whatever its body holds; the content is not judged until
    // Install.
    ASSERT_EQ(Fetch("/Component/ClipArt-DownloadMore/Cat/Broken.qvc"),
              ContentFileDownloadState::Fetched);
    EXPECT_FALSE(download_->Install());
    EXPECT_EQ(download_->Message(), "This file cannot be installed.");

    // Folders count as entries too, so not even an empty category folder may remain.
    EXPECT_TRUE(std::filesystem::is_empty(program_.Path()));
    EXPECT_TRUE(ScratchIsEmpty());
}

}  // namespace
}  // namespace tarveny
