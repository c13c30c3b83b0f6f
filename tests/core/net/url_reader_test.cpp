/*
 * Tests the URL reader with HTTP addresses, served by a local server inside the test, and with
 * "file:" addresses in a temporary folder. RecordingReader overrides the reader's hooks and logs
 * their calls, so a test can compare their order, the piece sizes and the bytes. The usual path is
 * SetSource, Open, ReadNext until the status is no longer ok, then Close with that status. Route
 * chooses the server's answer from the request path alone, so a test selects a situation by its
 * address.
 */
#include "core/net/url_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/net/internet_session.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"

namespace tarveny {
namespace {

using test::HttpTestRequest;
using test::HttpTestResponse;
using test::LocalHttpServer;
using test::PatternBody;

// Records every hook call as a line of text and collects the bytes.
class RecordingReader : public UrlReader {
public:
    // Keeping the calls as text lets one comparison check their order, sizes and statuses
    // together.
    std::vector<std::string> events;
    std::string bytes;
    // OnOpen returns this; anything but kStatusOk ends ReadAll before the first read.
    int32_t openAnswer = kStatusOk;
    // OnData answers this once the given number of pieces arrived.
    std::optional<std::pair<size_t, int32_t>> stopAfterPieces;

    // The caller's usual sequence: open, read until the status is not ok, close with it.
    int32_t ReadAll(const InternetSession* session, const std::string& address) {
        SetSource(session, address);
        int32_t status = Open();
        while (status == kStatusOk) {
            status = ReadNext();
        }
        // Close also runs after a failed open, so the log then still gets a "close" line.
        Close(status);
        return status;
    }

    // The sizes add up over all sources this reader has read; nothing here resets them.
    std::vector<size_t> PieceSizes() const { return pieceSizes_; }

protected:
    int32_t OnOpen() override {
        events.push_back("open");
        return openAnswer;
    }
    int32_t OnData(std::span<const uint8_t> piece) override {
        events.push_back("data " + std::to_string(piece.size()));
        pieceSizes_.push_back(piece.size());
        bytes.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        // The current piece has already been counted, so a count of 1 stops at the first piece,
        // whose bytes are still kept.
        if (stopAfterPieces && pieceSizes_.size() == stopAfterPieces->first) {
            return stopAfterPieces->second;
        }
        return kStatusOk;
    }
    void OnClose(int32_t status) override { events.push_back("close " + std::to_string(status)); }

private:
    std::vector<size_t> pieceSizes_;
};

InternetSessionOptions LocalTestOptions() {
    InternetSessionOptions options;
    options.userAgent = "TarvenyTest";
    // The requests are meant for the local server, so they must not go through a proxy.
    options.proxy = ProxyUse::None;
    return options;
}

HttpTestResponse Answer(int status, std::string body, std::string location = {}) {
    HttpTestResponse response;
    response.status = status;
    response.body = std::move(body);
    // An empty location means the answer carries no Location header.
    if (!location.empty()) {
        response.headers = {{"Location", std::move(location)}};
    }
    return response;
}

// Serves "/status/<code>" with that status and "/size/<n>" with a body of n bytes;
// "/redirect" points at "/size/1001".
HttpTestResponse Route(const HttpTestRequest& request) {
    const std::string& target = request.target;
    if (target.starts_with("/status/")) {
        // "/status/" is eight characters long, so the number starts at index 8; for "/size/" below
        // it starts at index 6.
        return Answer(std::stoi(target.substr(8)), "status page");
    }
    if (target.starts_with("/size/")) {
        return Answer(200, PatternBody(std::stoul(target.substr(6))));
    }
    if (target == "/redirect") {
        return Answer(302, "moved", "/size/1001");
    }
    if (target == "/redirect-to-file") {
        return Answer(302, "moved", "file:///etc/hostname");
    }
    if (target == "/dropped") {
        HttpTestResponse dropped = Answer(200, PatternBody(1000));
        // The body has 1000 bytes, but the connection is dropped after 100, so the client sees a
        // transfer that ends early.
        dropped.bodyBytesBeforeDrop = 100;
        return dropped;
    }
    return Answer(404, "not here");
}

// GoogleTest builds a new fixture for each test, so the request list and the log start empty.
class UrlReaderHttpTest : public ::testing::Test {
protected:
    LocalHttpServer server_{Route};
    InternetSession session_{LocalTestOptions()};
    RecordingReader reader_;
};

struct StatusCase {
    int httpStatus;
    int32_t readerStatus;
};

void PrintTo(const StatusCase& entry, std::ostream* out) {
    *out << "HTTP " << entry.httpStatus;
}

// The fixture already derives from ::testing::Test. WithParamInterface adds the parameter without
// bringing in a second copy of that base, as TestWithParam would.
class UrlReaderStatusTest : public UrlReaderHttpTest,
                            public ::testing::WithParamInterface<StatusCase> {};

TEST_P(UrlReaderStatusTest, MapsTheHttpStatus) {
    reader_.SetSource(&session_, server_.Url("/status/" + std::to_string(GetParam().httpStatus)));
    EXPECT_FALSE(reader_.IsLocalFile());
    EXPECT_EQ(reader_.Open(), GetParam().readerStatus);
    EXPECT_EQ(reader_.Status(), GetParam().readerStatus);
    // A failed open leaves the reader closed.
    EXPECT_EQ(reader_.ReadNext(), UrlReader::kStatusError);
    reader_.Close(GetParam().readerStatus);
    // There is no "open" line, so the open hook does not run for a refused status, yet Close still
    // reaches OnClose.
    EXPECT_EQ(reader_.events,
              (std::vector<std::string>{"close " + std::to_string(GetParam().readerStatus)}));
}

// 204 is a success code in HTTP but counts as an error here. Just 403 and 404 have statuses of
// their own; the other codes listed share kStatusError.
INSTANTIATE_TEST_SUITE_P(Statuses, UrlReaderStatusTest,
                         ::testing::Values(StatusCase{403, UrlReader::kStatusForbidden},
                                           StatusCase{404, UrlReader::kStatusCannotOpen},
                                           StatusCase{500, UrlReader::kStatusError},
                                           StatusCase{204, UrlReader::kStatusError},
                                           StatusCase{401, UrlReader::kStatusError}));

// Pairs a body size with the piece sizes the data hook should see, in order.
struct BodyCase {
    size_t size;
    std::vector<size_t> pieces;
};

void PrintTo(const BodyCase& entry, std::ostream* out) {
    *out << entry.size << " bytes";
}

class UrlReaderBodyTest : public UrlReaderHttpTest,
                          public ::testing::WithParamInterface<BodyCase> {};

TEST_P(UrlReaderBodyTest, HandsTheBodyOverInPiecesOf500Bytes) {
    const size_t size = GetParam().size;
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/size/" + std::to_string(size))),
              UrlReader::kStatusEnd);
    EXPECT_EQ(reader_.PieceSizes(), GetParam().pieces);
    EXPECT_EQ(reader_.bytes, PatternBody(size));
}

// An empty body gives no piece at all, and exactly 500 bytes give one piece with no empty one
// after it. 1001 bytes split into 500 + 500 + 1.
INSTANTIATE_TEST_SUITE_P(Sizes, UrlReaderBodyTest,
                         ::testing::Values(BodyCase{0, {}}, BodyCase{499, {499}},
                                           BodyCase{500, {500}}, BodyCase{1001, {500, 500, 1}}));

TEST_F(UrlReaderHttpTest, ReadsABodyLargerThanItsQueue) {
    constexpr size_t kSize = 300'001;
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/size/" + std::to_string(kSize))),
              UrlReader::kStatusEnd);
    EXPECT_EQ(reader_.bytes, PatternBody(kSize));
    // 300,001 / 500 gives 600 full pieces, and one byte remains. Queueing inside the reader must
    // not change the sizes the hook sees.
    std::vector<size_t> fullPieces(kSize / 500, 500);
    fullPieces.push_back(1);
    EXPECT_EQ(reader_.PieceSizes(), fullPieces);
}

TEST_F(UrlReaderHttpTest, CallsTheHooksInOrder) {
    reader_.ReadAll(&session_, server_.Url("/size/1001"));
    // The 5 is kStatusEnd, which ReadNext returned and ReadAll passed on to Close.
    EXPECT_EQ(reader_.events,
              (std::vector<std::string>{"open", "data 500", "data 500", "data 1", "close 5"}));
}

TEST_F(UrlReaderHttpTest, SendsAGetWithTheSessionsUserAgent) {
    reader_.ReadAll(&session_, server_.Url("/size/10"));
    const std::vector<HttpTestRequest> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/size/10");
    EXPECT_EQ(requests[0].Header("User-Agent"), "TarvenyTest");
}

TEST_F(UrlReaderHttpTest, TheOpenHooksAnswerBecomesTheStatus) {
    reader_.openAnswer = 1;
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/size/10")), 1);
    // No "data" line appears: the hook's answer ends the loop before any read, although the server
    // has a body ready.
    EXPECT_EQ(reader_.events, (std::vector<std::string>{"open", "close 1"}));
}

TEST_F(UrlReaderHttpTest, TheDataHooksAnswerStopsTheReading) {
    // The hook answers 7 at the first piece, so the remaining 501 bytes are not handed over.
    reader_.stopAfterPieces = std::pair<size_t, int32_t>{1, 7};
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/size/1001")), 7);
    EXPECT_EQ(reader_.events, (std::vector<std::string>{"open", "data 500", "close 7"}));
}

TEST_F(UrlReaderHttpTest, FollowsRedirects) {
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/redirect")), UrlReader::kStatusEnd);
    EXPECT_EQ(reader_.bytes, PatternBody(1001));
    // The server sees both the original request and the one for the new location, while the caller
    // sees one continuous read.
    ASSERT_EQ(server_.Requests().size(), 2u);
    EXPECT_EQ(server_.Requests()[1].target, "/size/1001");
}

TEST_F(UrlReaderHttpTest, RefusesARedirectToALocalFile) {
    // The test fixes no particular error status; what counts is that the read does not end
    // normally and no bytes of the file arrive.
    EXPECT_NE(reader_.ReadAll(&session_, server_.Url("/redirect-to-file")), UrlReader::kStatusEnd);
    EXPECT_EQ(reader_.bytes, "");
}

TEST_F(UrlReaderHttpTest, ABodyCutShortIsAnError) {
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/dropped")), UrlReader::kStatusError);
    // The bytes that came before the drop are still delivered. A subclass therefore cannot treat
    // its data as complete until it gets kStatusEnd.
    EXPECT_EQ(reader_.bytes, PatternBody(100));
    EXPECT_EQ(reader_.events.back(), "close 2");
}

TEST_F(UrlReaderHttpTest, SchemesOtherThanHttpCannotBeOpened) {
    // The ftp address carries the running server's port, so an attempted connection would find a
    // listener instead of failing for want of one.
    for (const std::string& address : {"ftp://127.0.0.1:" + std::to_string(server_.Port()) + "/x",
                                       std::string("dict://a/b"), std::string("not an address")}) {
        reader_.SetSource(&session_, address);
        EXPECT_EQ(reader_.Open(), UrlReader::kStatusCannotOpen) << address;
    }
    EXPECT_TRUE(server_.Requests().empty());
    // Close is not called here, so an empty log shows that a failed Open by itself runs no hook.
    EXPECT_TRUE(reader_.events.empty());
}

TEST_F(UrlReaderHttpTest, AServerThatIsNotThereCannotBeOpened) {
    // The server is destroyed when the lambda returns, so the address names a port that was just
    // in use but is no longer served.
    const std::string address = [] {
        LocalHttpServer stopped(Route);
        return stopped.Url("/size/10");
    }();
    reader_.SetSource(&session_, address);
    EXPECT_EQ(reader_.Open(), UrlReader::kStatusCannotOpen);
    EXPECT_TRUE(reader_.events.empty());
}

TEST_F(UrlReaderHttpTest, NoSessionCannotBeOpened) {
    // An HTTP address needs a session. Without one Open must fail before any request goes out,
    // although the server is running.
    reader_.SetSource(nullptr, server_.Url("/size/10"));
    EXPECT_EQ(reader_.Open(), UrlReader::kStatusCannotOpen);
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(UrlReaderHttpTest, ReadingWithoutOpeningIsAnError) {
    reader_.SetSource(&session_, server_.Url("/size/10"));
    // SetSource does not open anything, so ReadNext has no source to read from and must not open
    // it on its own.
    EXPECT_EQ(reader_.ReadNext(), UrlReader::kStatusError);
    reader_.Close(UrlReader::kStatusError);
    EXPECT_EQ(reader_.events, (std::vector<std::string>{"close 2"}));
}

TEST_F(UrlReaderHttpTest, CanReadASecondSourceAfterTheFirst) {
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/size/499")), UrlReader::kStatusEnd);
    // The recorder appends across sources, so the first body has to be cleared before the second
    // is compared.
    reader_.bytes.clear();
    EXPECT_EQ(reader_.ReadAll(&session_, server_.Url("/size/500")), UrlReader::kStatusEnd);
    EXPECT_EQ(reader_.bytes, PatternBody(500));
}

class UrlReaderFileTest : public test::TempFolderTest {
protected:
    // A "file:" address for a path, escaping what an address may not hold as it stands.
    static std::string FileAddress(const std::string& path) {
        std::string address = "file://";
        for (const char character : path) {
            if (character == ' ' || character == '%' || character == '#') {
                char escape[4];
                // The four characters hold '%', two hex digits and the terminating NUL, so a space
                // becomes "%20". Converting to unsigned char first keeps the value within two
                // digits.
                std::snprintf(escape, sizeof(escape), "%%%02X",
                              static_cast<unsigned char>(character));
                address += escape;
            } else {
                address += character;
            }
        }
        return address;
    }

    RecordingReader reader_;
};

TEST_F(UrlReaderFileTest, AMissingFileCannotBeOpened) {
    // Local files are read without a session, so null is passed throughout these tests.
    reader_.SetSource(nullptr, FileAddress(temp_.File("missing.jpg")));
    EXPECT_TRUE(reader_.IsLocalFile());
    EXPECT_EQ(reader_.Open(), UrlReader::kStatusCannotOpen);
    EXPECT_EQ(reader_.ReadNext(), UrlReader::kStatusError);
    reader_.Close(UrlReader::kStatusCannotOpen);
    EXPECT_EQ(reader_.events, (std::vector<std::string>{"close 3"}));
}

TEST_F(UrlReaderFileTest, AFolderCannotBeOpened) {
    // On Linux, fopen can open a folder for reading and fail only at the first read, so a
    // successful fopen is not enough for Open to accept it.
    reader_.SetSource(nullptr, FileAddress(temp_.Path().string()));
    EXPECT_EQ(reader_.Open(), UrlReader::kStatusCannotOpen);
    EXPECT_TRUE(reader_.events.empty());
}

TEST_F(UrlReaderFileTest, AFifoIsRefusedAtOnce) {
    const auto fifo = test::MakeFifo(temp_.Path() / "photo.jpg");
    reader_.SetSource(nullptr, FileAddress(fifo.string()));
    int32_t status = UrlReader::kStatusOk;
    // Opening a FIFO for reading normally blocks until a writer appears. Open has to refuse it
    // without waiting.
    EXPECT_TRUE(test::ReturnsWithoutAWriter(fifo, [&] { status = reader_.Open(); }));
    EXPECT_EQ(status, UrlReader::kStatusCannotOpen);
}

TEST_F(UrlReaderFileTest, ReadsALocalFileInPieces) {
    // The path holds a space, '#' and '%', which are the characters FileAddress escapes, so
    // reading it requires correct decoding.
    const std::string path = temp_.File("My Photos #1/100% a.jpg");
    test::WriteTestFile(path, PatternBody(1001));
    EXPECT_EQ(reader_.ReadAll(nullptr, FileAddress(path)), UrlReader::kStatusEnd);
    EXPECT_EQ(reader_.Address(), path);
    EXPECT_EQ(reader_.bytes, PatternBody(1001));
    EXPECT_EQ(reader_.events,
              (std::vector<std::string>{"open", "data 500", "data 500", "data 1", "close 5"}));
}

TEST_F(UrlReaderFileTest, AnEmptyFileEndsAtOnce) {
    const std::string path = temp_.File("empty.dat");
    test::WriteTestFile(path, std::string());
    EXPECT_EQ(reader_.ReadAll(nullptr, FileAddress(path)), UrlReader::kStatusEnd);
    // An empty file opens normally and the first read reports the end, so there is no "data" line.
    EXPECT_EQ(reader_.events, (std::vector<std::string>{"open", "close 5"}));
}

// For a file address, path is the decoded local path, or empty if it names no local file. For
// other addresses it is the address unchanged.
struct UrlAddressCase {
    std::string address;
    bool localFile;
    std::string path;
};

void PrintTo(const UrlAddressCase& entry, std::ostream* out) {
    *out << entry.address;
}

class UrlReaderAddressTest : public ::testing::TestWithParam<UrlAddressCase> {};

TEST_P(UrlReaderAddressTest, TurnsFileAddressesIntoLocalPaths) {
    RecordingReader reader;
    reader.SetSource(nullptr, GetParam().address);
    EXPECT_EQ(reader.IsLocalFile(), GetParam().localFile);
    EXPECT_EQ(reader.Address(), GetParam().path);
    // The status is still ok even for addresses that gave an empty path, because setting a source
    // does not report errors.
    EXPECT_EQ(reader.Status(), UrlReader::kStatusOk);
}

// The scheme matches in any letter case, with one or three slashes or with the host "localhost".
// "%e4" becomes the single byte 0xE4, while "%zz" and the cut-off "%4" are not valid escapes and
// stay as written. '#' and '?' do not end a file path.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlReaderAddressTest,
    ::testing::Values(
        UrlAddressCase{"file:///home/u/My%20Photos/a.jpg", true, "/home/u/My Photos/a.jpg"},
        UrlAddressCase{"FILE:///tmp/x", true, "/tmp/x"},
        UrlAddressCase{"file://localhost/tmp/x", true, "/tmp/x"},
        UrlAddressCase{"file:/tmp/x", true, "/tmp/x"},
        UrlAddressCase{"file:///tmp/a b#c?d", true, "/tmp/a b#c?d"},
        UrlAddressCase{"file:///tmp/%e4%zz%4", true, "/tmp/\xE4%zz%4"},
        UrlAddressCase{"file:///C|/My%20Photos/a.jpg", true, "/C|/My Photos/a.jpg"},
        // Another host, a relative path, a NUL byte and a missing path name no local file.
        UrlAddressCase{"file://example.com/tmp/x", true, ""},
        UrlAddressCase{"file:tmp/x", true, ""}, UrlAddressCase{"file:///tmp/a%00b", true, ""},
        UrlAddressCase{"file://localhost", true, ""},
        // Only the scheme counts: a host that begins with "file" is an internet address.
        UrlAddressCase{"filesystem.example/a.jpg", false, "filesystem.example/a.jpg"},
        UrlAddressCase{"http://h/file:x", false, "http://h/file:x"}));

}  // namespace
}  // namespace tarveny
