/*
 * Runs the sign-in and forgotten-password requests of SignInFlow against a scripted fake server
 * and checks what the user is told, what is sent and what is stored. A test first sets the
 * server's reply for a request name, then starts the flow and pumps it with Run until it leaves
 * Working. After that it compares prompts, recorded requests, the stored account and the server
 * config. Replies must be scripted before the flow is pumped, because the request goes out during
 * that run.
 */
#include "online/sign_in_flow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "online/stored_account.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr char kSignInPassword[] = "Secret_77";

class SignInFlowTest : public test::EnvironmentTest {
protected:
    // This body runs after flow_ has been built, so the tests depend on the flow looking up its
    // server when a request starts, not at construction. The address goes to two places, the
    // settings and config_.mainServer, and a test that wants another server has to change both.
    SignInFlowTest() {
        service_.UseInSettings();
        config_.mainServer = service_.Host();
    }

    // Ticks until the flow ends.
    SignInFlow::Step Run() {
        SignInFlow::Step step = SignInFlow::Step::Working;
        // The predicate assigns and compares at once, so the value returned is the very step that
        // ended the loop. Tick must not be called again just to read the result.
        test::StepUntil([&] { return (step = flow_.Tick()) != SignInFlow::Step::Working; },
                        [&](std::chrono::milliseconds limit) { flow_.WaitForActivity(limit); });
        return step;
    }

    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    // Every byte of every file below the config folder.
    std::string ConfigBytes() const {
        // The files are joined without separators and in an unspecified directory order, so the
        // result is good for substring searches but not for comparing whole contents.
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(environment_.ConfigFolder())) {
            if (entry.is_regular_file()) {
                // Binary mode keeps the bytes as they are on disk; the empty braces stand for the
                // end-of-stream iterator.
                std::ifstream file(entry.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(file), {});
            }
        }
        return all;
    }

    test::FakeOnlineService service_;
    test::MemoryServerConfig config_;
    // Declared last because its initializer takes config_; members are built in declaration order
    // and destroyed in reverse, so the config outlives the flow.
    SignInFlow flow_{config_, test::FastOnlineOptions()};
};

TEST_F(SignInFlowTest, BadUserNamesAreRefusedBeforeAnyRequest) {
    // The limits are 3 to 18 characters: "ab" has 2 and the last name has 19. "a b" and "a-b" have
    // a valid length and fail on the space and the hyphen.
    for (const char* user : {"ab", "a b", "a-b", "abcdefghijklmnopqrs"}) {
        EXPECT_FALSE(flow_.StartSignIn(user, kSignInPassword, true)) << user;
    }
    // "a_b" passes, since the underscore is accepted and 3 is the minimum length, so the check
    // moves on to the password, where "short" has 5 characters instead of at least 6.
    EXPECT_FALSE(flow_.StartSignIn("a_b", "short", true));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Username must be minimum 3 characters and maximum 18 characters",
                             "Username must only contain alphanumeric characters",
                             "Username must only contain alphanumeric characters",
                             "Username must be minimum 3 characters and maximum 18 characters",
                             "Password must be minimum 6 characters and maximum 18 characters"}));
    EXPECT_FALSE(flow_.IsBusy());
    EXPECT_TRUE(service_.Requests().empty());

    // With the same name and a valid password the flow now starts. The scripted refusal ends it in
    // Idle, but the request has been recorded with the name and password as its two fields, in
    // that order.
    service_.Answer("qv_gd", "-221");
    EXPECT_TRUE(flow_.StartSignIn("a_b", kSignInPassword, true));
    EXPECT_EQ(Run(), SignInFlow::Step::Idle);
    ASSERT_EQ(service_.RequestsOf("qv_gd").size(), 1u);
    EXPECT_EQ(service_.RequestsOf("qv_gd")[0].fields,
              (std::vector<std::string>{"a_b", kSignInPassword}));
}

// One server reply with its expected end. The test compares expired and credits only when step is
// SignedIn, and message only otherwise, so the unused values in a row are fillers.
struct SignInReplyCase {
    std::string reply;
    SignInFlow::Step step;
    bool expired;
    int32_t credits;
    const char* message;  // nullptr: none
};

TEST_F(SignInFlowTest, AccountDetailsRepliesEndAsThePartSays) {
    const std::string host = service_.Host();
    // The second field is the credit count and the last one the host. With code 0 the third field
    // decides expiry, as "0 5 1 0" shows. Codes -225 and -223 override it: the first is expired
    // despite a 0 there, the second is not expired despite a 1. An unknown code such as -7 and a
    // host such as "evil/x" both end in error 0031, with the received code after Info.
    const SignInReplyCase cases[] = {
        {"0 5 0 0 " + host, SignInFlow::Step::SignedIn, false, 5, nullptr},
        {"0 5 1 0 " + host, SignInFlow::Step::SignedIn, true, 5, nullptr},
        {"-223 2 1 0 " + host, SignInFlow::Step::SignedIn, false, 2, nullptr},
        {"-225 0 0 0 " + host, SignInFlow::Step::SignedIn, true, 0, nullptr},
        {"-222", SignInFlow::Step::Idle, false, 0, "Password not match!"},
        {"-221", SignInFlow::Step::Idle, false, 0, "Username does not exist!"},
        {"-7 1 1 1 x", SignInFlow::Step::Idle, false, 0,
         "Failed to interpret server answer!\nError code: 0031 Info:-7"},
        {"0 5 0 0 evil/x", SignInFlow::Step::Idle, false, 0,
         "Failed to interpret server answer!\nError code: 0031 Info:0"},
    };
    for (const SignInReplyCase& test : cases) {
        SCOPED_TRACE(test.reply);
        // A new environment for each reply keeps the account and prompts of the previous case out
        // of this one. The service must then be entered in the settings again, and hServer cleared
        // by hand because config_ belongs to the fixture. Prompts are read from this local object,
        // not from environment_.
        test::TestEnvironment environment;
        service_.UseInSettings();
        config_.hServer.clear();
        service_.Answer("qv_gd", test.reply);
        ASSERT_TRUE(flow_.StartSignIn("anna_b", kSignInPassword, false));
        EXPECT_EQ(Run(), test.step);
        const StoredAccount stored = LoadStoredAccount();
        if (test.step == SignInFlow::Step::SignedIn) {
            EXPECT_EQ(flow_.GetStanding().expired, test.expired);
            EXPECT_EQ(flow_.GetStanding().credits, test.credits);
            EXPECT_EQ(stored.userName, "anna_b");
            EXPECT_EQ(stored.password, kSignInPassword);
            EXPECT_FALSE(stored.autoLogin);
            EXPECT_EQ(LoadAccountLink(), host);
            EXPECT_EQ(config_.hServer, host);
            EXPECT_TRUE(environment.Prompts().Texts().empty());
        } else {
            // The environment started out empty, so empty values here mean that a failed sign-in
            // wrote neither the account nor the host.
            EXPECT_EQ(stored.userName, "");
            EXPECT_EQ(LoadAccountLink(), "");
            EXPECT_EQ(config_.hServer, "");
            ASSERT_EQ(environment.Prompts().Requests().size(), 1u);
            EXPECT_EQ(environment.Prompts().Requests()[0].text, test.message);
            EXPECT_EQ(environment.Prompts().Requests()[0].kind, PromptKind::Error);
        }
        EXPECT_FALSE(flow_.IsBusy());
    }
}

TEST_F(SignInFlowTest, TheStoredPasswordIsNeverInTheSettingsInClear) {
    service_.Answer("qv_gd", "0 5 0 0 " + service_.Host());
    ASSERT_TRUE(flow_.StartSignIn("anna_b", kSignInPassword, true));
    ASSERT_EQ(Run(), SignInFlow::Step::SignedIn);
    EXPECT_TRUE(LoadStoredAccount().autoLogin);
    const std::string bytes = ConfigBytes();
    // Finding the user name proves that the search covers the file holding the account; without
    // it, the missing password below would prove nothing.
    EXPECT_NE(bytes.find("anna_b"), std::string::npos);
    EXPECT_EQ(bytes.find(kSignInPassword), std::string::npos);
}

TEST_F(SignInFlowTest, ForgottenPasswordRequestsAndTheirAnswers) {
    // An empty name and one of 19 characters are refused with different texts, checked at the end
    // as the first two prompts.
    EXPECT_FALSE(flow_.StartPasswordRequest(""));
    EXPECT_FALSE(flow_.StartPasswordRequest("abcdefghijklmnopqrs"));
    EXPECT_TRUE(service_.Requests().empty());
    const std::pair<const char*, PromptRequest> cases[] = {
        {"0", {PromptKind::Success, "Your password has been successfully sent to your email address"}},
        {"-221", {PromptKind::Error, "Username you specified does not exist!"}},
        {"-3", {PromptKind::Error, "Failed to request a password to be sent!"}},
    };
    for (const auto& [reply, prompt] : cases) {
        service_.Answer("qv_sp", reply);
        ASSERT_TRUE(flow_.StartPasswordRequest("anna_b"));
        EXPECT_EQ(Run(), SignInFlow::Step::Idle);
        // Prompts pile up across the cases because the environment is shared, so the newest is at
        // the back and the two early refusals stay at the front.
        const std::vector<PromptRequest> requests = environment_.Prompts().Requests();
        EXPECT_EQ(requests.back().text, prompt.text);
        EXPECT_EQ(requests.back().kind, prompt.kind);
    }
    EXPECT_EQ(Prompts()[0], "Please type in your username");
    EXPECT_EQ(Prompts()[1], "Please type in a correct username.");
    ASSERT_EQ(service_.RequestsOf("qv_sp").size(), 3u);
    EXPECT_EQ(service_.RequestsOf("qv_sp")[0].fields, std::vector<std::string>{"anna_b"});
}

TEST_F(SignInFlowTest, NoServerGivesTheConnectionMessage) {
    config_.mainServer = "127.0.0.1:" + std::to_string(test::ClosedPort());
    AppProfile().SetString("Online", "Server", "http://" + config_.mainServer);
    ASSERT_TRUE(flow_.StartSignIn("anna_b", kSignInPassword, true));
    EXPECT_EQ(Run(), SignInFlow::Step::Idle);
    ASSERT_EQ(Prompts().size(), 1u);
    // A connection that fails gives code 0032, distinct from 0031 for an answer that arrived but
    // could not be interpreted.
    EXPECT_EQ(Prompts()[0],
              "Failed to retreive account details!\nPlease check your internet connection.\nError "
              "code: 0032");
    EXPECT_EQ(LoadStoredAccount().userName, "");
}

}  // namespace
}  // namespace tarveny
