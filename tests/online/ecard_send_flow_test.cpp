/*
 * Drives the sending of an e-card against a fake online service. Start takes the card and its
 * movie, and repeated Tick calls then ask qv_pn about the server configuration, ask qv_cs whether
 * a server already holds the movie, upload it through qv_us if none does, and send the message
 * through qv_se. The tests script a reply for each of these names and check both the final step
 * and the requests the service recorded. The fixture keeps the configuration, the list of servers
 * and the log of attempts that the flow works with.
 */
#include "online/ecard_send_flow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "online/stored_account.h"
#include "platform/profile.h"
#include "show/document/server_config.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

constexpr char kECardUser[] = "anna_b";
constexpr char kECardPassword[] = "Secret_77";
constexpr char kConfigurationFailurePrefix[] =
    "Failed to validate server configuration!\nPlease check your internet connection.\nError no: ";

class ECardSendFlowTest : public test::EnvironmentTest {
protected:
    // Prepares everything a successful send needs up to the movie check: a configuration answer, a
    // stored account and a card with two recipients. Each test adds answers for the later scripts
    // itself.
    ECardSendFlowTest() {
        service_.UseInSettings();
        service_.Answer("qv_pn", "0");
        config_.serial = 3;
        config_.mainServer = service_.Host();
        UseServers(2);
        EXPECT_TRUE(SaveStoredAccount({kECardUser, kECardPassword, true}));
        card_.senderName = "Anna";
        card_.senderEmail = "anna@example.org";
        card_.recipients[0] = {"Ben", "ben@example.org"};
        card_.recipients[3] = {"Dora", "dora@example.org"};
        card_.subject = "Our trip";
        card_.message = "Look!";
    }

    // A configuration of that many entries, all on the fake service.
    void UseServers(int count) {
        std::string text = "s:3\r\nm:" + service_.Host() + "\r\n";
        // The entries share one host, so retries on "different" servers all reach this service and
        // can be counted there.
        for (int entry = 0; entry < count; ++entry) {
            text += "u:" + service_.Host() + " 1\r\n";
        }
        servers_ = ServerConfig::FromText(text);
    }

    ECardMovie Movie(size_t size = 3000) const {
        ECardMovie movie{"prev123.swf", std::vector<uint8_t>(size), 7};
        for (size_t i = 0; i < size; ++i) {
            // The value depends on the position and wraps at 256 (index 9 gives 279, stored as
            // 23), so bytes lost or moved in the upload would show in the comparison.
            movie.bytes[i] = static_cast<uint8_t>(i * 31);
        }
        return movie;
    }

    // A reply naming the service as the server that holds the movie: by its name, since a
    // reply that starts with a number is a result.
    std::string HeldAt() const { return "localhost:" + std::to_string(service_.Port()); }

    // Ticks until the flow stops working and returns that step. It is stored inside the condition
    // because another Tick after the end need not give the same answer.
    ECardSendFlow::Step Run() {
        ECardSendFlow::Step step = ECardSendFlow::Step::Working;
        test::StepUntil([&] { return (step = flow_.Tick()) != ECardSendFlow::Step::Working; },
                        [&](std::chrono::milliseconds limit) { flow_.WaitForActivity(limit); });
        return step;
    }

    test::FakeOnlineService service_;
    test::MemoryServerConfig config_;
    ServerConfig servers_;
    std::vector<uint32_t> attempts_;
    ECardMessage card_;
    // Declared last because the flow uses config_, and its callback uses servers_ and attempts_;
    // they must exist before it and outlive it. The callback logs each attempt number, counted
    // from 1, and returns nullopt when there is no server for it.
    ECardSendFlow flow_{config_,
                        [this](uint32_t attempt) -> std::optional<std::string> {
                            attempts_.push_back(attempt);
                            const auto entry =
                                servers_.PickServer(attempt, static_cast<int>(attempt));
                            return entry ? std::optional(entry->host) : std::nullopt;
                        },
                        test::FastOnlineOptions()};
};

// The first sum lies above the largest signed 32-bit value, 2147483647. The second is 1 + 2 + 255,
// which fails if bytes are read as signed. In the third, 16843011 * 255 is 4294967805, which wraps
// to 509 on both sides of the comparison.
TEST(ECardMovieSumTest, SumIsUnsignedAndThirtyTwoBits) {
    EXPECT_EQ(SumMovieBytes(std::vector<uint8_t>(10 * 1024 * 1024, 0xFF)), 2673868800u);
    EXPECT_EQ(SumMovieBytes(std::vector<uint8_t>{1, 2, 0xFF}), 258u);
    // 2^32 / 255 * 255 + 255 * 2 wraps past 2^32.
    EXPECT_EQ(SumMovieBytes(std::vector<uint8_t>(16843011, 0xFF)), 16843011u * 255u);
}

// The full path with an upload. The reply -240 to qv_cs means that the movie is not there yet.
TEST_F(ECardSendFlowTest, AMovieTheServiceLacksIsUploadedThenTheMessageSent) {
    service_.Answer("qv_cs", "-240");
    service_.Answer("qv_us", "0");
    service_.Answer("qv_se", "0");
    const ECardMovie movie = Movie();
    // The version is the byte sum, a dot and the movie's last field, 7. The same text must go out
    // in the check, the upload and the message.
    const std::string version = std::to_string(SumMovieBytes(movie.bytes)) + ".7";
    ASSERT_TRUE(flow_.Start(card_, movie));
    // A flow that is already busy refuses a second Start and carries on with the first.
    EXPECT_FALSE(flow_.Start(card_, movie));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Sent);
    EXPECT_FALSE(flow_.IsBusy());

    const auto checks = service_.RequestsOf("qv_cs");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].fields,
              (std::vector<std::string>{kECardUser, kECardPassword, "prev123.swf", version}));
    const auto uploads = service_.RequestsOf("qv_us");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fields, (std::vector<std::string>{kECardUser, kECardPassword,
                                                           "prev123.swf", "3000", version, "2"}));
    EXPECT_EQ(uploads[0].fileName, "prev123.swf");
    EXPECT_EQ(uploads[0].fileBytes, std::string(movie.bytes.begin(), movie.bytes.end()));
    const auto messages = service_.RequestsOf("qv_se");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].fields,
              (std::vector<std::string>{kECardUser, kECardPassword, version, "2"}));
    EXPECT_EQ(messages[0].fileName, "message");
    EXPECT_EQ(messages[0].fileBytes, BuildECardMessageText(card_));
    // The first server accepted the upload, so no other was asked for.
    EXPECT_EQ(attempts_, std::vector<uint32_t>{1});
    EXPECT_EQ(flow_.GetPercent(), 100);
}

TEST_F(ECardSendFlowTest, AServerThatHoldsTheMovieGetsTheMessageWithoutUpload) {
    // The server's name ends at the space; the words after it are not part of it.
    service_.Answer("qv_cs", HeldAt() + " holds it");
    service_.Answer("qv_se", "0");
    ASSERT_TRUE(flow_.Start(card_, Movie()));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Sent);
    EXPECT_TRUE(service_.RequestsOf("qv_us").empty());
    ASSERT_EQ(service_.RequestsOf("qv_se").size(), 1u);
    // The last request is the message. Its Host header shows that it went to the server named in
    // the reply.
    EXPECT_EQ(service_.RawRequests().back().Header("Host"),
              "localhost:" + std::to_string(service_.Port()));
}

TEST_F(ECardSendFlowTest, AServerNameThatIsNoPlainHostSendsNothing) {
    // The slash makes this more than a host name. The qv_se script would answer with success, so
    // it is the flow itself that has to stop before sending.
    service_.Answer("qv_cs", "evil/x");
    service_.Answer("qv_se", "0");
    ASSERT_TRUE(flow_.Start(card_, Movie()));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Failed);
    EXPECT_EQ(flow_.GetErrorText(),
              "Failed to negotiate sending message to server!\nPlease check your internet "
              "connection.\nError code: 0022");
    EXPECT_TRUE(service_.RequestsOf("qv_se").empty());
    EXPECT_TRUE(service_.RequestsOf("qv_us").empty());
}

struct ECardReplyCase {
    const char* script;
    std::string reply;
    std::string message;
};

TEST_F(ECardSendFlowTest, RepliesThatAreNoSuccessGiveTheirMessages) {
    const ECardReplyCase cases[] = {
        {"qv_cs", "-3", "Failed to interpret server answer!\nError code: 0018 Info:-3"},
        {"qv_cs", "-1", "Failed to interpret server answer!\nError code: 0018 Info:-1"},
        {"qv_se", "-9", "Failed to interpret server answer!\nError code: 0024 Info:-9"},
    };
    for (const ECardReplyCase& test : cases) {
        SCOPED_TRACE(test.reply);
        // Good answers are set again for each case, and then the one under test is replaced; in
        // the other order the case would be overwritten. The same flow is started again after each
        // failure, so a failed run must not leave it busy.
        service_.Answer("qv_cs", HeldAt());
        service_.Answer("qv_se", "0");
        service_.Answer(test.script, test.reply);
        ASSERT_TRUE(flow_.Start(card_, Movie()));
        EXPECT_EQ(Run(), ECardSendFlow::Step::Failed);
        EXPECT_EQ(flow_.GetErrorText(), test.message);
    }
}

// No answer is scripted for the script that is asked, first qv_cs and then qv_se. This must give
// the connection messages 0019 and 0023, not the messages for an unexpected reply, 0018 and 0024.
TEST_F(ECardSendFlowTest, UnframedRepliesAreConnectionFailures) {
    ASSERT_TRUE(flow_.Start(card_, Movie()));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Failed);
    EXPECT_EQ(flow_.GetErrorText(), "Failed to validate remote file!\nPlease check your internet "
                                    "connection.\nError code: 0019");

    service_.Answer("qv_cs", HeldAt());
    ASSERT_TRUE(flow_.Start(card_, Movie()));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Failed);
    EXPECT_EQ(flow_.GetErrorText(), "Failed to send message to server!\nPlease check your "
                                    "internet connection.\nError code: 0023");
}

// Two entries that both refuse the upload share ten tries. The eleventh pick leads to no upload,
// and the flow fails with 0020 without sending a message.
TEST_F(ECardSendFlowTest, TwoFailingServersAreTriedTenTimes) {
    service_.Answer("qv_cs", "-240");
    service_.Answer("qv_us", "-5");
    ASSERT_TRUE(flow_.Start(card_, Movie()));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Failed);
    EXPECT_EQ(flow_.GetErrorText(), "Failed to negotiate sending file!\nPlease check your "
                                    "internet connection.\nError code: 0020");
    EXPECT_EQ(service_.RequestsOf("qv_us").size(), 10u);
    EXPECT_EQ(attempts_, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(service_.RequestsOf("qv_se").empty());
}

TEST_F(ECardSendFlowTest, AbortMidUploadClosesTheConnection) {
    service_.Answer("qv_cs", "-240");
    service_.Answer("qv_us", "0");
    service_.Answer("qv_se", "0");
    // Large enough that the upload is still under way when the first progress shows; a small movie
    // could be finished within one step.
    ASSERT_TRUE(flow_.Start(card_, Movie(32 * 1024 * 1024)));
    const bool uploading = test::StepUntil(
        [&] {
            EXPECT_EQ(flow_.Tick(), ECardSendFlow::Step::Working);
            return flow_.GetPercent() > 0;
        },
        [&](std::chrono::milliseconds limit) { flow_.WaitForActivity(limit); });
    ASSERT_TRUE(uploading);
    EXPECT_LT(flow_.GetPercent(), 100);
    // Abort takes effect at once: the flow is no longer busy, and the next Tick reports Idle and
    // not Failed.
    flow_.Abort();
    EXPECT_FALSE(flow_.IsBusy());
    EXPECT_EQ(flow_.Tick(), ECardSendFlow::Step::Idle);
    // The server reads what was sent, finds the connection closed, and records nothing.
    ASSERT_TRUE(flow_.Start(card_, Movie()));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Sent);
    // Only the second upload is on record, with its 3000 bytes, so nothing of the aborted one was
    // taken for a finished request.
    ASSERT_EQ(service_.RequestsOf("qv_us").size(), 1u);
    EXPECT_EQ(service_.RequestsOf("qv_us")[0].fileBytes.size(), 3000u);
}

TEST_F(ECardSendFlowTest, AnUnansweredMainServerReadsTheCheckPage) {
    HttpTestResponse away;
    away.status = 503;
    away.body = "Back on Monday.";
    service_.Serve("/check.html", away);
    // Points the main server at a closed port, so the configuration request gets no answer and the
    // flow turns to the check page.
    AppProfile().SetString("Online", "Server",
                           "http://127.0.0.1:" + std::to_string(test::ClosedPort()));
    // Without a check page the error is 0015. If the page answers, its text is shown, even though
    // its status is 503. If it cannot be fetched, the error is 00152.
    const std::pair<std::string, std::string> cases[] = {
        {"", std::string(kConfigurationFailurePrefix) + "0015"},
        {service_.Url("/check.html"),
         "Failed to contact main server. Server error nessage:\nBack on Monday."},
        {"http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/check.html",
         std::string(kConfigurationFailurePrefix) + "00152"},
        // A download that cannot start fails at once.
        {"file:///etc/hostname", std::string(kConfigurationFailurePrefix) + "00152"},
    };
    for (const auto& [address, message] : cases) {
        SCOPED_TRACE(address);
        // The flow reads the configuration it was given at construction, so a change made here
        // counts from the next Start.
        config_.checkUrl = address;
        ASSERT_TRUE(flow_.Start(card_, Movie()));
        EXPECT_EQ(Run(), ECardSendFlow::Step::Failed);
        EXPECT_EQ(flow_.GetErrorText(), message);
    }
    // None of the runs may get as far as asking about the movie.
    EXPECT_TRUE(service_.RequestsOf("qv_cs").empty());
}

// The reply carries serial 9 while the configuration holds 3. It is taken once, and the same run
// then goes on to send the card without asking again.
TEST_F(ECardSendFlowTest, ANewerConfigurationIsTakenBeforeSending) {
    service_.Answer("qv_pn", "s:9 m:" + service_.Host() + " u:" + service_.Host() + " 1");
    service_.Answer("qv_cs", HeldAt());
    service_.Answer("qv_se", "0");
    ASSERT_TRUE(flow_.Start(card_, Movie()));
    EXPECT_EQ(Run(), ECardSendFlow::Step::Sent);
    ASSERT_EQ(service_.RequestsOf("qv_pn").size(), 1u);
    // The request carries the serial held before the reply was taken.
    EXPECT_EQ(service_.RequestsOf("qv_pn")[0].fields, std::vector<std::string>{"3"});
    EXPECT_EQ(config_.takeReplyCalls, 1);
}

}  // namespace
}  // namespace tarveny
