/*
 * Drives the asynchronous HTTP client against a local fake service and checks what is sent, what
 * is read from the reply and how failures are told apart. A request is started with one of the
 * Send methods and then advanced by repeated DoRequest calls, with waits in between, until it
 * fails or the progress is marked done. A reply counts only if its text stands between the markers
 * @=@=@ and #=#=#, and a number at its start becomes the result. The fixture directs the settings
 * to the fake service and shares one socket across a test's requests, so many tests also show that
 * a socket can be used again after a failure.
 */
#include "online/async_socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/online_options.h"
#include "online/request_scrambler.h"
#include "platform/profile.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_certificates.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using test::FakeOnlineService;
using test::HttpTestResponse;

// Keeps the service, the socket and the progress together for a test. The socket uses short time
// limits, so tests of stalled servers end quickly.
class AsyncSocketTest : public test::EnvironmentTest {
protected:
    AsyncSocketTest() { service_.UseInSettings(); }

    // Sends a qv_gd request with the fields and runs it to its end.
    int32_t Request(const std::string& fields = "alice!secret") {
        // The fields are joined by exclamation marks, which the service splits again into its list
        // of fields.
        const int32_t started = socket_.SendRequestByUserAgent(service_.Host(), "/cgi-bin/qv_gd", fields);
        EXPECT_EQ(started, AsyncSocket::kStartOk);
        // A request that didn't start must not be stepped, as DoRequest on an idle socket is a bad
        // state. The failed expectation above has already recorded the problem.
        return started == AsyncSocket::kStartOk ? test::FinishRequest(socket_, progress_) : -1;
    }

    FakeOnlineService service_;
    AsyncSocket socket_{test::FastOnlineOptions()};
    RequestProgress progress_;
};

TEST_F(AsyncSocketTest, SendsTheFieldsScrambledAndReadsTheReply) {
    service_.Answer("qv_gd", "0 25 0 1 host.example");
    EXPECT_EQ(Request("alice!s3cret"), AsyncSocket::kStepOk);
    EXPECT_TRUE(progress_.done);
    EXPECT_EQ(progress_.result, 0);
    EXPECT_EQ(progress_.percent, 100);
    // The reply text is the whole framed text, including the number that was also read as the
    // result.
    EXPECT_EQ(socket_.GetReplyText(), "0 25 0 1 host.example");
    EXPECT_TRUE(socket_.IsIdle());

    const auto requests = service_.RequestsOf("qv_gd");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The plain text is a fixed prefix followed by the fields. It is compared after the service
    // has unscrambled it, while the user agent as it was sent must not show the password.
    EXPECT_EQ(requests[0].plainText, "TARVENY!alice!s3cret");
    EXPECT_EQ(requests[0].fields, (std::vector<std::string>{"alice", "s3cret"}));
    EXPECT_EQ(requests[0].userAgent.find("s3cret"), std::string::npos);
}

TEST_F(AsyncSocketTest, ReadsTheResultNumberOfTheFramedText) {
    struct Case {
        std::string text;
        int32_t result;
    };
    // The number has to stand at the start of the text, so "Hello 5" gives -1, as do a lone minus
    // sign and a value too large for 32 bits. A readable negative number such as -240 is passed
    // on. The step succeeds in each case, because the frame itself is sound.
    const Case cases[] = {{"0", 0}, {"Hello 5", -1}, {"-", -1}, {"99999999999", -1}, {"-240", -240}};
    for (const Case& c : cases) {
        service_.Answer("qv_gd", c.text);
        EXPECT_EQ(Request(), AsyncSocket::kStepOk) << c.text;
        EXPECT_EQ(progress_.result, c.result) << c.text;
        EXPECT_EQ(socket_.GetReplyText(), c.text);
        EXPECT_EQ(socket_.GetReplyLength(), c.text.size());
    }
}

TEST_F(AsyncSocketTest, ReplyWithoutFramedTextFailsOnItsLastStep) {
    // The first body has an empty frame, the second lacks the blank before the end marker, and the
    // others have no frame at all.
    for (const std::string body : {"@=@=@  #=#=#", "@=@=@ 0#=#=#", "<html>no frame</html>", ""}) {
        HttpTestResponse response;
        response.body = body;
        service_.AnswerWith("qv_gd", response);
        EXPECT_EQ(Request(), AsyncSocket::kStepFailed) << body;
        // The exchange itself ran to its end, so done is set although the step failed. A
        // connection that breaks off leaves done unset.
        EXPECT_TRUE(progress_.done) << body;
        EXPECT_EQ(socket_.GetReplyText(), "");
    }
}

TEST_F(AsyncSocketTest, KeepsAtMostFiftyThousandBytesOfAReply) {
    HttpTestResponse endless;
    // The body would be 100 MB and repeats the start marker without an end marker, so the request
    // can finish only if the client handles the excess without waiting for a frame.
    endless.generatedBodySize = 100'000'000;
    endless.generatedPattern = "@=@=@ 1 ";
    service_.AnswerWith("qv_gd", endless);
    EXPECT_EQ(Request(), AsyncSocket::kStepFailed);
    EXPECT_TRUE(progress_.done);

    // The end marker is found only within the bytes that are kept.
    for (const auto& [fill, result] :
         {std::pair<size_t, int32_t>{48'000, AsyncSocket::kStepOk}, {60'000, AsyncSocket::kStepFailed}}) {
        // With 48,000 filler bytes the end marker still lies within the first 50,000 bytes; with
        // 60,000 it comes too late and the reply counts as unframed.
        HttpTestResponse response;
        response.body = "@=@=@ 7 " + std::string(fill, 'x') + " #=#=#";
        service_.AnswerWith("qv_gd", response);
        EXPECT_EQ(Request(), result) << fill;
        if (result == AsyncSocket::kStepOk) {
            // The text is "7 " followed by the filler, hence the 2 extra bytes.
            EXPECT_EQ(socket_.GetReplyLength(), fill + 2);
            EXPECT_EQ(progress_.result, 7);
        }
    }
}

TEST_F(AsyncSocketTest, CutsRepliesThatArriveInPieces) {
    HttpTestResponse chunked;
    // Both markers and the number 42 are split across chunks, and pieces of 7 bytes cut through
    // the chunk framing as well. The client must find the frame in the joined body, not in a
    // single read.
    chunked.chunks = std::vector<std::string>{"<p>@=@", "=@ 4", "2 ok #=", "#=#</p>"};
    chunked.pieceSize = 7;
    chunked.pieceGap = std::chrono::milliseconds(2);
    HttpTestResponse bytewise;
    bytewise.body = FakeOnlineService::Framed("42 ok");
    bytewise.pieceSize = 1;
    bytewise.pieceGap = std::chrono::milliseconds(1);
    for (const HttpTestResponse& response : {chunked, bytewise}) {
        service_.AnswerWith("qv_gd", response);
        EXPECT_EQ(Request(), AsyncSocket::kStepOk);
        EXPECT_EQ(socket_.GetReplyText(), "42 ok");
        EXPECT_EQ(progress_.result, 42);
    }
}

TEST_F(AsyncSocketTest, BrokenExchangesFail) {
    // The four replies break at different points: one sends nothing and stalls, one drops the
    // connection after 10 body bytes, one doesn't begin as HTTP and one has "zz" where a
    // hexadecimal chunk size belongs.
    HttpTestResponse stall;
    stall.stallAfterSending = true;
    stall.raw = "";
    HttpTestResponse earlyClose;
    earlyClose.body = FakeOnlineService::Framed("0");
    earlyClose.bodyBytesBeforeDrop = 10;
    HttpTestResponse garbage;
    garbage.raw = "SMTP ready\r\n\r\n@=@=@ 0 #=#=#";
    HttpTestResponse badChunks;
    badChunks.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n@=@=@ 0 #=#=#\r\n0\r\n\r\n";
    for (const HttpTestResponse& response : {stall, earlyClose, garbage, badChunks}) {
        service_.AnswerWith("qv_gd", response);
        EXPECT_EQ(Request(), AsyncSocket::kStepFailed);
        // Some of these replies contain a complete frame with a 0, so a client that searched the
        // raw bytes would wrongly report success.
        EXPECT_FALSE(progress_.done);
        EXPECT_TRUE(socket_.IsIdle());
    }
}

// A server that sends a byte now and then never trips the stall limit; the overall
// deadline ends the request all the same, long before the reply would be whole.
TEST_F(AsyncSocketTest, ATrickleServerIsEndedByTheOverallDeadline) {
    InternetSessionOptions options = test::FastOnlineOptions();
    options.deadlineFloor = std::chrono::milliseconds(1500);
    AsyncSocket socket(options);
    HttpTestResponse trickle;
    // More than 2000 bytes at 50 ms each take over 100 seconds, against a deadline of 1.5 seconds.
    // The gap between bytes stays far below the one-second stall limit.
    trickle.body = std::string(2000, ' ') + FakeOnlineService::Framed("0");
    trickle.pieceSize = 1;
    trickle.pieceGap = std::chrono::milliseconds(50);
    service_.AnswerWith("qv_gd", trickle);
    ASSERT_EQ(socket.SendRequestByUserAgent(service_.Host(), "/cgi-bin/qv_gd", "alice!secret"),
              AsyncSocket::kStartOk);
    EXPECT_EQ(test::FinishRequest(socket, progress_), AsyncSocket::kStepFailed);
    EXPECT_FALSE(progress_.done);
    EXPECT_TRUE(socket.IsIdle());
}

TEST(OnlineOptionsTest, ProtocolRequestsAndDownloadsHaveOverallDeadlines) {
    EXPECT_EQ(OnlineSessionOptions().deadlineFloor, std::chrono::minutes(2));
    EXPECT_EQ(DownloadSessionOptions().deadlineFloor, std::chrono::minutes(5));
    // Both kinds of session share the minimum rate and the stall limit; only the floor of the
    // deadline differs.
    for (const InternetSessionOptions& options : {OnlineSessionOptions(), DownloadSessionOptions()}) {
        EXPECT_EQ(options.deadlineMinimumRate, 4096);
        EXPECT_EQ(options.stallTimeout, std::chrono::seconds(30));
    }
}

TEST_F(AsyncSocketTest, ARefusedConnectionFailsAsAConnectionFailure) {
    // Nothing listens on this port. Starting still succeeds, because connecting happens in the
    // later steps, and the failure has its own code so that callers can tell an unreachable server
    // from a bad reply.
    const std::string host = "127.0.0.1:" + std::to_string(test::ClosedPort());
    ASSERT_EQ(socket_.SendRequestByUserAgent(host, "/cgi-bin/qv_pn", "1"), AsyncSocket::kStartOk);
    EXPECT_EQ(test::FinishRequest(socket_, progress_), AsyncSocket::kStepConnectFailed);
}

TEST_F(AsyncSocketTest, NeverFollowsARedirect) {
    HttpTestResponse redirect;
    redirect.status = 302;
    // The target would answer with a success, so a followed redirect would show up as a request to
    // qv_sp. The framed 0 in the redirect's own body must not count either.
    redirect.headers = {{"Location", service_.Url("/cgi-bin/qv_sp")}};
    redirect.body = FakeOnlineService::Framed("0");
    service_.AnswerWith("qv_gd", redirect);
    service_.Answer("qv_sp", "0");
    EXPECT_EQ(Request(), AsyncSocket::kStepFailed);
    EXPECT_TRUE(progress_.done);
    EXPECT_TRUE(service_.RequestsOf("qv_sp").empty());
}

TEST_F(AsyncSocketTest, RefusesOverlongTextsAndBadHostsWithoutSending) {
    service_.Answer("qv_gd", "0");
    // The limit applies to the whole plain text, so the room for fields is what the prefix leaves.
    // A text that fills it exactly is sent, and one byte more is refused at the start.
    const size_t fieldRoom = kMaxRequestPlainTextBytes - RequestPlainText("").size();
    EXPECT_EQ(Request(std::string(fieldRoom, 'f')), AsyncSocket::kStepOk);
    EXPECT_EQ(service_.RequestsOf("qv_gd").size(), 1u);
    EXPECT_EQ(service_.RequestsOf("qv_gd")[0].fields[0].size(), fieldRoom);

    EXPECT_EQ(socket_.SendRequestByUserAgent(service_.Host(), "/cgi-bin/qv_gd",
                                             std::string(fieldRoom + 1, 'f')),
              AsyncSocket::kStartFailed);
    // A slash, a user part or a line break would change more of the request than its host, and an
    // empty host names no server.
    for (const std::string host : {"a/b", "u@h", "h\r\nX: y", ""}) {
        EXPECT_EQ(socket_.SendRequestByUserAgent(host, "/cgi-bin/qv_gd", "x"),
                  AsyncSocket::kStartFailed)
            << host;
    }
    // A proxy or server setting with another scheme also stops the request. This comes last
    // because it changes the settings for whatever follows in the test.
    AppProfile().SetString("Online", "Server", "ftp://127.0.0.1");
    EXPECT_EQ(socket_.SendRequestByUserAgent(service_.Host(), "/cgi-bin/qv_gd", "x"),
              AsyncSocket::kStartFailed);
    // Just the first request, the one that fitted, reached the service. The refusals leave nothing
    // in progress, so a step is a bad state.
    EXPECT_EQ(service_.RawRequests().size(), 1u);
    EXPECT_EQ(socket_.DoRequest(progress_), AsyncSocket::kStepBadState);
}

// The caller's progress must not be marked as done here, or a polling loop would take the call for
// a finished request.
TEST_F(AsyncSocketTest, DoRequestWhenIdleIsABadState) {
    EXPECT_EQ(socket_.DoRequest(progress_), AsyncSocket::kStepBadState);
    EXPECT_FALSE(progress_.done);
    EXPECT_TRUE(socket_.IsIdle());
}

TEST_F(AsyncSocketTest, UploadsArriveByteExactAsAStandardForm) {
    std::vector<uint8_t> thousand(1000);
    for (size_t i = 0; i < thousand.size(); ++i) {
        // Since 31 is odd, the pattern runs through all 256 byte values, zero and line breaks
        // included, in its first 256 bytes.
        thousand[i] = static_cast<uint8_t>(i * 31 + 7);
    }
    // This content looks like the delimiters and headers of a multipart form. It has to arrive as
    // file data and must not end the part early.
    const std::string boundaryText = "--AaB03x\r\nfilename=\"x\"\r\n--AaB03x--\r\n";
    const std::vector<std::vector<uint8_t>> uploads = {
        {}, thousand, std::vector<uint8_t>(boundaryText.begin(), boundaryText.end())};
    service_.Answer("qv_us", "0");
    for (const std::vector<uint8_t>& data : uploads) {
        ASSERT_EQ(socket_.SendMultipartPost(service_.Host(), "/cgi-bin/qv_us", "show.swf", data,
                                            "alice!pw!5"),
                  AsyncSocket::kStartOk);
        EXPECT_EQ(test::FinishRequest(socket_, progress_), AsyncSocket::kStepOk);
        // Sent and total count the file's bytes without the form around them. For the empty upload
        // both are 0, and the percentage must still reach 100.
        EXPECT_EQ(progress_.sent, static_cast<int64_t>(data.size()));
        EXPECT_EQ(progress_.total, static_cast<int64_t>(data.size()));
        EXPECT_EQ(progress_.percent, 100);

        const auto requests = service_.RequestsOf("qv_us");
        ASSERT_FALSE(requests.empty());
        // The service keeps earlier uploads in its list, so the newest entry belongs to this
        // round.
        const test::OnlineTestRequest& request = requests.back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.fields, (std::vector<std::string>{"alice", "pw", "5"}));
        EXPECT_EQ(request.fileName, "show.swf");
        EXPECT_EQ(request.fileContentType, "application/octet-stream");
        EXPECT_EQ(request.fileBytes, std::string(data.begin(), data.end()));
    }
}

TEST_F(AsyncSocketTest, ReportsUploadProgressAsItGoes) {
    // Between the last byte sent and the reply the server reads and parses the whole body,
    // and on a loaded machine that can outlast the fast options' one-second stall limit.
    // Stalls are not this test's subject; a real hang still ends at StepUntil's deadline.
    InternetSessionOptions options = test::FastOnlineOptions();
    options.stallTimeout = std::chrono::seconds(20);
    AsyncSocket socket(options);
    // 3 MiB is 48 times 64 KiB, so the step count checked below must be at least 48.
    const std::vector<uint8_t> data(3 * 1024 * 1024, 0x41);
    service_.Answer("qv_us", "0");
    ASSERT_EQ(socket.SendMultipartPost(service_.Host(), "/cgi-bin/qv_us", "big.swf", data, "a"),
              AsyncSocket::kStartOk);
    std::vector<int32_t> percents;
    int32_t result = -1;
    test::StepUntil(
        [&] {
            // Records the percentage after each step, including the last one, and stops on a
            // failure as well as on completion.
            result = socket.DoRequest(progress_);
            percents.push_back(progress_.percent);
            return result != AsyncSocket::kStepOk || progress_.done;
        },
        [&](std::chrono::milliseconds limit) { socket.WaitForActivity(limit); });
    EXPECT_EQ(result, AsyncSocket::kStepOk);
    // A step moves at most its budget, so the percentage climbs through many values.
    EXPECT_GE(percents.size(), data.size() / (64 * 1024));
    // Progress may stay level between steps but must not go back.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(service_.RequestsOf("qv_us").at(0).fileBytes.size(), data.size());
}

class AsyncSocketTlsTest : public test::EnvironmentTest {
protected:
    test::TestCertificateAuthority authority_;
    test::TempFolder folder_;

    int32_t RequestOver(const test::TlsIdentity& identity, bool trustTestAuthority) {
        // The service is given the address of the caller's identity, which therefore has to stay
        // alive for the whole request.
        FakeOnlineService service(&identity);
        service.Answer("qv_pn", "0");
        // The settings have to name this service before the socket is asked to send, as its
        // address is new on each call.
        service.UseInSettings();
        InternetSessionOptions options = test::FastOnlineOptions();
        if (trustTestAuthority) {
            // The authority's certificate is written to a file and its path passed as an extra
            // option. Without it the client has no reason to accept the issuer.
            options.caFile = authority_.Identity().WriteTo(folder_.Path(), "ca").first;
        }
        AsyncSocket socket(options);
        RequestProgress progress;
        EXPECT_EQ(socket.SendRequestByUserAgent(service.Host(), "/cgi-bin/qv_pn", "0"),
                  AsyncSocket::kStartOk);
        // The service and the socket are local, so the request has to be finished before this
        // function returns.
        return test::FinishRequest(socket, progress);
    }
};

// Three cases separate the two checks: an unknown issuer fails, a known issuer with the matching
// address passes, and a known issuer whose certificate names another host fails. Both refusals are
// reported as connection failures, since no HTTP exchange takes place.
TEST_F(AsyncSocketTlsTest, TrustsOnlyAVerifiedServer) {
    const test::TlsIdentity local = authority_.IssueServerCertificate("127.0.0.1");
    const test::TlsIdentity other = authority_.IssueServerCertificate("other.example");
    EXPECT_EQ(RequestOver(local, false), AsyncSocket::kStepConnectFailed);
    EXPECT_EQ(RequestOver(local, true), AsyncSocket::kStepOk);
    EXPECT_EQ(RequestOver(other, true), AsyncSocket::kStepConnectFailed);
}

}  // namespace
}  // namespace tarveny
