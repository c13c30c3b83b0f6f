/*
 * Runs two HTTP downloaders against a scripted local server and checks that a target file is
 * replaced by a whole body or else left alone. A small interface lets the shared tests run once
 * for each downloader, while a second fixture covers behaviour tested on the fetcher alone. A
 * download is started, then stepped until a step fails or reports done, and the target and its
 * folder are examined afterwards. The server's answers are set per path before the download
 * starts, including broken, slow and oversized ones.
 */
#include "online/internet_file_fetcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "online/url_downloader.h"
#include "tests/online/download_test_support.h"
#include "tests/online/online_test_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;
using test::HttpTestResponse;

// Has 17 characters without the closing zero, which is where the + 17 in the comparisons below
// comes from.
constexpr char kOldContent[] = "the good old file";

// The two downloaders behind one face, so each case runs through both.
class Downloader {
public:
    // Make hands out a pointer to this base, so the destructor must be virtual for the real
    // downloader to be destroyed.
    virtual ~Downloader() = default;
    virtual bool Start(const std::string& target, const std::string& address) = 0;
    // False means that the download has failed or is closed. True means that it goes on, or that
    // it is complete if done is set.
    virtual bool Step(bool& done, int32_t& percent) = 0;
    virtual void Close() = 0;
    virtual void Wait() = 0;
};

class FetcherDownloader final : public Downloader {
public:
    explicit FetcherDownloader(const FetcherOptions& options) : fetcher_(options) {}
    bool Start(const std::string& target, const std::string& address) override {
        // The 1000 does not limit the download: bodies of 100'000 bytes arrive whole with it. The
        // limit is largestSize in the options.
        return fetcher_.Start(target, address, 1000);
    }
    bool Step(bool& done, int32_t& percent) override { return fetcher_.DoDownload(done, percent); }
    void Close() override { fetcher_.Close(); }
    // Uses a short wait of its own and ignores the limit that the stepping loop offers.
    void Wait() override { fetcher_.WaitForActivity(std::chrono::milliseconds(20)); }

private:
    InternetFileFetcher fetcher_;
};

class ReaderDownloader final : public Downloader {
public:
    explicit ReaderDownloader(const FetcherOptions& options) : downloader_(options) {}
    bool Start(const std::string& target, const std::string& address) override {
        return downloader_.Start(target, address, 1000);
    }
    bool Step(bool& done, int32_t& percent) override { return downloader_.Step(done, percent); }
    void Close() override { downloader_.Close(); }
    void Wait() override {}

private:
    UrlDownloader downloader_;
};

enum class DownloaderKind { Fetcher = 1, Reader };

class DownloadTest : public ::testing::TestWithParam<DownloaderKind> {
protected:
    DownloadTest() {
        options_.session = test::FastOnlineOptions();
        // Lies between the 100'000 bytes that must succeed and the 300'000 that must be refused as
        // too large.
        options_.largestSize = 200'000;
        // The target exists before each test, so a test can tell an untouched file from a replaced
        // or deleted one.
        test::WriteTestFile(target_, std::string(kOldContent));
    }

    // Builds the downloader from options_ as they are at the time of the call, so a test can
    // change them before each download.
    std::unique_ptr<Downloader> Make() const {
        if (GetParam() == DownloaderKind::Fetcher) {
            return std::make_unique<FetcherDownloader>(options_);
        }
        return std::make_unique<ReaderDownloader>(options_);
    }

    // Starts and steps a download to its end; the last step's result, or nullopt when
    // Start failed.
    std::optional<bool> Download(const std::string& path, std::vector<int32_t>* percents = nullptr) {
        // Owned by this call, so the downloader is gone when the caller looks at the folder. A
        // temporary file that its destructor removes is not counted as left behind.
        std::unique_ptr<Downloader> downloader = Make();
        if (!downloader->Start(target_.string(), server_.Url(path))) {
            return std::nullopt;
        }
        bool result = false;
        bool done = false;
        test::StepUntil(
            [&] {
                int32_t percent = 0;
                result = downloader->Step(done, percent);
                // Recorded before the result is looked at, so the list also holds the value from
                // the last step, which the caller checks for 100.
                if (percents != nullptr) {
                    percents->push_back(percent);
                }
                return !result || done;
            },
            [&](std::chrono::milliseconds) { downloader->Wait(); });
        // Needs both: a true result without done means that stepping stopped before the download
        // was complete.
        return result && done;
    }

    // Only the target is in its folder: no temporary file was left behind.
    void ExpectOnlyTheTarget() const {
        // A default-constructed directory iterator is the end, so the distance is the number of
        // entries.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
    }

    test::TempFolder folder_;
    fs::path target_ = folder_.Path() / "song.ac3";
    test::ScriptedHttpServer server_;
    FetcherOptions options_;
};

TEST_P(DownloadTest, ReplacesTheTargetWithTheWholeBody) {
    // The target starts with 17 bytes, so the sizes 0 and 1 also show that no old content survives
    // behind a shorter body. An empty body must still count as complete and end at 100 percent.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{100'000}}) {
        HttpTestResponse response;
        response.body = test::PatternBody(size);
        server_.Serve("/file", response);
        std::vector<int32_t> percents;
        EXPECT_EQ(Download("/file", &percents), true) << size;
        EXPECT_EQ(test::ReadTestFile(target_), std::vector<uint8_t>(response.body.begin(), response.body.end()));
        EXPECT_EQ(percents.back(), 100);
        ExpectOnlyTheTarget();
    }
}

TEST_P(DownloadTest, AFailedDownloadLeavesTheTargetAndNoTemporaryFile) {
    struct Case {
        const char* what;
        HttpTestResponse response;
    };
    HttpTestResponse notFound;
    notFound.status = 404;
    notFound.body = "not here";
    HttpTestResponse serverError;
    serverError.status = 500;
    HttpTestResponse dropped;
    dropped.body = test::PatternBody(50'000);
    // The connection ends after 20'000 of the 50'000 bytes, so the part received must not pass for
    // the whole.
    dropped.bodyBytesBeforeDrop = 20'000;
    HttpTestResponse stalled;
    stalled.body = test::PatternBody(5'000);
    stalled.bodyBytesBeforeDrop = 1'000;
    // After 1'000 of 5'000 bytes the server falls silent without closing, so the downloader has to
    // give up by itself.
    stalled.stallAfterSending = true;
    HttpTestResponse tooLarge;
    // Exceeds the largestSize of 200'000 set in the fixture.
    tooLarge.generatedBodySize = 300'000;
    HttpTestResponse toFile;
    toFile.status = 302;
    // The redirect points at the local target itself. Following it would turn a web answer into a
    // read of a local file, so the download must fail instead.
    toFile.headers = {{"Location", "file://" + target_.string()}};
    HttpTestResponse malformed;
    malformed.raw = "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabc";
    const Case cases[] = {{"404", notFound},         {"500", serverError}, {"drop", dropped},
                          {"stall", stalled},        {"too large", tooLarge},
                          {"redirect to file:", toFile}, {"malformed", malformed}};
    for (const Case& c : cases) {
        server_.Serve("/file", c.response);
        // A refused start and a failed step both count as failure here, since the case is about
        // the file that remains.
        EXPECT_EQ(Download("/file").value_or(false), false) << c.what;
        EXPECT_EQ(test::ReadTestFile(target_), std::vector<uint8_t>(kOldContent, kOldContent + 17)) << c.what;
        ExpectOnlyTheTarget();
    }
}

TEST_P(DownloadTest, CloseMidwayLeavesTheTarget) {
    HttpTestResponse slow;
    slow.body = test::PatternBody(4'000);
    // Four pieces with 50 milliseconds between them take about 150 milliseconds, so the body is
    // still arriving when the first step returns.
    slow.pieceSize = 1'000;
    slow.pieceGap = std::chrono::milliseconds(50);
    server_.Serve("/file", slow);
    std::unique_ptr<Downloader> downloader = Make();
    ASSERT_TRUE(downloader->Start(target_.string(), server_.Url("/file")));
    bool done = false;
    int32_t percent = 0;
    EXPECT_TRUE(downloader->Step(done, percent));
    downloader->Close();
    // After Close a step must report failure without setting done, so that a loop which keeps
    // stepping ends and does not take the download for complete.
    EXPECT_FALSE(downloader->Step(done, percent));
    EXPECT_FALSE(done);
    EXPECT_EQ(test::ReadTestFile(target_), std::vector<uint8_t>(kOldContent, kOldContent + 17));
    ExpectOnlyTheTarget();
}

// A body that trickles in never trips the stall limit: the overall deadline ends it, and
// only a size announced for it buys it more time.
TEST_P(DownloadTest, ATrickleEndsAtItsDeadlineUnlessItsSizeBuysTime) {
    // In the first case 2'000 single bytes, 10 milliseconds apart, need about 20 seconds against a
    // floor of one second, and a rate of 0 adds nothing. In the second, 400 bytes at 5
    // milliseconds need about 2 seconds, more than the floor of 1.5, but 400 bytes at a rate of 20
    // a second are worth 20 seconds, so the download completes.
    const struct {
        const char* what;
        size_t size;
        std::chrono::milliseconds gap;
        std::chrono::milliseconds floor;
        int64_t rate;
        bool completes;
    } cases[] = {
        {"the floor alone", 2'000, std::chrono::milliseconds(10), std::chrono::milliseconds(1000), 0, false},
        // The headers trickle in too: the floor covers them until the size is announced.
        {"scaled to its size", 400, std::chrono::milliseconds(5), std::chrono::milliseconds(1500), 20, true},
    };
    for (const auto& c : cases) {
        // Has to be set before Download, which builds the downloader from these options.
        options_.session.deadlineFloor = c.floor;
        options_.session.deadlineMinimumRate = c.rate;
        HttpTestResponse trickle;
        trickle.body = test::PatternBody(c.size);
        trickle.pieceSize = 1;
        trickle.pieceGap = c.gap;
        server_.Serve("/file", trickle);
        EXPECT_EQ(Download("/file").value_or(false), c.completes) << c.what;
        ExpectOnlyTheTarget();
    }
}

INSTANTIATE_TEST_SUITE_P(BothDownloaders, DownloadTest,
                         ::testing::Values(DownloaderKind::Fetcher, DownloaderKind::Reader),
                         [](const ::testing::TestParamInfo<DownloaderKind>& info) {
                             // The names become part of the test names, so they must be unique and
                             // made of letters, digits or underscores.
                             return info.param == DownloaderKind::Fetcher ? "InternetFileFetcher"
                                                                          : "UrlDownloader";
                         });

class InternetFileFetcherTest : public ::testing::Test {
protected:
    // Leaves largestSize at its default, unlike the shared fixture, and the default has to admit
    // the 150'000 bytes used below.
    FetcherOptions Options() const {
        FetcherOptions options;
        options.session = test::FastOnlineOptions();
        return options;
    }

    test::TempFolder folder_;
    test::ScriptedHttpServer server_;
};

TEST_F(InternetFileFetcherTest, CheckPageModeKeepsAnErrorPage) {
    HttpTestResponse unavailable;
    unavailable.status = 503;
    unavailable.body = "Down for maintenance";
    server_.Serve("/check.html", unavailable);
    FetcherOptions options = Options();
    // Without this an error status fails the download, as the 404 and 500 cases above show. With
    // it the body of the 503 page is saved like any other.
    options.acceptAnyStatus = true;
    InternetFileFetcher fetcher(options);
    const fs::path target = folder_.Path() / "check.html";
    ASSERT_TRUE(fetcher.Start(target.string(), server_.Url("/check.html"), 1000));
    bool done = false;
    int32_t percent = 0;
    test::StepUntil([&] { return !fetcher.DoDownload(done, percent) || done; },
                    [&](std::chrono::milliseconds limit) { fetcher.WaitForActivity(limit); });
    EXPECT_TRUE(done);
    EXPECT_EQ(test::ReadTestFile(target), std::vector<uint8_t>(unavailable.body.begin(), unavailable.body.end()));
}

TEST_F(InternetFileFetcherTest, StartRefusesBadAddressesAndTargetsWithoutReachingTheNetwork) {
    InternetFileFetcher fetcher(Options());
    const std::string address = server_.Url("/file");
    // Two levels of folders are missing here, and Start makes at most one. The next line names an
    // existing folder as the target, which cannot be replaced by a file.
    EXPECT_FALSE(fetcher.Start((folder_.Path() / "a" / "b" / "file").string(), address, 10));
    EXPECT_FALSE(fetcher.Start(folder_.Path().string(), address, 10));
    for (const std::string bad : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not an address", ""}) {
        EXPECT_FALSE(fetcher.Start((folder_.Path() / "file").string(), bad, 10)) << bad;
    }
    bool done = false;
    int32_t percent = 0;
    // After nothing but refused starts there is no download to step, so the step must fail.
    EXPECT_FALSE(fetcher.DoDownload(done, percent));
    // Checked before the valid start below, which is allowed to contact the server.
    EXPECT_EQ(server_.RequestCount(), 0u);
    // One missing level is made.
    EXPECT_TRUE(fetcher.Start((folder_.Path() / "new" / "file").string(), address, 10));
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "new"));
}

TEST_F(InternetFileFetcherTest, TwoFetchersRunSideBySide) {
    HttpTestResponse first;
    first.body = test::PatternBody(150'000);
    HttpTestResponse second;
    second.body = std::string(120'000, 'z');
    server_.Serve("/first", first);
    server_.Serve("/second", second);
    InternetFileFetcher a(Options());
    InternetFileFetcher b(Options());
    ASSERT_TRUE(a.Start((folder_.Path() / "first").string(), server_.Url("/first"), 150'000));
    ASSERT_TRUE(b.Start((folder_.Path() / "second").string(), server_.Url("/second"), 120'000));
    bool aDone = false;
    bool bDone = false;
    // Both fetchers advance within the same pass, so shared state between them would show up as
    // mixed or missing bytes. A failed step leaves its flag false, and the checks on the files
    // then catch the incomplete download.
    test::StepUntil(
        [&] {
            int32_t percent = 0;
            bool stepDone = false;
            if (!aDone && a.DoDownload(stepDone, percent)) {
                aDone = stepDone;
            }
            // Cleared so that a result from the first fetcher cannot be taken for the second
            // one's.
            stepDone = false;
            if (!bDone && b.DoDownload(stepDone, percent)) {
                bDone = stepDone;
            }
            return aDone && bDone;
        },
        [&](std::chrono::milliseconds limit) { a.WaitForActivity(limit / 2); b.WaitForActivity(limit / 2); });
    EXPECT_EQ(test::ReadTestFile(folder_.Path() / "first").size(), 150'000u);
    EXPECT_EQ(test::ReadTestFile(folder_.Path() / "second"), std::vector<uint8_t>(120'000, 'z'));
}

}  // namespace
}  // namespace tarveny
